#pragma once
// The system clipboard as the core sees it.

#include <string_view>

namespace kelm {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces whatever the clipboard held with text (CP932).
    virtual void setText(std::string_view text) = 0;
};

}  // namespace kelm

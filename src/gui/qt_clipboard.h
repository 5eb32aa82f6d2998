#pragma once
// The system clipboard through Qt: CP932 text goes there as Unicode text.

#include "platform/clipboard.h"

namespace kelm {

class QtClipboard final : public Clipboard {
public:
    void setText(std::string_view text) override;
};

}  // namespace kelm

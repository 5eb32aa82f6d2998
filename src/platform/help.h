#pragma once
// The program's help, as the menus and the ﾍﾙﾌﾟ buttons open it.

#include <string_view>

namespace kelm {

class Help {
public:
    virtual ~Help() = default;

    // 目次: the contents page.
    virtual void showContents() = 0;
    // The page of keyword (CP932); with an empty keyword, or one the index does not hold, the
    // keyword search with that text.
    virtual void showKeyword(std::string_view keyword) = 0;
};

}  // namespace kelm

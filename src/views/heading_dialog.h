#pragma once
// The dialog "OyaTitleSelect" (親ﾀｲﾄﾙへの移動) as the window sees it: the front end shows the
// list, lets the person pick and sort, and returns the list's choice().

#include <cstdint>

namespace kelm {

class HeadingList;

class HeadingDialog {
public:
    virtual ~HeadingDialog() = default;
    // The chosen heading's position + 1; 0 when cancelled.
    virtual std::int32_t chooseHeading(HeadingList& list) = 0;
};

}  // namespace kelm

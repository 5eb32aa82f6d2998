#pragma once
// What the core asks of the person in front of the program. All texts are CP932.

#include <cstdint>
#include <string_view>

namespace kelm {

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A Yes/No question with the caption "KELM for Windows"; true for Yes.
    virtual bool confirm(std::string_view text) = 0;
    // An error or notice box with the caption "KELM for Windows" and the error icon.
    virtual void error(std::string_view text) = 0;

    // The one progress dialog. openProgress clears the cancel flag; advanceProgress shows
    // done/total, lets the interface breathe and returns the cancel flag (1 after 取消);
    // a total of 0 closes the dialog and still returns the flag.
    virtual void openProgress(std::string_view caption) = 0;
    virtual int advanceProgress(std::int32_t done, std::int32_t total) = 0;
};

}  // namespace kelm

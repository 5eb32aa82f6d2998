#pragma once
// "ErrFileDlg" as the core sees it: a file log organizing could not open or write, and what
// the person wants done about it.

#include <string>
#include <string_view>

namespace kelm {

enum class FailedOutputChoice {
    Retry,  // 再試行 under the name in the field
    Skip,   // 取消: the item is not filed
    Stop,   // 中止: the run ends
};

struct FailedOutputAnswer {
    FailedOutputChoice choice = FailedOutputChoice::Stop;
    std::string name;  // CP932, as entered; only for Retry
};

class FailedOutputDialog {
public:
    virtual ~FailedOutputDialog() = default;
    // name is the file that failed, CP932; the field opens holding it.
    virtual FailedOutputAnswer askAfterFailure(std::string_view name) = 0;
};

}  // namespace kelm

#pragma once
// How a dialog's ﾍﾙﾌﾟ button reaches the help file: the keyword is CP932.

#include <functional>
#include <string_view>

namespace kelm {

using HelpRequest = std::function<void(std::string_view keyword)>;

}  // namespace kelm

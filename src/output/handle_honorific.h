#pragma once
// The sender's handle as a reply addresses it: with the honorific of the environment file's
// handle list, unless the handle already ends with one of the list's endings.

#include <string>
#include <string_view>

namespace kelm {

// list: tokens separated by ":", "," or line feeds; the first is the honorific, the others
// the endings that need none. An empty handle stays empty.
std::string handleWithHonorific(std::string_view handle, std::string_view list);

}  // namespace kelm

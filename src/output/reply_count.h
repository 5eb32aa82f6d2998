#pragma once
// The reply count of a subject: "Re: abc" answered again becomes "*2: abc".

#include <string>
#include <string_view>

namespace kelm {

// The subject with its leading run of "Re", "Re:", "Re^3:" … folded into mark, the count of
// replies plus one and ":"; a subject without such a run gets only the ":".
std::string replyCounted(std::string_view subject, char mark);

}  // namespace kelm

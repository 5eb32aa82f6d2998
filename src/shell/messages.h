#pragma once
// Every text the shell shows, in UTF-8; turned into CP932 through kelm::sjis().

#include <string_view>

namespace kelm {

inline constexpr std::u8string_view kMsgProfileUpdated =
    u8"KELM/Win の版数が違うので最新情報にします";
inline constexpr std::u8string_view kMsgProfileNewer = u8"KELM/Win の版数が古いですが実行しますか";

inline constexpr std::u8string_view kShellMessages[] = {
    kMsgProfileUpdated,
    kMsgProfileNewer,
};

}  // namespace kelm

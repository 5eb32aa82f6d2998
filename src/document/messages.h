#pragma once
// The texts the document layer shows, and those its callers show for it.

#include <string_view>

namespace kelm {

inline constexpr std::u8string_view kMsgNoMemory = u8"メモリ獲得に失敗";
inline constexpr std::u8string_view kMsgCannotOpen = u8"%sﾌｧｲﾙがｵｰﾌﾟﾝできません";

inline constexpr std::u8string_view kDocumentMessages[] = {kMsgNoMemory, kMsgCannotOpen};

}  // namespace kelm

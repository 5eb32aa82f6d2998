#pragma once
// The texts the document layer shows, and those its callers show for it.

#include <string_view>

namespace kelm {

inline constexpr std::u8string_view kMsgNoMemory = u8"メモリ獲得に失敗";
inline constexpr std::u8string_view kMsgCannotOpen = u8"%sﾌｧｲﾙがｵｰﾌﾟﾝできません";
// The reason under kMsgCannotOpen for a directory, a FIFO or a device.
inline constexpr std::u8string_view kMsgNotRegularFile = u8"通常のﾌｧｲﾙではありません";

inline constexpr std::u8string_view kMsgAlreadyOpen =
    u8"%s は既にKELM/Winで読み込まれています。構わずに読み込みますか？";
inline constexpr std::u8string_view kMsgNoLogData = u8"%s にはﾛｸﾞﾃﾞｰﾀがありません";
inline constexpr std::u8string_view kMsgTooManyFiles =
    u8"ﾌｧｲﾙが多すぎるので %s 個を読み込みませんでした";
inline constexpr std::u8string_view kMsgLoading = u8"ﾛｸﾞﾌｧｲﾙ読み込み中(%8ldByte)";
inline constexpr std::u8string_view kMsgWriteFailed = u8"%sﾌｧｲﾙの書き込みに失敗";
inline constexpr std::u8string_view kMsgMemoryOpenFailed = u8"%sﾌｧｲﾙのｵｰﾌﾟﾝに失敗";

inline constexpr std::u8string_view kDocumentMessages[] = {
    kMsgNoMemory,     kMsgCannotOpen, kMsgNotRegularFile, kMsgAlreadyOpen,      kMsgNoLogData,
    kMsgTooManyFiles, kMsgLoading,    kMsgWriteFailed,    kMsgMemoryOpenFailed,
};

}  // namespace kelm

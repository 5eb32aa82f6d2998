/*
 * Failure texts kept as UTF-8 constants; all but the out-of-memory one hold a %s to be filled in
 * before display. kRecognizerMessages lists the same constants again, so a text added here needs
 * its own entry there too.
 */
#pragma once
// The texts the recognizer shows: loading a script file.

#include <string_view>

namespace kelm {

inline constexpr std::u8string_view kMsgScriptFileCannotOpen = u8"%sﾌｧｲﾙがｵｰﾌﾟﾝできません";
inline constexpr std::u8string_view kMsgScriptFileReadFailed = u8"%sﾌｧｲﾙの読み込み失敗";
inline constexpr std::u8string_view kMsgScriptFileNoMemory = u8"メモリ獲得に失敗";
inline constexpr std::u8string_view kMsgScriptFileWrongVersion =
    u8"%sｽｸﾘﾌﾟﾄﾌｧｲﾙの版数が違っています";
inline constexpr std::u8string_view kMsgScriptEnvironmentNotFound = u8"%s ﾌｧｲﾙが見つかりません";

inline constexpr std::u8string_view kRecognizerMessages[] = {
    kMsgScriptFileCannotOpen,   kMsgScriptFileReadFailed,      kMsgScriptFileNoMemory,
    kMsgScriptFileWrongVersion, kMsgScriptEnvironmentNotFound,
};

}  // namespace kelm

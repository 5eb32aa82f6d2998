/*
 * Keeps the notices and dialog captions as UTF-8 constants and gathers them in one array for code
 * that has to go through them all.
 */
#pragma once
// The texts the user commands show.

#include <string_view>

namespace kelm {

// This text and the next each carry one %s to be filled in.
inline constexpr std::u8string_view kMsgDeletedByCommand = u8"%s ﾌｧｲﾙが削除されたので，終了します";
inline constexpr std::u8string_view kMsgChangedByCommand =
    u8"%s ﾌｧｲﾙが変更されたので，読み直します";
inline constexpr std::u8string_view kTemporaryFileCaption = u8"ﾃﾝﾎﾟﾗﾘｰﾌｧｲﾙ出力処理中";

// The two dialogs.
inline constexpr std::u8string_view kUserCommandListCaption = u8"利用者コマンドの起動";
inline constexpr std::u8string_view kCommandEditCaption = u8"コマンド編集";
inline constexpr std::u8string_view kCommandEditLabel = u8"コマンド文字列";

// Lists each constant above by hand; a new text has to be added here as well.
inline constexpr std::u8string_view kUserCommandMessages[] = {
    kMsgDeletedByCommand,    kMsgChangedByCommand, kTemporaryFileCaption,
    kUserCommandListCaption, kCommandEditCaption,  kCommandEditLabel,
};

}  // namespace kelm

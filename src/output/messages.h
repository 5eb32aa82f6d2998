#pragma once
// The texts the output layer shows and writes.

#include <string_view>

namespace kelm {

// $V: the day of the week, from Sunday.
inline constexpr std::u8string_view kWeekdayNames[] = {u8"日", u8"月", u8"火", u8"水",
                                                       u8"木", u8"金", u8"土"};

inline constexpr std::u8string_view kMsgOutputOpenFailed = u8"%s ﾌｧｲﾙのｵｰﾌﾟﾝに失敗";
inline constexpr std::u8string_view kMsgOutputWriteFailed = u8"%s ﾌｧｲﾙの書き出し失敗";

inline constexpr std::u8string_view kMsgTooManySelected =
    u8"選択件数が多すぎます。別発言操作をしてください。";
// The post is written but its editor did not start (%s = the editor's program).
inline constexpr std::u8string_view kMsgEditorNotStarted = u8"%s を起動できません";
// The destination dialogs' caption: %s is the command (複写, 切り出し, タイトル出力).
inline constexpr std::u8string_view kDestinationCaption = u8"%s先ファイルの指定";

// The progress dialog's captions.
inline constexpr std::u8string_view kCopyCaption = u8"複写処理中";
inline constexpr std::u8string_view kCutCaption = u8"切り出し処理中";
inline constexpr std::u8string_view kTitleCaption = u8"ﾀｲﾄﾙ出力処理中";

// Log organizing: the question is a prefix and the mode's text.
inline constexpr std::u8string_view kOrganizeSelectedPrefix = u8"選択";
inline constexpr std::u8string_view kOrganizedCoarsePrefix = u8"ﾛｸﾞ整理(大分類)済です。";
inline constexpr std::u8string_view kOrganizedDetailedPrefix = u8"ﾛｸﾞ整理(詳細分類)済です。";
inline constexpr std::u8string_view kOrganizeCoarseQuestion = u8"ﾛｸﾞ整理(大分類)を行いますか";
inline constexpr std::u8string_view kOrganizeDetailedQuestion = u8"ﾛｸﾞ整理(詳細分類)を行いますか";
inline constexpr std::u8string_view kOrganizeCoarseCaption = u8"ﾛｸﾞ整理(大分類)処理中";
inline constexpr std::u8string_view kOrganizeDetailedCaption = u8"ﾛｸﾞ整理(詳細分類)処理中";
inline constexpr std::u8string_view kBatchCoarseCaption = u8"%sﾌｧｲﾙのﾛｸﾞ整理(大分類)出力中";
inline constexpr std::u8string_view kBatchDetailedCaption = u8"%sﾌｧｲﾙのﾛｸﾞ整理(詳細分類)出力中";

inline constexpr std::u8string_view kOutputMessages[] = {
    kMsgOutputOpenFailed,
    kMsgOutputWriteFailed,
    kMsgTooManySelected,
    kMsgEditorNotStarted,
    kDestinationCaption,
    kCopyCaption,
    kCutCaption,
    kTitleCaption,
    kOrganizeSelectedPrefix,
    kOrganizedCoarsePrefix,
    kOrganizedDetailedPrefix,
    kOrganizeCoarseQuestion,
    kOrganizeDetailedQuestion,
    kOrganizeCoarseCaption,
    kOrganizeDetailedCaption,
    kBatchCoarseCaption,
    kBatchDetailedCaption,
};

}  // namespace kelm

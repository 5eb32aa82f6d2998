/*
 * Holds the shell's texts as constants grouped by the task that shows them, and lists them again
 * in one array. A text that names something has a single %s for it; none has more than one. The
 * views point at string literals, so they stay valid for the whole run. Their characters are
 * char8_t, which does not convert implicitly to char, so a text has to be converted before it is
 * used as a CP932 string.
 */
#pragma once
// Every text the shell shows, in UTF-8; turned into CP932 through kelm::sjis().

#include <string_view>

namespace kelm {

// A plain statement, while the next text ends as a question and needs an answer from the user.
inline constexpr std::u8string_view kMsgProfileUpdated =
    u8"KELM/Win の版数が違うので最新情報にします";
inline constexpr std::u8string_view kMsgProfileNewer = u8"KELM/Win の版数が古いですが実行しますか";

// Loading an environment file.
inline constexpr std::u8string_view kMsgEnvironmentNotFound = u8"%s 環境ﾌｧｲﾙが見つかりません";
inline constexpr std::u8string_view kMsgEnvironmentWrongVersion =
    u8"%s 環境ﾌｧｲﾙの版数が違っています";

// Creating an environment file from the master template.
inline constexpr std::u8string_view kMsgMasterCannotOpen = u8"%s ファイルがオープンできません!";
// The line break at the front belongs to the text; kMsgNewWrongVersion has one too.
inline constexpr std::u8string_view kMsgMasterWrongVersion =
    u8"\n%s ファイルの版数が正しくありません!";
inline constexpr std::u8string_view kMsgTargetWrongVersion =
    u8"%s 環境ファイルの版数が正しくありません!";
// Also a question: it asks whether to create the file anew although it exists.
inline constexpr std::u8string_view kMsgTargetExists =
    u8"%s 環境ファイルは既にありますが，新しく作成しますか";
inline constexpr std::u8string_view kMsgTargetWriteFailed =
    u8"%s 環境ファイルの出力に失敗しました!";
inline constexpr std::u8string_view kMsgTargetCannotCreate = u8"%s 環境ファイルを作成できません!";
inline constexpr std::u8string_view kMsgTargetCreated = u8"%s 環境ファイルを作成しました";

// Converting an environment file of an older version.
inline constexpr std::u8string_view kMsgNewCannotOpen = u8"%s 新ファイルがオープンできません!";
inline constexpr std::u8string_view kMsgNewWrongVersion =
    u8"\n%s 新ファイルの版数が正しくありません!";
inline constexpr std::u8string_view kMsgOldCannotOpen = u8"%s 旧ファイルがオープンできません!";
inline constexpr std::u8string_view kMsgOldCannotRead = u8"%s 旧ファイルが読み込みできません!";
// Says that no conversion is needed because the file is already current; a version that is wrong
// has its own text, kMsgOldWrongVersion.
inline constexpr std::u8string_view kMsgOldIsCurrent =
    u8"%s ファイルは最新ですので改版は必要ありません!";
inline constexpr std::u8string_view kMsgOldWrongVersion =
    u8"%s 旧ファイルの版数が正しくありません!";
inline constexpr std::u8string_view kMsgWorkCannotOpen = u8"%s 作業ファイルがオープンできません!";
inline constexpr std::u8string_view kMsgWorkWriteFailed = u8"%s 作業ファイルの出力に失敗しました!";
inline constexpr std::u8string_view kMsgWorkSameAsOld =
    u8"%s 旧ファイルと作業ファイルの名前が同じです!";
inline constexpr std::u8string_view kMsgConverted = u8"%s 環境ファイルのコンバートに成功しました";

// Script registration and the frame caption.
inline constexpr std::u8string_view kMsgScriptModeSwitch = u8"切替";
inline constexpr std::u8string_view kMsgScriptModeAdd = u8"追加";
// The mode word again with a full-width colon, which takes two bytes in CP932. The word is spelled
// out here, so a change to kMsgScriptModeSwitch must be made here too; the same holds for the
// "add" pair.
inline constexpr std::u8string_view kMsgScriptSwitchPrefix = u8"切替：";
inline constexpr std::u8string_view kMsgScriptAddPrefix = u8"追加：";
inline constexpr std::u8string_view kMsgScriptNone = u8"無効";
inline constexpr std::u8string_view kMsgScriptCannotOpen = u8"%sﾌｧｲﾙがｵｰﾌﾟﾝできません";
inline constexpr std::u8string_view kMsgScriptReadFailed = u8"%sﾌｧｲﾙの読み込み失敗";
inline constexpr std::u8string_view kMsgScriptRemove = u8"%s を削除しますか";
// Repeats the wording of kMsgProgramName instead of using it, so the two have to be changed
// together.
inline constexpr std::u8string_view kMsgFrameTitle = u8"KELM for Windows (%s)";

// Choosing files.
inline constexpr std::u8string_view kMsgFileNotFound = u8"%s ﾌｧｲﾙが見つかりません";
inline constexpr std::u8string_view kMsgBadFileName = u8"%s ﾌｧｲﾙ名に誤りがあります";

// The command line.
inline constexpr std::u8string_view kMsgListFileCannotOpen = u8"%s 指定ﾌｧｲﾙﾘｽﾄがｵｰﾌﾟﾝできません。";

// The version box.
inline constexpr std::u8string_view kMsgProgramName = u8"KELM for Windows";
// Half-width kana take one byte each in CP932 but three in UTF-8, and a voicing mark is a
// character of its own. This text is 26 bytes here and 12 after conversion.
inline constexpr std::u8string_view kMsgVersion = u8"ﾊﾞｰｼﾞｮﾝ 1.62";

// A new text must be added here by hand as well as above. Towards the end the order differs from
// that of the declarations, so a position says nothing about where a text is declared.
inline constexpr std::u8string_view kShellMessages[] = {
    kMsgProfileUpdated,      kMsgProfileNewer,
    kMsgEnvironmentNotFound, kMsgEnvironmentWrongVersion,
    kMsgMasterCannotOpen,    kMsgMasterWrongVersion,
    kMsgTargetWrongVersion,  kMsgTargetExists,
    kMsgTargetWriteFailed,   kMsgTargetCannotCreate,
    kMsgTargetCreated,       kMsgNewCannotOpen,
    kMsgNewWrongVersion,     kMsgOldCannotOpen,
    kMsgOldCannotRead,       kMsgOldIsCurrent,
    kMsgOldWrongVersion,     kMsgWorkCannotOpen,
    kMsgWorkWriteFailed,     kMsgWorkSameAsOld,
    kMsgConverted,           kMsgScriptModeSwitch,
    kMsgScriptModeAdd,       kMsgScriptSwitchPrefix,
    kMsgScriptAddPrefix,     kMsgScriptNone,
    kMsgScriptCannotOpen,    kMsgScriptReadFailed,
    kMsgFrameTitle,          kMsgListFileCannotOpen,
    kMsgFileNotFound,        kMsgBadFileName,
    kMsgScriptRemove,
    kMsgProgramName,         kMsgVersion,
};

}  // namespace kelm

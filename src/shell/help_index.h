#pragma once
// The keyword index of the help pages: one line per keyword, the keyword (UTF-8), a tab and
// the place it opens ("page.html#anchor").

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

struct HelpTopic {
    std::string keyword;  // CP932
    std::string place;
};

// The lines that hold a keyword and a place, in their order; others are left out.
std::vector<HelpTopic> parseHelpIndex(std::string_view utf8Text);
std::optional<std::string> helpPlace(std::span<const HelpTopic> index, std::string_view keyword);

// The keywords of the dialogs' ﾍﾙﾌﾟ buttons: each dialog's title. The settings forms ask
// for their captions.
inline constexpr std::u8string_view kHelpFindJump = u8"検索";
inline constexpr std::u8string_view kHelpFindNarrow = u8"検索モード";
inline constexpr std::u8string_view kHelpHeadingSelect = u8"親タイトル移動";
// The destination dialogs are named after their commands.
inline constexpr std::u8string_view kHelpCopy = u8"複写";
inline constexpr std::u8string_view kHelpCut = u8"切り出し";
inline constexpr std::u8string_view kHelpTitleOutput = u8"タイトル出力";
inline constexpr std::u8string_view kHelpPost = u8"発言";
inline constexpr std::u8string_view kHelpColorSet = u8"色の設定";
inline constexpr std::u8string_view kHelpKeySet = u8"キー＆マウスの設定";
inline constexpr std::u8string_view kHelpIconSet = u8"スピードアイコンの設定";
inline constexpr std::u8string_view kHelpFontChooser = u8"フォントの指定";
inline constexpr std::u8string_view kHelpPrintSet = u8"印刷の設定";
inline constexpr std::u8string_view kHelpOpenLogs = u8"読み込み";
inline constexpr std::u8string_view kHelpBatchLogs = u8"一括整理";
inline constexpr std::u8string_view kHelpEnvironmentFile = u8"環境ファイルの登録";
inline constexpr std::u8string_view kHelpScripts = u8"スクリプトの登録";
inline constexpr std::u8string_view kHelpScriptFile = u8"スクリプトファイルの選択";
// "UserCmdDlg" asks for the text of its menu command.
inline constexpr std::u8string_view kHelpUserCommand = u8"利用者コマンド起動";
// The system's dialog of the script file choice.
inline constexpr std::u8string_view kHelpScriptFileSystem = u8"スクリプトファイルの登録";

// Every keyword a ﾍﾙﾌﾟ button asks for; the menu commands ask for their own texts.
std::span<const std::u8string_view> dialogHelpKeywords();

}  // namespace kelm

#pragma once
// Every text printing shows, in UTF-8; turned into CP932 through kelm::sjis().

#include <string_view>

namespace kelm {

inline constexpr std::u8string_view kPrintDocumentName = u8"KELM/Win Print Data";
inline constexpr std::u8string_view kMsgAskPrint = u8"%s件の内容を印刷しますか";
inline constexpr std::u8string_view kMsgPrinting = u8"印刷処理中";
inline constexpr std::u8string_view kMsgPrintingTitles = u8"ﾀｲﾄﾙ出力処理中";
inline constexpr std::u8string_view kMsgNoFontChosen = u8"フォントが選択されていません";
inline constexpr std::u8string_view kMsgNoSizeChosen = u8"ポイントが選択されていません";
// Our own: margins that leave no room, and where the pages went without a printer.
inline constexpr std::u8string_view kMsgMarginsTooWide =
    u8"マージンが大きすぎて、1行も印刷できません";
inline constexpr std::u8string_view kMsgPrintedCramped =
    u8"マージンが大きすぎるので、最小の配置で印刷しました";
inline constexpr std::u8string_view kMsgPrintedToPdf = u8"%s ファイルに出力しました";
inline constexpr std::u8string_view kMsgCannotPrint =
    u8"プリンタがなく、%s ファイルも作成できません";
inline constexpr std::u8string_view kMsgPrintFileFailed = u8"%s ﾌｧｲﾙの書き出し失敗";
inline constexpr std::u8string_view kMsgPrintFileOpenFailed = u8"%s ﾌｧｲﾙのｵｰﾌﾟﾝに失敗";

inline constexpr std::u8string_view kPrintMessages[] = {
    kPrintDocumentName, kMsgAskPrint,     kMsgPrintingTitles,  kMsgPrinting,
    kMsgNoFontChosen,   kMsgNoSizeChosen, kMsgMarginsTooWide,  kMsgPrintedCramped,
    kMsgPrintedToPdf,   kMsgCannotPrint,  kMsgPrintFileFailed,
};

}  // namespace kelm

/*
 * Gives meaning to the command codes that the bindings store. A code is a plain index into
 * parallel tables: the actions below, the names and the labels. commandAction, commandName and
 * commandLabel go from a code to its entry and accept codes out of range, while codeOfFrameCommand
 * searches the other way, from a command number to a code. The user commands share one command
 * number, so userCommandOfCode tells them apart by code instead.
 */
#include "shell/command_table.h"

#include <array>
#include <iterator>

#include "document/environment_tables.h"
#include "text/encoding.h"
#include "views/virtual_keys.h"

namespace kelm {

namespace {

using Kind = CommandAction::Kind;

// The ScrollKind is a filler here and in the next two helpers; it carries meaning for
// Kind::Scroll.
constexpr CommandAction command(int n) {
    return {Kind::Command, n, ScrollKind::Top};
}
constexpr CommandAction key(int virtualKey) {
    return {Kind::Key, virtualKey, ScrollKind::Top};
}
constexpr CommandAction viewKey(int code) {
    return {Kind::ViewKey, code, ScrollKind::Top};
}
// The direction travels in the ScrollKind, so value stays 0.
constexpr CommandAction scroll(ScrollKind kind) {
    return {Kind::Scroll, 0, kind};
}

// The Windows virtual key VK_CANCEL, used by code 77, which the built-in bindings put on
// Backspace.
constexpr int kVkCancel = 3;
// Shared by code 6 and codes 87 to 101, so the action alone does not say which user command was
// meant; a caller has to keep the code and ask userCommandOfCode.
constexpr int kUserCommand = 1007;

// The position is the code, and other places hold codes as bare numbers: the binding lists, the
// built-in bindings and the binding editor. Inserting or moving a row would change what existing
// bindings do, so a new command belongs at the end, together with its name, its label and a larger
// kCommandCodes. For example, 'E' is bound by default to 25, and row 25 is command(3001).
constexpr CommandAction kActions[] = {
    CommandAction{},                // 0 未登録
    command(1001),                  // 1 読み込み
    command(1002),                  // 2 一括整理
    command(1004),                  // 3 プリンタの設定
    command(1005),                  // 4 タイトル出力
    command(1006),                  // 5 印刷
    command(kUserCommand),          // 6 利用者コマンド起動
    command(1008),                  // 7 ログ閲覧の終了
    command(1009),                  // 8 ログ閲覧の取消終了
    command(1010),                  // 9 全て終了
    command(2001),                  // 10 発言
    command(2002),                  // 11 ｸﾘｯﾌﾟﾎﾞｰﾄﾞ複写
    command(2004),                  // 12 複写
    command(2005),                  // 13 切り出し
    command(2006),                  // 14 削除
    command(2007),                  // 15 選択
    command(2008),                  // 16 全選択
    command(2009),                  // 17 選択反転
    command(2010),                  // 18 選択取消し
    command(2011),                  // 19 削除取消し
    command(2012),                  // 20 タグ設定
    command(2014),                  // 21 既読設定
    command(2015),                  // 22 既読取消し
    command(2017),                  // 23 ログ整理(大分類)
    command(2018),                  // 24 ログ整理(詳細分類)
    command(3001),                  // 25 検索
    command(3002),                  // 26 前検索
    command(3003),                  // 27 次検索
    command(3004),                  // 28 先頭行へ
    command(3005),                  // 29 最終行へ
    command(3006),                  // 30 前の項目へ
    command(3007),                  // 31 次の項目へ
    command(3008),                  // 32 直前の項目へ
    command(3012),                  // 33 前のタグへ
    command(3013),                  // 34 次のタグへ
    command(4013),                  // 35 前後モードを選択
    command(4014),                  // 36 発言モードを選択
    command(4015),                  // 37 未読モードを選択
    command(4001),                  // 38 ｺﾒﾝﾄﾂﾘｰﾓｰﾄﾞ
    command(4002),                  // 39 ＩＤモード
    command(4003),                  // 40 ｺﾒﾝﾄ＋ＩＤﾓｰﾄﾞ
    command(4004),                  // 41 検索モード
    command(4006),                  // 42 ノーマルモード
    command(4007),                  // 43 自動モード
    command(4008),                  // 44 境界線を変更
    command(4009),                  // 45 親タイトル行有効
    command(4010),                  // 46 横分割画面
    command(4011),                  // 47 縦分割画面
    command(4012),                  // 48 切り替え画面
    command(5001),                  // 49 環境の設定
    command(5002),                  // 50 操作の設定
    command(5003),                  // 51 環境ファイルの登録
    command(5004),                  // 52 ｽｸﾘﾌﾟﾄﾌｧｲﾙの登録
    command(5005),                  // 53 ｷｰ&ﾏｳｽの設定
    command(5006),                  // 54 色の設定
    command(5007),                  // 55 画面モードの設定
    command(5008),                  // 56 フォントの設定
    command(6001),                  // 57 重ねて表示
    command(6002),                  // 58 並べて表示
    command(6003),                  // 59 アイコンの整列
    command(6004),                  // 60 全てクローズ
    command(7001),                  // 61 目次
    command(7002),                  // 62 ｷｰﾜｰﾄﾞで検索
    command(7003),                  // 63 バージョン情報
    command(3009),                  // 64 ｺﾒﾝﾄ元の項目へ
    command(2016),                  // 65 既読反転
    key(kVkHome),                   // 66 Home
    key(kVkEnd),                    // 67 End
    key(kVkPrior),                  // 68 PageUp
    key(kVkNext),                   // 69 PageDown
    key(kVkUp),                     // 70 ↑
    key(kVkDown),                   // 71 ↓
    key(kVkLeft),                   // 72 ←
    key(kVkRight),                  // 73 →
    key(kVkReturn),                 // 74 改行
    key(kVkEscape),                 // 75 ESC
    key(kVkSpace),                  // 76 空白
    key(kVkCancel),                 // 77 取消
    viewKey(kViewKeyFocusMove),     // 78 フォーカス移動
    viewKey(kViewKeySwitchScreen),  // 79 画面切替え
    viewKey(kViewKeyRangeSelect),   // 80 範囲選択
    command(6005),                  // 81 ウィンドウ切替え
    command(3014),                  // 82 前の未読項目へ
    command(3015),                  // 83 次の未読項目へ
    command(3016),                  // 84 親ﾀｲﾄﾙに移動
    command(3017),                  // 85 前の親ﾀｲﾄﾙへ
    command(3018),                  // 86 次の親ﾀｲﾄﾙへ
    command(kUserCommand),          // 87 コマンド１
    command(kUserCommand),          // 88 コマンド２
    command(kUserCommand),          // 89 コマンド３
    command(kUserCommand),          // 90 コマンド４
    command(kUserCommand),          // 91 コマンド５
    command(kUserCommand),          // 92 コマンド６
    command(kUserCommand),          // 93 コマンド７
    command(kUserCommand),          // 94 コマンド８
    command(kUserCommand),          // 95 コマンド９
    command(kUserCommand),          // 96 コマンドＡ
    command(kUserCommand),          // 97 コマンドＢ
    command(kUserCommand),          // 98 コマンドＣ
    command(kUserCommand),          // 99 コマンドＤ
    command(kUserCommand),          // 100 コマンドＥ
    command(kUserCommand),          // 101 コマンドＦ
    command(3010),                  // 102 前の親ｺﾒﾝﾄ項目へ
    command(3011),                  // 103 次の親ｺﾒﾝﾄ項目へ
    command(2003),                  // 104 引用付ｸﾘｯﾌﾟ複写
    command(4005),                  // 105 タグ絞り込み
    command(4016),                  // 106 未読2モードを選択
    command(1003),                  // 107 読み直し
    command(2013),                  // 108 タグ取消し
    scroll(ScrollKind::Top),        // 109 ｽｸﾛｰﾙTop
    scroll(ScrollKind::Bottom),     // 110 ｽｸﾛｰﾙBottom
    scroll(ScrollKind::LineUp),     // 111 ｽｸﾛｰﾙLineUp
    scroll(ScrollKind::LineDown),   // 112 ｽｸﾛｰﾙLineDown
    scroll(ScrollKind::PageUp),     // 113 ｽｸﾛｰﾙPageUp
    scroll(ScrollKind::PageDown),   // 114 ｽｸﾛｰﾙPageDwn
};
// Catches a row added or dropped without changing kCommandCodes; two swapped rows would still
// compile. Bindings hold a code in a uint8_t, which limits the table to 256 rows.
static_assert(std::size(kActions) == kCommandCodes);

// Rejects negative codes before the callers cast to size_t, where -1 would become a huge index.
// With 115 rows the valid codes are 0 to 114.
bool isCode(int code) {
    return code >= 0 && code < static_cast<int>(kCommandCodes);
}

// Returns a reference, so the empty text for a code out of range is a static that outlives the
// call. The array type fixes the length at kCommandCodes, which lets the isCode check cover both
// text tables.
const std::string& cp932Of(int code, const std::array<std::u8string_view, kCommandCodes>& texts) {
    static const std::string kNone;
    return isCode(code) ? sjis(texts[static_cast<std::size_t>(code)]) : kNone;
}

}  // namespace

// A code out of range gets the same empty action as code 0, so callers need no range check of
// their own.
CommandAction commandAction(int code) {
    return isCode(code) ? kActions[static_cast<std::size_t>(code)] : CommandAction{};
}

// The binding dialog shows this text after the key or mouse action name; it is empty for a code
// out of range.
const std::string& commandName(int code) {
    return cp932Of(code, kCommandNames);
}

// Same lookup and same empty result, from the label table.
const std::string& commandLabel(int code) {
    return cp932Of(code, kCommandLabels);
}

// A linear search, because command numbers do not rise with the code: row 107 holds 1003 and row
// 108 holds 2013. The first match wins, so 1007 gives 6 and none of 87 to 101. A number without a
// row gives kCodeUnbound.
int codeOfFrameCommand(int command) {
    // Starts at 1 to pass over the unbound row. The kind is compared as well, since value holds a
    // virtual key or a view key code in other rows.
    for (std::size_t code = 1; code < kCommandCodes; ++code)
        if (kActions[code].kind == Kind::Command && kActions[code].value == command)
            return static_cast<int>(code);
    return kCodeUnbound;
}

// Gives the zero-based position within the run of user command codes: the first yields 0, the last
// kUserCommands - 1, and a code before or after the run yields nullopt.
std::optional<int> userCommandOfCode(int code) {
    const int command = code - kCodeFirstUserCommand;
    if (command < 0 || command >= kUserCommands) return std::nullopt;
    return command;
}

}  // namespace kelm

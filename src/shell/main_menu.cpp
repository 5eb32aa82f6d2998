/*
 * Holds the menu bar as constant tables and builds the texts shown from them. menuText puts a
 * Latin and a kana mnemonic behind the text, set off by two control characters, and
 * ampersandMnemonics turns such a text into one that marks only the Latin letter with "&". The
 * history entries are built apart from the tables and carry their "&" from the start.
 */
#include "shell/main_menu.h"

#include <algorithm>
#include <array>

#include "text/encoding.h"
#include "text/native_names.h"

namespace kelm {

namespace {

// This character stands before the Latin letter and the next one between letter and kana.
// ampersandMnemonics finds the mnemonics by them, so neither may occur in a menu's own text.
constexpr char kMnemonicStart = 0x1e;
constexpr char kMnemonicSeparator = 0x1f;
// Shortened history paths stay below this length.
constexpr std::size_t kHistoryPathBytes = 49;

// An entry with default values only, placed between groups of entries.
constexpr MenuEntry kSeparator{};

// A row holds a number, the Latin mnemonic, whether "..." follows, the text and the kana mnemonic.
// Within a menu the Latin letters are all different, and a new row must keep this up. The kana may
// repeat, as ｲ does here.
constexpr MenuEntry kFileMenu[] = {
    {1001, 'O', true, u8"読み込み", u8"ﾖ"},
    {1002, 'L', true, u8"一括整理", u8"ｾ"},
    {1003, 'S', false, u8"読み直し", u8"ｻ"},
    kSeparator,
    {1004, 'R', true, u8"印刷の設定", u8"ｲ"},
    {1005, 'T', true, u8"タイトル出力", u8"ﾀ"},
    {1006, 'P', true, u8"印刷", u8"ｲ"},
    kSeparator,
    {1007, 'C', true, u8"利用者コマンド起動", u8"ﾘ"},
    kSeparator,
    {1008, 'E', false, u8"ログ閲覧の終了", u8"ｼ"},
    {1009, 'Q', false, u8"ログ閲覧の取消し終了", u8"ﾄ"},
    {1010, 'X', false, u8"全て終了", u8"ｽ"},
};

// Eighteen letters are taken here. The kana are no substitute for them: ﾄ alone stands for three
// entries.
constexpr MenuEntry kEditMenu[] = {
    {2001, 'H', true, u8"発言", u8"ﾊ"},
    kSeparator,
    {2002, 'B', false, u8"ｸﾘｯﾌﾟﾎﾞｰﾄﾞ複写", u8"ｸ"},
    {2003, 'I', false, u8"引用付きｸﾘｯﾌﾟﾎﾞｰﾄﾞ複写", u8"ｲ"},
    {2004, 'C', true, u8"複写", u8"ﾌ"},
    {2005, 'K', true, u8"切り出し", u8"ｷ"},
    kSeparator,
    {2006, 'D', false, u8"削除", u8"ｻ"},
    {2007, 'S', false, u8"選択", u8"ｾ"},
    {2008, 'A', false, u8"全て選択", u8"ｽ"},
    {2009, 'V', false, u8"選択反転", u8"ﾊ"},
    {2010, 'N', false, u8"選択取消し", u8"ﾄ"},
    {2011, 'U', false, u8"削除取消し", u8"ﾄ"},
    kSeparator,
    {2012, 'T', false, u8"タグ設定", u8"ﾀ"},
    {2013, 'G', false, u8"タグ取消し", u8"ﾄ"},
    kSeparator,
    {2014, 'R', false, u8"既読設定", u8"ｷ"},
    {2015, 'M', false, u8"既読取消し", u8"ﾐ"},
    {2016, 'W', false, u8"既読反転", u8"ﾊ"},
    kSeparator,
    {2017, 'O', false, u8"ログ整理(大分類)", u8"ﾀ"},
    {2018, 'P', false, u8"ログ整理(詳細分類)", u8"ｼ"},
};

// Letters often differ from those of similar entries: N belongs to 次検索, so 次の項目へ has X.
constexpr MenuEntry kJumpMenu[] = {
    {3001, 'F', true, u8"検索", u8"ｹ"},
    {3002, 'B', false, u8"前検索", u8"ﾏ"},
    {3003, 'N', false, u8"次検索", u8"ﾂ"},
    kSeparator,
    {3004, 'T', false, u8"先頭行へ", u8"ｾ"},
    {3005, 'E', false, u8"最終行へ", u8"ｻ"},
    kSeparator,
    {3006, 'P', false, u8"前の項目へ", u8"ﾏ"},
    {3007, 'X', false, u8"次の項目へ", u8"ﾂ"},
    {3008, 'L', false, u8"直前の項目へ", u8"ﾁ"},
    {3009, 'C', false, u8"コメント元の項目へ", u8"ｺ"},
    kSeparator,
    {3010, 'K', false, u8"前の親ｺﾒﾝﾄ項目へ", u8"ﾏ"},
    {3011, 'M', false, u8"次の親ｺﾒﾝﾄ項目へ", u8"ﾂ"},
    {3012, 'G', false, u8"前のタグへ", u8"ﾏ"},
    {3013, 'A', false, u8"次のタグへ", u8"ﾂ"},
    {3014, 'U', false, u8"前の未読項目へ", u8"ﾏ"},
    {3015, 'R', false, u8"次の未読項目へ", u8"ﾂ"},
    kSeparator,
    {3016, 'O', true, u8"親ﾀｲﾄﾙ移動", u8"ｵ"},
    {3017, 'Y', false, u8"前の親ﾀｲﾄﾙへ", u8"ﾏ"},
    {3018, 'Z', false, u8"次の親ﾀｲﾄﾙへ", u8"ﾂ"},
};

// Only 検索モード gets the "..." here.
constexpr MenuEntry kDisplayMenu[] = {
    {4001, 'C', false, u8"コメントツリーモード", u8"ｺ"},
    {4002, 'I', false, u8"ＩＤモード", u8"ｱ"},
    {4003, 'D', false, u8"コメント＋ＩＤモード", u8"ｺ"},
    {4004, 'S', true, u8"検索モード", u8"ｹ"},
    {4005, 'T', false, u8"タグ絞り込みモード", u8"ﾀ"},
    {4006, 'N', false, u8"ノーマルモード", u8"ﾉ"},
    {4007, 'A', false, u8"自動モード", u8"ｼ"},
    kSeparator,
    {4008, 'B', false, u8"境界線を変更", u8"ｷ"},
    {4009, 'O', false, u8"親タイトル行有効", u8"ｵ"},
    kSeparator,
    {4010, 'H', false, u8"横分割画面", u8"ﾖ"},
    {4011, 'V', false, u8"縦分割画面", u8"ﾀ"},
    {4012, 'W', false, u8"切り替え画面", u8"ｷ"},
    kSeparator,
    {4013, 'Z', false, u8"前後モードを選択", u8"ｾ"},
    {4014, 'M', false, u8"発言モードを選択", u8"ﾊ"},
    {4015, 'U', false, u8"未読モードを選択", u8"ﾐ"},
    {4016, 'R', false, u8"未読2モードを選択", u8"ﾆ"},
};

// All of these entries open a dialog, so each text ends in "...".
constexpr MenuEntry kOptionMenu[] = {
    {5001, 'E', true, u8"環境の設定", u8"ｶ"},
    {5002, 'S', true, u8"操作の設定", u8"ｿ"},
    {5003, 'F', true, u8"環境ファイルの登録", u8"ﾌ"},
    {5004, 'R', true, u8"スクリプトファイルの登録", u8"ｽ"},
    kSeparator,
    {5005, 'K', true, u8"キー＆マウスの設定", u8"ｷ"},
    {5006, 'C', true, u8"色の設定", u8"ｲ"},
    {5007, 'D', true, u8"画面モードの設定", u8"ｶ"},
    {5008, 'N', true, u8"フォントの設定", u8"ﾌ"},
};

constexpr MenuEntry kWindowMenu[] = {
    {6001, 'C', false, u8"重ねて表示", u8"ｶ"},
    {6002, 'T', false, u8"並べて表示", u8"ﾅ"},
    {6003, 'A', false, u8"アイコンの整列", u8"ｱ"},
    {6004, 'L', false, u8"全てクローズ", u8"ｸ"},
    kSeparator,
    {6005, 'N', false, u8"ウィンドウ切替え", u8"ｷ"},
};

constexpr MenuEntry kHelpMenu[] = {
    {7001, 'C', false, u8"目次", u8"ﾓ"},
    {7002, 'S', true, u8"キーワードで検索", u8"ｹ"},
    kSeparator,
    {7003, 'A', true, u8"バージョン情報", u8"ﾊ"},
};

// The Latin letters differ here too, while 編集 and ﾍﾙﾌﾟ share the kana ﾍ. The array size is written
// out and must grow with a new popup.
constexpr std::array<MenuPopup, 7> kMainMenu = {{
    {u8"ﾌｧｲﾙ", 'F', u8"ﾌ", kFileMenu},
    {u8"編集", 'E', u8"ﾍ", kEditMenu},
    {u8"ｼﾞｬﾝﾌﾟ", 'J', u8"ｼ", kJumpMenu},
    {u8"表示", 'V', u8"ﾋ", kDisplayMenu},
    {u8"ｵﾌﾟｼｮﾝ", 'O', u8"ｵ", kOptionMenu},
    {u8"ｳｨﾝﾄﾞｳ", 'W', u8"ｳ", kWindowMenu},
    {u8"ﾍﾙﾌﾟ", 'H', u8"ﾍ", kHelpMenu},
}};

// For 編集 the result is the text, "(", 0x1e, "E", 0x1f, "ﾍ" and ")". A letter of 0 means no
// mnemonic and gives the bare text.
std::string withMnemonic(std::u8string_view text, char letter, std::u8string_view kana) {
    std::string bytes = sjis(text);
    if (letter == 0) return bytes;
    bytes += '(';
    bytes += kMnemonicStart;
    bytes += letter;
    bytes += kMnemonicSeparator;
    bytes += sjis(kana);
    bytes += ')';
    return bytes;
}

// A single "&" in a menu text marks a mnemonic, so a literal one must be doubled: "A&B" becomes
// "A&&B". Going byte by byte works for CP932, where no second byte has the value of "&".
void appendDoublingAmpersands(std::string& to, std::string_view text) {
    for (char c : text) {
        if (c == '&') to += '&';
        to += c;
    }
}

}  // namespace

std::span<const MenuPopup> mainMenu() {
    return kMainMenu;
}

std::string menuText(const MenuEntry& entry) {
    std::string text = withMnemonic(entry.text, entry.letter, entry.kana);
    // The dots go behind the closing parenthesis of the mnemonics.
    if (entry.opensDialog) text += "...";
    return text;
}

std::string menuText(const MenuPopup& popup) {
    return withMnemonic(popup.text, popup.letter, popup.kana);
}

// Copies the text up to a marked letter, writes "&" and the letter, and goes on at the closing
// parenthesis: 編集 with E and ﾍ comes out as "編集(&E)".
std::string ampersandMnemonics(std::string_view menuText) {
    std::string result;
    std::size_t i = 0;
    while (i < menuText.size()) {
        const std::size_t start = menuText.find(kMnemonicStart, i);
        // A search that fails hands its npos on to the next step, so the one test of close below
        // covers all three.
        const std::size_t separator =
            start == std::string_view::npos ? start : menuText.find(kMnemonicSeparator, start);
        const std::size_t close =
            separator == std::string_view::npos ? separator : menuText.find(')', separator);
        // The separator must stand two places after the start, which leaves room for exactly one
        // letter. Otherwise the rest is copied as it is, apart from doubled ampersands.
        if (close == std::string_view::npos || separator != start + 2) {
            appendDoublingAmpersands(result, menuText.substr(i));
            break;
        }
        appendDoublingAmpersands(result, menuText.substr(i, start - i));
        result += '&';
        result += menuText[start + 1];
        // Skips the separator and the kana. The parenthesis itself is copied in the next round.
        i = close;
    }
    return result;
}

std::vector<std::string> historyMenuTexts(std::span<const std::string> historyOldestFirst,
                                          const Settings& settings, const PathRules& paths) {
    std::vector<std::string> texts;
    // A negative RirekiNo must be turned away here, since the cast below would make a huge count
    // of it.
    if (settings.Rirekimode == 0 || settings.RirekiNo <= 0) return texts;
    // The smallest of the three limits wins: five paths and a RirekiNo of 3 give three entries.
    const std::size_t shown = std::min({historyOldestFirst.size(), kMaxHistoryMenuEntries,
                                        static_cast<std::size_t>(settings.RirekiNo)});
    for (std::size_t position = 0; position < shown; ++position) {
        // Counts back from the end, so the newest path comes first: of five paths, position 0
        // takes index 4. As shown is at most the size, the index cannot fall below 0.
        const std::string& path = historyOldestFirst[historyOldestFirst.size() - 1 - position];
        // The mnemonic is a single digit: the first entry gets "&1:" and a tenth "&0:".
        std::string text = "&" + std::to_string((position + 1) % 10) + ":";
        // The path is shortened before its ampersands are doubled, so the added ones do not count
        // towards the limit. The "&" before the digit is left out of the doubling, or it would no
        // longer mark a mnemonic.
        appendDoublingAmpersands(text, paths.shortened(legibleName(path), kHistoryPathBytes));
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace kelm

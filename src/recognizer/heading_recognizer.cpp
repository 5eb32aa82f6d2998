/*
 * Maps the opening bytes of a service line to a screen code and notes names and context in r.state
 * and r.loader on the way. recognizeHeading tests for a sent mail's date line, then chooses a rule
 * table by whether the first character is double-byte. The first rule that fits and does not
 * decline gives the code. Single-byte lines without a verdict go on to the party prompt, or to the
 * service lines and the opening texts. Several codes depend on what earlier lines left behind,
 * such as the previous line, mailForumContext and clipboardNo, so lines must be passed in reading
 * order.
 */
#include "recognizer/heading_recognizer.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "recognizer/info_line_columns.h"
#include "recognizer/item_parsers.h"
#include "recognizer/look_ahead.h"
#include "recognizer/recognizer_text.h"
#include "text/encoding.h"

namespace kelm {

namespace {

// A rule's verdict when its line is not what its text suggests: the later rules decide.
constexpr int kNoVerdict = -100;

using Decide = int (*)(Recognition&, std::string_view line);

struct Rule {
    std::string text;  // CP932
    bool whole;        // the line must equal the text, not only start with it
    Decide decide;
};

template <int Code>
int screen(Recognition&, std::string_view) {
    return Code;
}

bool insideForum(const Recognition& r) {
    return r.loader.mailForumContext == 1;
}

bool lastIsMessageAndNothingPending(const Recognition& r) {
    return r.doc.lastNode && r.doc.lastNode->kind == kKindForumMessage && r.loader.pendingKind == 0;
}

void forgetForum(Recognition& r) {
    clearField(r.state.forumName);
    r.state.hasForumTitle = false;
    clearField(r.state.forumTitle);
    r.state.roomNo = 0;
}

void rememberForumTitle(Recognition& r, std::string_view title) {
    r.state.hasForumTitle = true;
    setField(r.state.forumTitle, title);
}

template <int Code>
int leaveForum(Recognition& r, std::string_view) {
    forgetForum(r);
    return Code;
}

template <int Code>
int neutral(Recognition& r, std::string_view) {
    r.loader.mailForumContext = 0;
    return Code;
}

template <int Code>
int startsMessages(Recognition& r, std::string_view) {
    r.state.inMessages = 1;
    return Code;
}

template <int Code>
int endsClipping(Recognition& r, std::string_view) {
    r.state.clipboardNo = 0;
    return Code;
}

int enterUser(Recognition& r, std::string_view line) {
    std::size_t mark = findChar(line, '>');
    if (mark != std::string_view::npos) {
        std::string id = parseId(line.substr(mark + 1));
        storeId(r.loader.senderId, sizeof r.loader.senderId, id);
    }
    return leaveForum<153>(r, line);
}

// A forum menu prints the forum's title line just above it; a menu item line ("＜") above
// means this is not the menu's start.
bool menuItemAbove(std::string_view prev) {
    return prev.starts_with(sjis(u8"＜")) && !prev.starts_with("<");
}

int forumMenu(Recognition& r, std::string_view) {
    std::string_view prev = fieldText(r.loader.prevLine);
    // Declining has to come before the names are touched, since the search then goes on with the
    // old state. Once the menu is accepted, the line above becomes the title and the room and
    // library names are wiped, so later headings cannot show those of another forum.
    if (menuItemAbove(prev)) return kNoVerdict;
    rememberForumTitle(r, prev);
    std::memset(r.state.roomNames, 0, sizeof r.state.roomNames);
    std::memset(r.state.libraryNames, 0, sizeof r.state.libraryNames);
    return 4;
}

int boardPrompt(Recognition& r, std::string_view) {
    return insideForum(r) ? 25 : 6;
}

int mailHeading(Recognition& r, std::string_view line) {
    // The heading's text takes 20 bytes in CP932, so column 20 is the first byte after it. Without
    // a letter there the known sender id is kept.
    if (letterAt(line, 20))
        storeId(r.loader.senderId, sizeof r.loader.senderId, parseId(tailAt(line, 20)));
    return 3;
}

// " ☆ ＨＰ owner:title": the title begins at byte 18, so the owner's name ends at its colon.
int partyHeading(Recognition& r, std::string_view line) {
    // The rule's text is 9 bytes long, so a colon at 9 means that no owner is given: the title
    // starts at 10, and a name left from an earlier party is cleared.
    if (byteAt(line, 9, ':')) {
        setField(r.state.partyTitle, tailAt(line, 10));
        clearField(r.state.partyName);
    } else {
        std::string_view name = fieldAt(line, 9, 27);
        setField(r.state.partyName, name.substr(0, findChar(name, ':')));
        setField(r.state.partyTitle, tailAt(line, 18));
    }
    return 2;
}

int patioHeading(Recognition& r, std::string_view line) {
    // The rule's text is 13 bytes and headingText writes a colon behind it as byte 13, so the name
    // starts at 14 and may take up to 18 bytes.
    setField(r.state.patioName, fieldAt(line, 14, 32));
    return 37;
}

// Built on the first call and kept. startsForumMenu and forumMenuTexts pick rows by comparing
// decide with forumMenu, so a menu text added here with that function reaches them as well.
const std::vector<Rule>& singleByteRules() {
    static const std::vector<Rule> rules = {
        {" #  Total#(unr", false, screen<26>},
        {" Enter User", false, enterUser},
        {"Welcome to NIF", false, leaveForum<153>},
        {"NIFTY-Serve     TOP", false, leaveForum<154>},
        {"NIFTY-Serve ES    TOP", false, leaveForum<154>},
        {"MAIL>", false, screen<3>},
        {"NEWS>", false, screen<5>},
        {"BBS>", false, boardPrompt},
        {sjis(u8"1:お知ら"), false, forumMenu},
        {sjis(u8"*:お知ら"), false, forumMenu},
        {sjis(u8"1:フォーラム概"), false, forumMenu},
        {"FORUM>", false, forumMenu},
        {"1:Announcements", false, forumMenu},
        {sjis(u8"<<　電子メール　>>  "), false, mailHeading},
        {sjis(u8" ☆ ＨＰ "), false, partyHeading},
        {sjis(u8" ☆ パティオ "), false, patioHeading},
        {"BILL>", false, screen<12>},
        {sjis(u8"CBシミュレ"), false, startsMessages<10>},
        {"CB>", false, startsMessages<10>},
        {"*Welcome to CB", false, startsMessages<10>},
        {"        LOG IN ", false, screen<13>},
    };
    return rules;
}

// Lines that are not a party's "HP>" prompt.
const std::vector<Rule>& serviceLineRules() {
    static const std::vector<Rule> rules = {
        {"ID        Name (", false, screen<8>},
        {"---/ Sent ", false, screen<36>},
        {sjis(u8"SYSOP 宛メール（1:"), false, neutral<160>},
    };
    return rules;
}

int roomList(Recognition& r, std::string_view) {
    // A table heading met while a message is the last node counts as message text: 0 is a verdict
    // and ends the search, where kNoVerdict would let later rules try.
    return lastIsMessageAndNothingPending(r) ? 0 : 15;
}

int libraryList(Recognition& r, std::string_view line) {
    if (byteAt(line, 38, '\\')) return kNoVerdict;
    return lastIsMessageAndNothingPending(r) ? 0 : 21;
}

int datedList(Recognition& r, std::string_view) {
    // A nonzero clipboardNo decides before the forum does. The endsClipping headings set it back
    // to 0, after which the same line gives 24 or 14 again.
    if (r.state.clipboardNo != 0) return 158;
    return insideForum(r) ? 24 : 14;
}

int registeredList(Recognition& r, std::string_view) {
    return insideForum(r) ? 25 : 6;
}

int forumInformation(Recognition& r, std::string_view line) {
    // Here the line itself is the title, not the line above it as in forumMenu, and the room and
    // library names stay.
    rememberForumTitle(r, line);
    return 4;
}

int bodyPrompt(Recognition& r, std::string_view) {
    if (insideForum(r)) return 17;
    return r.loader.mailForumContext == 2 ? 27 : 28;
}

int weather(Recognition&, std::string_view line) {
    return line.find(" W") != std::string_view::npos ? 31 : kNoVerdict;
}

int ownPatio(Recognition& r, std::string_view line) {
    std::string_view prev = fieldText(r.loader.prevLine);
    // A line opening with "：" counts only below this question. The sign takes two bytes, so a
    // letter at 2 starts a typed patio name; otherwise the sender id names the patio.
    if (!prev.starts_with(sjis(u8"ID (改行のみ：自分のパティオ"))) return kNoVerdict;
    if (letterAt(line, 2))
        setField(r.state.patioName, fieldAt(line, 2, 20));
    else
        setField(r.state.patioName, fieldText(r.loader.senderId));
    return 37;
}

// Used for lines whose first character is double-byte, so a text that begins with a single byte
// belongs in singleByteRules. The first row gives 0 for lines that open with a full-width space,
// which ends the search at once.
const std::vector<Rule>& doubleByteRules() {
    static const std::vector<Rule> rules = {
        {sjis(u8"　"), false, screen<0>},
        {sjis(u8"オプション (1:"), false, screen<35>},
        {sjis(u8"＜タイトル一"), false, screen<19>},
        {sjis(u8"＜メッセージタイ"), false, screen<19>},
        {sjis(u8"＜発言検索"), false, screen<20>},
        {sjis(u8"番号　発言 (未"), false, screen<26>},
        {sjis(u8"開始番号 (改行"), false, screen<8>},
        {sjis(u8"項目（改行のみ"), false, screen<253>},
        {sjis(u8"番号　総数　登録"), false, roomList},
        {sjis(u8"番号  ID"), false, libraryList},
        {sjis(u8"ようこそNIFTY"), false, leaveForum<153>},
        {sjis(u8"＊＊  情報ｾﾝﾀｰ "), false, leaveForum<153>},
        {sjis(u8"前回LOG O"), false, leaveForum<153>},
        {sjis(u8"ニュース速報"), false, endsClipping<14>},
        {sjis(u8"☆フラッシュ"), false, endsClipping<14>},
        {sjis(u8"☆共同金融経"), false, endsClipping<14>},
        {sjis(u8"クリッピングサービス    CLIP"), false, endsClipping<14>},
        {sjis(u8"番号  提供日"), false, datedList},
        {sjis(u8"センター宛メール    F"), false, neutral<159>},
        {sjis(u8"番号  登録者"), false, registeredList},
        {sjis(u8"掲示板    BBS"), false, neutral<6>},
        {sjis(u8"電子メール（1:"), false, screen<3>},
        {sjis(u8"オンライン・ト"), false, neutral<11>},
        {sjis(u8"今週のお知らせ    NEW"), true, screen<5>},
        {sjis(u8"ＦＭ情報サ"), false, forumInformation},
        {sjis(u8"課金情報 (1:"), false, screen<12>},
        {sjis(u8"課金情報    B"), false, screen<12>},
        {sjis(u8"利用料金情報    "), false, screen<12>},
        {sjis(u8"ファミリーアカウント    F"), false, screen<12>},
        {sjis(u8"ハンドルネームとタ"), false, screen<16>},
        {sjis(u8"本文（300 行"), false, bodyPrompt},
        {sjis(u8"本文 (300行"), false, bodyPrompt},
        {sjis(u8"本文 (3000行"), false, bodyPrompt},
        {sjis(u8"－リアルタイム"), false, startsMessages<23>},
        {sjis(u8"会員情報(1:ﾊﾟｽ"), false, screen<8>},
        {sjis(u8"プロフィール情報 (1"), false, screen<8>},
        {sjis(u8"番号  題名"), true, screen<30>},
        {sjis(u8"天気予報"), false, weather},
        {sjis(u8"おでかけ天"), false, weather},
        {sjis(u8"全国都市予報"), false, weather},
        {sjis(u8"ゴルフ天"), false, weather},
        {sjis(u8"海釣り天"), false, weather},
        {sjis(u8"ウィンドサーフィン天"), false, weather},
        {sjis(u8"世界の都市予報"), false, weather},
        {sjis(u8"番号　送信者"), false, screen<32>},
        {sjis(u8"番号  送信者"), false, screen<32>},
        {sjis(u8"送信日  受信"), false, screen<33>},
        {sjis(u8"受信日  送信"), false, screen<34>},
        {sjis(u8"アクセス・ギ"), false, screen<253>},
        {sjis(u8"貴方は以下のフォーラム"), false, screen<155>},
        {sjis(u8"："), false, ownPatio},
        {sjis(u8"＞GUE"), false, screen<38>},
        {sjis(u8"このサービスは基本料金の"), false, screen<253>},
        {sjis(u8"送金システム (1:"), false, screen<44>},
        {sjis(u8"ファイルファインダー    F"), false, screen<46>},
    };
    return rules;
}

// kNoVerdict moves on to the next row that fits, while 0 is an answer and stops the search. The
// rules that can decline do so before changing r, so the next one finds the state untouched. A
// text must stand before any shorter text that it begins with, or the shorter one wins.
int applyRules(Recognition& r, const std::vector<Rule>& rules, std::string_view line) {
    for (const Rule& rule : rules) {
        bool fits = rule.whole ? line == rule.text : startsWithText(line, rule.text);
        if (!fits) continue;
        int code = rule.decide(r, line);
        if (code != kNoVerdict) return code;
    }
    return kNoVerdict;
}

// "  95/01/02    ..." followed by a "TO:" line: a mail the user sent.
bool isSentDateLine(std::string_view line) {
    // Columns 16 to 20 hold a pair such as "01/02", columns 21 to 24 are blanks, and at least one
    // more byte must follow.
    return spaceAt(line, 15) && digitAt(line, 16) && digitAt(line, 17) && byteAt(line, 18, '/') &&
           digitAt(line, 19) && digitAt(line, 20) && textAt(line, 21, "    ") && line.size() > 25;
}

int sentDateLine(Recognition& r) {
    char next[kRecognizerLineBytes];
    if (peekNextLine(r.doc, next) != 0) return kEndOfFile;
    return std::string_view(next).starts_with("TO:") ? 27 : 0;
}

// A forum's opening screen starts with one of the environment file's opening lines; the
// forum heading, appended later, takes the first one seen.
int noteOpeningLine(Recognition& r, std::string_view line) {
    if (r.state.openingLine.seen) return 0;
    for (const auto& row : r.tables.openingLines) {
        std::string_view text = fieldText(row);
        // Every line starts with an empty text, so blank table rows are skipped; otherwise the
        // first line to get here would be noted as the opening.
        if (!text.empty() && line.starts_with(text)) {
            r.state.openingLine = {true, r.loader.lineStart, r.loader.lineNo};
            break;
        }
    }
    return 0;
}

int singleByteHeading(Recognition& r, std::string_view line) {
    int code = applyRules(r, singleByteRules(), line);
    if (code != kNoVerdict) return code;
    // "HP>M" is not the prompt, so it goes on to the service lines and the opening texts like
    // other lines.
    if (!line.starts_with("HP>") || byteAt(line, 3, 'M')) {
        code = applyRules(r, serviceLineRules(), line);
        return code != kNoVerdict ? code : noteOpeningLine(r, line);
    }
    // A title noted by partyHeading is kept; the line above the prompt fills in when there is
    // none.
    if (r.state.partyTitle[0] == '\0') setField(r.state.partyTitle, fieldText(r.loader.prevLine));
    return 2;
}

}  // namespace

bool startsForumMenu(std::string_view line, std::string_view prevLine) {
    for (const Rule& rule : singleByteRules())
        if (rule.decide == forumMenu && startsWithText(line, rule.text))
            return !menuItemAbove(prevLine);
    return false;
}

const std::vector<std::string_view>& forumMenuTexts() {
    // The views point into the rules' own strings, which stay in place because that vector is
    // static and const.
    static const std::vector<std::string_view> texts = [] {
        std::vector<std::string_view> found;
        for (const Rule& rule : singleByteRules())
            if (rule.decide == forumMenu) found.push_back(rule.text);
        return found;
    }();
    return texts;
}

int recognizeHeading(Recognition& r, std::string_view text) {
    // checkForumMessage sets this after some headers; while it stands, no line counts as a heading
    // and no name or context is noted here.
    if (r.doc.skipToPrompt) return 0;
    std::string_view line(text);
    if (isSentDateLine(line)) return sentDateLine(r);
    if (!isDoubleByteAt(line, 0)) return singleByteHeading(r, line);
    int code = applyRules(r, doubleByteRules(), line);
    return code != kNoVerdict ? code : 0;
}

}  // namespace kelm

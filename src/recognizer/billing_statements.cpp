// Billing statements: one item per month statement or per month of day lines. The
// statement's own lines stay in the item's text; only the title is made here.

#include <string>

#include "recognizer/info_line_columns.h"
#include "recognizer/information_page_shapes.h"
#include "recognizer/look_ahead.h"
#include "recognizer/recognizer_text.h"
#include "recognizer/section_headings.h"
#include "text/encoding.h"

namespace kelm {

namespace {

constexpr int kBillingScreen = 12;
// Where a day statement's title holds its month.
constexpr std::size_t kDayTitleMonth = 20;

// Texts every line of an information page is compared with, converted once.
struct BillingTexts {
    std::string dayColumns = sjis(u8"ログイン日時   ログアウト日時          サー");
    std::string dayTotalColumns = sjis(u8"月日    回数  時間 (分)     ");
    std::string monthColumns = sjis(u8"年/月   回数  時間 (分)     基本料金");
    std::string monthDetails = sjis(u8"月のご利用明細です");
    std::string periodColumns = sjis(u8"利用年月                 |");
    std::string dayStatement = sjis(u8"の御利用状況は次のとおりです");
};

const BillingTexts& texts() {
    static const BillingTexts t;
    return t;
}

std::string monthTitle(std::u8string_view prefix, char y0, char y1, char m0, char m1) {
    std::string title = sjis(prefix);
    title += {y0, y1};
    title += sjis(u8"年");
    title += {m0, m1};
    title += sjis(u8"月分>");
    return endAtNul(std::move(title));
}

std::string dayTitle(std::string_view line) {
    std::string title = sjis(u8"%  課金日別情報　% <");
    title += {charAt(line, 0), charAt(line, 1)};
    title += sjis(u8"月分>");
    return endAtNul(std::move(title));
}

std::string periodTitle(std::string_view line) {
    std::string title = sjis(u8"##  課金月別情報　## <");
    title += fieldAt(line, 30, 38);
    title += ',';
    title += fieldAt(line, 48, 56);
    title += ',';
    title += fieldAt(line, 66, 74);
    title += sjis(u8"分>");
    return title;
}

int appendStatement(Recognition& r, int kind, std::string_view title) {
    if (ensureScreen(r, kBillingScreen) < 0) return -1;
    return appendEntry(r, kind, title);
}

// A statement headed by a column line: the month is on the line below, which the item
// takes with it.
template <typename MakeTitle>
int appendWithLineBelow(Recognition& r, int kind, MakeTitle makeTitle) {
    char below[kRecognizerLineBytes];
    if (peekNextLine(r.doc, below) == kEndOfFile) return kEndOfFile;
    if (appendStatement(r, kind, makeTitle(std::string_view(below))) < 0) return -1;
    return consumeNextLine(r, below) == kEndOfFile ? kEndOfFile : 1;
}

// Day lines of one month make one statement; a new month starts another.
int appendDayStatement(Recognition& r, std::string_view line) {
    const TitleNode* last = r.doc.lastNode;
    if (last && last->kind == kKindBillingByDay && last->title[kDayTitleMonth] == charAt(line, 0) &&
        last->title[kDayTitleMonth + 1] == charAt(line, 1))
        return 1;
    return appendStatement(r, kKindBillingByDay, dayTitle(line));
}

bool isDayLine(std::string_view line) {
    return digitAt(line, 0) && digitAt(line, 1) && byteAt(line, 2, '/') && spaceAt(line, 5) &&
           ((digitAt(line, 11) && spaceAt(line, 12)) || (digitAt(line, 13) && spaceAt(line, 14))) &&
           (digitAt(line, 77) || byteAt(line, 77, '-'));
}

bool isDayColumnsLine(const Recognition& r, std::string_view line) {
    if (!startsWithText(line, texts().dayColumns) && !startsWithText(line, texts().dayTotalColumns))
        return false;
    // Under this note the day lines that follow carry their month themselves.
    return !textAt(fieldText(r.loader.prevLine), 2, sjis(u8"月分は日毎の合計を表示します"));
}

}  // namespace

ShapeResult recognizeBillingStatement(Recognition& r, std::string_view line) {
    if (startsWithText(line, texts().monthColumns))
        return appendWithLineBelow(r, kKindBillingByMonth, [](std::string_view below) {
            return monthTitle(u8"##  課金月別情報　## <", charAt(below, 0), charAt(below, 1),
                              charAt(below, 3), charAt(below, 4));
        });
    if (textAt(line, 16, texts().monthDetails))
        return appendStatement(
            r, kKindBillingByMonth,
            monthTitle(u8"##  課金月別明細情報　## <", line[10], line[11], line[14], line[15]));
    if (startsWithText(line, texts().periodColumns))
        return appendStatement(r, kKindBillingByMonth, periodTitle(line));
    if (isDayColumnsLine(r, line)) return appendWithLineBelow(r, kKindBillingByDay, dayTitle);
    if (isDayLine(line) || textAt(line, 8, texts().dayStatement))
        return appendDayStatement(r, line);
    return std::nullopt;
}

}  // namespace kelm

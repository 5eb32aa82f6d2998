// One-line entries of boards, news and notice lists, the remittance system and the
// information service. Most of them end where the line below tells.

#include <string>

#include "recognizer/info_line_columns.h"
#include "recognizer/information_page_shapes.h"
#include "recognizer/item_parsers.h"
#include "recognizer/look_ahead.h"
#include "recognizer/section_headings.h"
#include "text/encoding.h"

namespace kelm {

namespace {

constexpr int kBoardScreen = 6;
constexpr int kForumBoardScreen = 25;
constexpr int kNewsScreen = 5;
constexpr int kNoticeScreen = 11;
constexpr int kNewsFlashScreen = 14;
constexpr int kForumNoticeScreen = 24;
constexpr int kClippingScreen = 158;
constexpr int kRemittanceScreen = 44;
constexpr int kInfoServiceScreen = 30;

bool insideForum(const Recognition& r) {
    return r.loader.mailForumContext == 1;
}

// The section for the screen must be in place first, since appendEntry puts the item under the
// current section.
int appendScreenEntry(Recognition& r, int screen, int kind, std::string_view line) {
    if (ensureScreen(r, screen) < 0) return -1;
    return appendEntry(r, kind, line);
}

// Reads the line so that the load loop does not meet it again; its text is dropped.
int consumeLineBelow(Recognition& r) {
    char below[kRecognizerLineBytes];
    return consumeNextLine(r, below) == kEndOfFile ? kEndOfFile : 1;
}

// Byte 2 is the last digit of the number in bytes 0 to 2, and the slash at 18 has to be followed
// by two digits.
bool fitsBoardEntry(std::string_view line) {
    return spaceAt(line, 3) && spaceAt(line, 5) && spaceAt(line, 15) && spaceAt(line, 28) &&
           digitAt(line, 2) && digitAt(line, 19) && digitAt(line, 20) && digitAt(line, 27) &&
           byteAt(line, 18, '/');
}

// A board entry whose title runs on to the next line.
bool continuesEntry(std::string_view below) {
    return below.size() > 1 && charAt(below, 2) != ' ' && !below.starts_with(sjis(u8"　"));
}

// The screen of a dated list line, 0 when the line is none.
int datedListScreen(const Recognition& r, std::string_view line) {
    // A line that fits here is settled even if it also has a colon at byte 14, so this test must
    // stay ahead of the news-flash test.
    if (byteAt(line, 8, '/') && byteAt(line, 11, '/') && spaceAt(line, 5) &&
        (digitAt(line, 3) || digitAt(line, 2)) && digitAt(line, 6) && digitAt(line, 7)) {
        // Byte 4 tells the lists apart: anything but a space there means news, a space means a
        // notice list.
        if (!spaceAt(line, 4)) return kNewsScreen;
        return insideForum(r) ? kForumNoticeScreen : kNoticeScreen;
    }
    if ((digitAt(line, 3) && byteAt(line, 8, '/') && byteAt(line, 14, ':')) ||
        (byteAt(line, 2, '/') && byteAt(line, 8, ':') && byteAt(line, 14, ':')))
        return kNewsFlashScreen;
    return 0;
}

}  // namespace

ShapeResult recognizeBoardEntry(Recognition& r, std::string_view line) {
    if (!fitsBoardEntry(line)) return std::nullopt;
    char below[kRecognizerLineBytes];
    // Peeking comes before any append, so meeting the end of the file leaves no section or entry
    // behind.
    if (peekNextLine(r.doc, below) == kEndOfFile) return kEndOfFile;
    // 0 rather than no value: the line did have the board layout, and no later shape may claim it.
    if (continuesEntry(below)) return 0;
    int screen = insideForum(r) ? kForumBoardScreen : kBoardScreen;
    // The screen number doubles as the kind of the entry.
    if (appendScreenEntry(r, screen, screen, line) < 0) return -1;
    setEntryMsgNo(r, parseNumber(line.substr(0, 3)));
    setEntrySenderId(r, tailAt(line, 6));
    return consumeLineBelow(r);
}

// Such an entry is followed by an empty line; a line with text below means the line was a
// list's heading or body rather than an entry.
ShapeResult recognizeDatedEntry(Recognition& r, std::string_view line) {
    int screen = datedListScreen(r, line);
    if (screen == 0) return std::nullopt;
    char below[kRecognizerLineBytes];
    if (peekNextLine(r.doc, below) == kEndOfFile) return kEndOfFile;
    // The line is consumed without making an entry. The peek has put the reader back, so the load
    // loop still gets the line below.
    if (below[0] != '\0') return 1;
    // The kind is fixed before the screen may change, so an entry in a clipping folder keeps the
    // news-flash kind while its section is the clipping one.
    int kind = screen;
    if (screen == kNewsFlashScreen && r.state.clipboardNo != 0) screen = kClippingScreen;
    if (appendScreenEntry(r, screen, kind, line) < 0) return -1;
    setEntrySenderId(r, tailAt(line, 6));
    // Only the first five bytes are looked at, so "  12 " gives 12 and the columns after them do
    // not matter.
    setEntryMsgNo(r, parseNumber(line));
    return consumeLineBelow(r);
}

ShapeResult recognizeRemittanceEntry(Recognition& r, std::string_view line) {
    // recognizeDatedEntry is tried earlier and also accepts a slash at 2 with a colon at 8, so a
    // line with a further colon at 14 never gets here. Unlike the other entries, this one does not
    // look at the line below.
    if (!digitAt(line, 3) || !byteAt(line, 2, '/') || !byteAt(line, 8, ':') || !spaceAt(line, 54) ||
        !byteAt(line, 59, '-'))
        return std::nullopt;
    return appendScreenEntry(r, kRemittanceScreen, kKindRemittanceEntry, line);
}

ShapeResult recognizeInfoServiceEntry(Recognition& r, std::string_view line) {
    if (!digitAt(line, 2) || !spaceAt(line, 3) || !spaceAt(line, 4) || !spaceAt(line, 5) ||
        line.size() <= 6 || line[6] == ' ')
        return std::nullopt;
    char below[kRecognizerLineBytes];
    if (peekNextLine(r.doc, below) == kEndOfFile) return kEndOfFile;
    std::string_view next(below);
    // Text in the third byte of the line below rules the entry out; a line of two bytes or fewer
    // counts as blank and is consumed with the entry.
    if (next.size() > 2 && next[2] != ' ') return 0;
    if (appendScreenEntry(r, kInfoServiceScreen, kKindInfoPage, line) < 0) return -1;
    return consumeLineBelow(r);
}

}  // namespace kelm

// Title lists cut into items: message title lists and searches, data-library title lists and
// the file finder.

#include "recognizer/info_line_columns.h"
#include "recognizer/information_page_shapes.h"
#include "recognizer/item_parsers.h"
#include "recognizer/section_headings.h"

namespace kelm {

namespace {

constexpr int kTitleListScreen = 19;
constexpr int kSearchScreen = 20;
constexpr int kLibraryScreen = 21;
constexpr int kFileFinderScreen = 46;

// Where the fields of a message title list line stand; some lists print them further right.
struct TitleListColumns {
    std::size_t msgNo;
    std::size_t senderId;
    std::size_t commentTo;
    std::size_t count;
};

constexpr TitleListColumns kPlainColumns = {0, 5, 26, 30};
// The fields do not all move equally: the number shifts by one byte, both ids by two and the count
// by four, so this cannot be derived from the plain columns with one offset.
constexpr TitleListColumns kShiftedColumns = {1, 7, 28, 34};

// s is the shift of the whole shape, 0 or 1. The message number must end at byte 3 + s, and the
// '/' and ':' stand at 16 and 22, or at 17 and 23 when shifted.
bool fitsTitleList(std::string_view line, std::size_t s) {
    return digitAt(line, 3 + s) && spaceAt(line, 4 + s) && digitAt(line, 14 + s) &&
           digitAt(line, 15 + s) && spaceAt(line, 13 + s) && spaceAt(line, 25 + s) &&
           byteAt(line, 16 + s, '/') && byteAt(line, 22 + s, ':');
}

int appendTitleListEntry(Recognition& r, std::string_view line, const TitleListColumns& c) {
    // The screen comes first so that a missing list heading is appended ahead of its entry. A
    // search screen is accepted as well and keeps its own heading.
    if (ensureOneOfScreens(r, kTitleListScreen, kSearchScreen) < 0) return -1;
    if (appendEntry(r, kKindMessageTitleEntry, line) < 0) return -1;
    // Taken only after appendEntry, since before it lastNode is still the heading or the previous
    // entry.
    TitleNode& node = *r.doc.lastNode;
    node.flags |= NodeFlag::TreeClassC;
    setEntrySenderId(r, tailAt(line, c.senderId));
    node.msgNo = parseNumber(tailAt(line, c.msgNo));
    node.count = static_cast<std::int16_t>(parseNumber(tailAt(line, c.count)));
    node.commentTo = parseNumber(tailAt(line, c.commentTo));
    return 1;
}

bool fitsLibraryTitleList(std::string_view line) {
    return digitAt(line, 3) && spaceAt(line, 4) && digitAt(line, 15) && digitAt(line, 16) &&
           spaceAt(line, 14) && spaceAt(line, 23) && byteAt(line, 17, '/') && byteAt(line, 20, '/');
}

// Unlike in a library list, the number reaches byte 4 instead of 3, and byte 37 must be 'B' or
// 'T'. The two date slashes stand at the same bytes in both.
bool fitsFileFinder(std::string_view line) {
    return digitAt(line, 4) && spaceAt(line, 5) && digitAt(line, 15) && digitAt(line, 16) &&
           spaceAt(line, 14) && (byteAt(line, 37, 'B') || byteAt(line, 37, 'T')) &&
           byteAt(line, 17, '/') && byteAt(line, 20, '/');
}

// Serves both kinds of file list, since the sender id starts at byte 6 and the number at the
// line's beginning in either.
int appendFileEntry(Recognition& r, int screen, int kind, std::string_view line) {
    if (ensureScreen(r, screen) < 0) return -1;
    if (appendEntry(r, kind, line) < 0) return -1;
    setEntrySenderId(r, tailAt(line, 6));
    setEntryMsgNo(r, parseNumber(line));
    return 1;
}

}  // namespace

// Message and library lists are cut into entries only when MesTitleMode is set; the file finder
// does not depend on it. An empty result means that no shape fits, which differs from the -1 of a
// failed append. A plain message line cannot pass for a library line: byte 16 must be '/' in the
// first and a digit in the second.
ShapeResult recognizeTitleListEntry(Recognition& r, std::string_view line) {
    if (r.settings.MesTitleMode) {
        if (fitsTitleList(line, 0)) return appendTitleListEntry(r, line, kPlainColumns);
        if (spaceAt(line, 0) && fitsTitleList(line, 1))
            return appendTitleListEntry(r, line, kShiftedColumns);
        if (fitsLibraryTitleList(line))
            return appendFileEntry(r, kLibraryScreen, kKindLibraryTitleEntry, line);
    }
    if (fitsFileFinder(line))
        return appendFileEntry(r, kFileFinderScreen, kKindFileFinderEntry, line);
    return std::nullopt;
}

}  // namespace kelm

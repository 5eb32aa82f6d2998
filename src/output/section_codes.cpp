/*
 * Cuts forum codes and builds room codes for the items under a heading. Lengths are counted in
 * characters, so that a cut never falls inside a double-byte one.
 */
#include "output/section_codes.h"

#include <vector>

#include "document/title_node.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// Where each character of text starts.
std::vector<std::size_t> characterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); i += isDoubleByteAt(text, i) ? 2 : 1)
        starts.push_back(i);
    return starts;
}

struct RoomMarks {
    char first = 0;
    char second = 0;
};

RoomMarks marksOf(std::int16_t kind) {
    switch (kind) {
        case kKindLibraryHeading:
            return {'#', '$'};
        case kKindRoomHeading:
        case kKindForumBoardHeading:
            return {'_', '~'};
        case kKindTitleListHeading:
        case kKindSearchHeading:
            return {'%', '&'};
        default:
            return {};
    }
}

}  // namespace

std::string shortForumCode(std::string_view code) {
    std::vector<std::size_t> starts = characterStarts(code);
    // From here on starts[4] and the last two entries exist and do not overlap the first four
    // characters.
    if (starts.size() < 7) return std::string(code);
    // "ABCDEFGH" gives "ABCD" and "GH"; starts[4] is the byte offset of the fifth character.
    return std::string(code.substr(0, starts[4])) +
           std::string(code.substr(starts[starts.size() - 2]));
}

std::string roomCode(std::int16_t headingKind, std::int32_t count) {
    RoomMarks marks = marksOf(headingKind);
    if (marks.first == 0) return {};
    // A board has no rooms of its own; it is filed after every room.
    std::int32_t n = headingKind == kKindForumBoardHeading ? 21 : count;
    if (n < 1) return {};
    if (n <= 9) return {marks.first, static_cast<char>('0' + n)};
    // Ten steps fit one mark: in a library 3 gives "#3", 10 "#A", 14 "$4" and 20 "$A". Everything
    // above 20 shares "B".
    if (n == 10) return {marks.first, 'A'};
    if (n <= 19) return {marks.second, static_cast<char>('0' + n - 10)};
    if (n == 20) return {marks.second, 'A'};
    return {marks.second, 'B'};
}

}  // namespace kelm

/*
 * Turns a party message's header line into an item. checkPartyMessage tests the line's shape, asks
 * for screen 2, appends a separator where the numbering jumps, then appends the message and fills
 * in the new last node. The number of the message it answers comes from the header or from up to
 * two lines below. The number kept in the state is what the next header is compared with.
 */
#include <string_view>

#include "document/append_node.h"
#include "recognizer/info_line_columns.h"
#include "recognizer/item_parsers.h"
#include "recognizer/look_ahead.h"
#include "recognizer/message_headers.h"
#include "recognizer/section_headings.h"

namespace kelm {

namespace {

bool isPartyHeader(std::string_view line) {
    // Matches a line such as "012  [05/": three digits, two spaces, a bracket, any two bytes, a
    // slash.
    return digitAt(line, 0) && digitAt(line, 1) && digitAt(line, 2) && textAt(line, 3, "  [") &&
           byteAt(line, 8, '/');
}

// A party message names the message it answers in its title or in its first lines; a later
// mention replaces an earlier one.
std::int32_t commentNumberBelow(LogDocument& doc, std::int32_t found) {
    LookAhead ahead(doc);
    char next[kRecognizerLineBytes];
    for (int n = 0; n < 2 && ahead.next(next) == 0; ++n) {
        // The second line down may already be the next message's header, and a number there would
        // belong to that message.
        if (n == 1 && isPartyHeader(next)) break;
        std::int32_t number = findCommentNumber(next);
        if (number != 0) found = number;
    }
    return found;
}

}  // namespace

int checkPartyMessage(Recognition& r, std::string_view text) {
    std::string_view line(text);
    if (!isPartyHeader(line) || r.state.guestMode == 3) return 0;
    // Taken before ensureScreen is called, so it tells whether the screen was already 2 when this
    // header arrived.
    bool inParty = r.doc.screen == 2;
    int rc = ensureScreen(r, 2);
    if (rc < 0) return rc;
    RecognizerState& s = r.state;
    std::int32_t msgNo = parseNumber(line);
    // After message 12, number 13 adds no separator, but 15 or a second 12 does.
    if (inParty && s.hasPrevMsgNo && msgNo != s.prevMsgNo + 1) {
        rc = appendItem(r.doc, r.loader, r.settings, kKindSeparator, itemTitle(kKindSeparator));
        if (rc < 0) return rc;
    }
    rc = appendItem(r.doc, r.loader, r.settings, kKindPartyMessage, line);
    if (rc < 0) return rc;
    TitleNode* node = r.doc.lastNode;
    storeId(node->senderId, sizeof node->senderId, parseId(tailAt(line, 23)));
    node->msgNo = msgNo;
    node->commentTo = findCommentNumber(tailAt(line, 37));
    // With bit 2 of SepaMode set, a number found in the header stands and the lines below are read
    // only when it has none.
    if ((r.settings.SepaMode & 2) == 0 || node->commentTo == 0)
        node->commentTo = commentNumberBelow(r.doc, node->commentTo);
    s.inMessages = 1;
    s.hasPrevMsgNo = true;
    s.prevMsgNo = msgNo;
    return 1;
}

}  // namespace kelm

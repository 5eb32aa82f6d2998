/*
 * Appends the item for a text the user sent, such as a party, room or mail post. The title is a
 * fixed prefix for the kind followed by the first line or lines of the text, cut to 80 bytes, and
 * the addressee is then looked for in that cut title. Mail makes sure of screen 3 first, so its
 * heading precedes the item. Code 36, the sent-mail list, is handled as mail with the list's date
 * added.
 */
#include <string>
#include <string_view>

#include "document/append_node.h"
#include "recognizer/info_line_columns.h"
#include "recognizer/item_parsers.h"
#include "recognizer/look_ahead.h"
#include "recognizer/message_headers.h"
#include "recognizer/recognizer_text.h"
#include "recognizer/section_headings.h"
#include "text/encoding.h"

namespace kelm {

namespace {

constexpr int kSentMailList = 36;
constexpr std::size_t kTitleBytes = 80;
constexpr std::size_t kAddresseeBytes = 7;

std::string titlePrefix(int code) {
    switch (code) {
        case kKindPartyPost:
            return sjis(u8"##　HP   発言　##  ");
        case kKindRoomPost:
            return sjis(u8"##　会議室発言　##  ");
        case kKindMailPost:
            return sjis(u8"##　MAIL 発言　##  ");
        default:
            return sjis(u8"##　発言　##  ");
    }
}

// The sending date and time as the sent-mail list prints them.
std::string listDate(std::string_view line) {
    return std::string(fieldAt(line, 47, 49)) + "/" + std::string(fieldAt(line, 53, 55)) + " " +
           std::string(fieldAt(line, 65, 70)) + "  ";
}

void takeAddressee(TitleNode* node, std::string_view title) {
    std::size_t to = findText(title, "TO:");
    // At least eight bytes must follow "TO:". In a title with "TO:" at 30, a length of 42 leaves
    // nine and is accepted, while 40 leaves seven and the sender stays unset.
    if (to == std::string_view::npos || title.size() - (to + 3) <= kAddresseeBytes) return;
    storeId(node->senderId, sizeof node->senderId, parseId(title.substr(to + 3)));
}

}  // namespace

int appendSentText(Recognition& r, int code, const char* text) {
    // Remembered now because the next line replaces the code by that of a mail post.
    bool fromList = code == kSentMailList;
    if (fromList) code = kKindMailPost;
    if (code == kKindMailPost) {
        int rc = ensureScreen(r, 3);
        if (rc < 0) return rc;
    }
    // The lines that name the text stay in its item: the load loop reads them again.
    char first[kRecognizerLineBytes] = {};
    char second[kRecognizerLineBytes] = {};
    if (fromList) {
        consumeNextLine(r, first);
        peekNextLine(r.doc, second);
    } else {
        LookAhead ahead(r.doc);
        ahead.next(first);
        if (code == kKindMailPost) ahead.next(second);
    }
    std::string title = titlePrefix(code) + first;
    if (code == kKindMailPost) title += "  " + (fromList ? listDate(text) : std::string()) + second;
    // The limit includes the prefix: the mail prefix takes 19 bytes and leaves 61. cut is a view
    // into title, which must stay unchanged until the addressee is taken.
    std::string_view cut = cutToBytes(title, kTitleBytes);
    int rc = appendItem(r.doc, r.loader, r.settings, code, cut);
    if (rc != 1) return rc;
    if (fromList) ++r.loader.linesSinceNode;
    takeAddressee(r.doc.lastNode, cut);
    return rc;
}

}  // namespace kelm

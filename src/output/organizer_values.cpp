/*
 * Sorts what a title node and its heading say into the values that file names are built from. The
 * item gives its sender and number. The heading's ID always goes into sectionId, and its kind
 * decides whether the same ID also counts as a forum's, a person's or a home page's.
 */
#include "output/organizer_values.h"

#include <cstdio>
#include <string_view>

#include "document/title_node.h"
#include "output/section_codes.h"

namespace kelm {

namespace {

// Kinds from 200 up are the headings scripts define.
constexpr std::int16_t kFirstScriptKind = 200;

bool isForumKind(std::int16_t kind) {
    return kind == kKindForumHeading || kind == kKindPatioHeading ||
           (kind >= kKindLibraryHeading && kind <= kKindRoomListHeading) ||
           kind >= kFirstScriptKind;
}

// Script kinds pass this test and isForumKind alike, so such a heading puts its ID into both
// forumId and personId.
bool isPersonKind(std::int16_t kind) {
    return kind == kKindMailHeading || kind == kKindBillingHeading || kind == kKindOpeningHeading ||
           kind >= kFirstScriptKind;
}

std::string number(const char* format, long value) {
    char digits[24];
    std::snprintf(digits, sizeof digits, format, value);
    return digits;
}

}  // namespace

void takeOrganizerValues(const TitleNode& node, OrganizerValues& values) {
    values.senderId = senderIdOf(node);
    // Message 42 becomes "00042"; a number of six digits stays whole.
    values.paddedNo = number("%05ld", node.msgNo);
    if (node.parent == nullptr) return;
    const TitleNode& heading = *node.parent;
    const std::string id(senderIdOf(heading));
    values.sectionId = id;
    values.shortCode = shortForumCode(id);
    values.roomCode = roomCode(heading.kind, heading.count);
    if (isForumKind(heading.kind)) {
        values.forumId = id;
        values.roomNo = number("%ld", heading.count);
        values.roomNo2 = number("%02ld", heading.count);
    }
    if (heading.kind == kKindPartyHeading) values.homePageId = id;
    if (isPersonKind(heading.kind)) values.personId = id;
}

}  // namespace kelm

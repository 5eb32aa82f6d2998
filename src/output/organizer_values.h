#pragma once
// The values log organizing names its files by: the item's own sender and number, and what
// its heading says about the forum, room, home page or person it belongs to.

#include <string>

namespace kelm {

struct TitleNode;

struct OrganizerValues {
    std::string senderId;    // the item's own
    std::string paddedNo;    // the message number with five digits
    std::string sectionId;   // the heading's ID, for any heading
    std::string forumId;     // the heading's ID when it is a forum's
    std::string homePageId;  // … a home page's
    std::string personId;    // … a person's
    std::string roomNo;      // the heading's room number
    std::string roomNo2;     // the same with two digits
    std::string shortCode;   // the forum code cut to six characters
    std::string roomCode;    // "_5", "~2" …
};

// Takes over what applies to node; a value whose source does not apply keeps what it had.
void takeOrganizerValues(const TitleNode& node, OrganizerValues& values);

}  // namespace kelm

#pragma once
// The values an output takes from the item it writes: cut from fixed columns of the item's
// first text lines by its kind, and from its node and its section heading. The template codes
// insert them.

#include <cstddef>

namespace kelm {

class ItemText;
struct TitleNode;

// Texts are CP932, NUL-terminated; each field is one byte longer than its limit.
struct OutputFields {
    char sectionTitle[161] = {};  // $O, $t
    char subject[161] = {};       // $s, $r, $R
    char senderId[46] = {};       // $i
    char ownerId[9] = {};         // $I: the home page's owner
    char roomNo[4] = {};          // $n
    char roomNo2[4] = {};         // $N: two digits
    char msgNo[6] = {};           // $c
    char paddedMsgNo[6] = {};     // $C
    char forumCode[9] = {};       // $F: forum or section code
    char handle[41] = {};         // $h
    char commentTo[6] = {};       // $p
    char headerDate[9] = {};      // $d
    char headerTime[6] = {};      // $j
    char shortForumCode[9] = {};  // $A
    char roomCode[8] = {};        // $B
};

// Sets every field from node, its parent and the first five lines of text, which holds the
// node's text just read. The section title is the node's own title; copy, cut and print then
// put the parent's there.
void prepareOutputFields(const TitleNode& node, const ItemText& text, OutputFields& fields);

}  // namespace kelm

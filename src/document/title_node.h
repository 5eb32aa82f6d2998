#pragma once
// One entry of a document's title list. A node never holds the item's text, only where the
// text lies in the log file; the text is read back on demand (item_text.h).

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kelm {

struct TitleNode {
    TitleNode* next;
    TitleNode* prev;
    std::int16_t kind;
    std::uint16_t flags;
    std::int32_t seqNo;      // 0 for Unnumbered nodes
    TitleNode* parent;       // the heading the arrangement gathers the item under
    TitleNode* section;      // the heading at creation; parent is restored from it
    std::int16_t fileIndex;  // 1-based file of the document
    std::int32_t startOffset;
    std::int32_t endOffset;  // the next node's startOffset, 0 while there is none
    std::int32_t startLine;
    std::int16_t depth;
    char senderId[8];  // NUL-padded, not terminated when 8 long
    std::int16_t count;
    std::int32_t msgNo;
    std::int32_t commentTo;
    char title[161];
    char savedTitle[81];
};

// The sender ID as text, without its padding (at most 8 bytes).
inline std::string_view senderIdOf(const TitleNode& node) {
    return {node.senderId, strnlen(node.senderId, sizeof node.senderId)};
}

namespace NodeFlag {
inline constexpr std::uint16_t Arranged = 0x0001;
inline constexpr std::uint16_t WideNumber = 0x0004;
inline constexpr std::uint16_t Read = 0x0010;
inline constexpr std::uint16_t Tagged = 0x0020;
inline constexpr std::uint16_t Deleted = 0x0040;
inline constexpr std::uint16_t Selected = 0x0080;
inline constexpr std::uint16_t TreeClassA = 0x0100;
inline constexpr std::uint16_t TreeClassB = 0x0200;
inline constexpr std::uint16_t TreeClassC = 0x0400;
inline constexpr std::uint16_t Unnumbered = 0x0800;
}  // namespace NodeFlag

// The marks that the unread memory keeps between sessions.
inline constexpr std::uint16_t kPersistentFlags = 0x0F34;
// The marks among them that the person sets; a scan makes the others.
inline constexpr std::uint16_t kPersonMarks = NodeFlag::Read | NodeFlag::Tagged;

// Items.
inline constexpr std::int16_t kKindPartyMessage = 2;
inline constexpr std::int16_t kKindMailEntry = 3;
inline constexpr std::int16_t kKindForumMessage = 4;
inline constexpr std::int16_t kKindNewsEntry = 5;
inline constexpr std::int16_t kKindBoardEntry = 6;
inline constexpr std::int16_t kKindNoticeEntry = 11;
inline constexpr std::int16_t kKindNewsFlashEntry = 14;
inline constexpr std::int16_t kKindPartyPost = 16;
inline constexpr std::int16_t kKindRoomPost = 17;
inline constexpr std::int16_t kKindPartyGuestInfo = 18;
inline constexpr std::int16_t kKindLibraryEntry = 22;
inline constexpr std::int16_t kKindForumNoticeEntry = 24;
inline constexpr std::int16_t kKindForumBoardEntry = 25;
inline constexpr std::int16_t kKindMailPost = 27;  // also an absence notice in a mail list
inline constexpr std::int16_t kKindOtherPost = 28;
inline constexpr std::int16_t kKindMemberProfile = 29;
inline constexpr std::int16_t kKindInfoPage = 30;
inline constexpr std::int16_t kKindWeather = 31;
inline constexpr std::int16_t kKindReceivedList = 32;
inline constexpr std::int16_t kKindSentBook = 33;
inline constexpr std::int16_t kKindReceivedBook = 34;
inline constexpr std::int16_t kKindGuestInfo = 38;
inline constexpr std::int16_t kKindForumOpening = 39;
inline constexpr std::int16_t kKindBillingByMonth = 40;
inline constexpr std::int16_t kKindBillingByDay = 41;
inline constexpr std::int16_t kKindMessageTitleEntry = 42;
inline constexpr std::int16_t kKindLibraryTitleEntry = 43;
inline constexpr std::int16_t kKindRemittanceEntry = 44;
inline constexpr std::int16_t kKindRegistryEntry = 45;
inline constexpr std::int16_t kKindFileFinderEntry = 46;
inline constexpr std::int16_t kKindDiscarded = 127;

// Section headings.
inline constexpr std::int16_t kKindFirstHeading = 128;
inline constexpr std::int16_t kKindPartyHeading = 128;
inline constexpr std::int16_t kKindMailHeading = 129;
inline constexpr std::int16_t kKindForumHeading = 130;
inline constexpr std::int16_t kKindNewsHeading = 131;
inline constexpr std::int16_t kKindBoardHeading = 132;
inline constexpr std::int16_t kKindChatHeading = 133;
inline constexpr std::int16_t kKindNoticeHeading = 134;
inline constexpr std::int16_t kKindBillingHeading = 135;
inline constexpr std::int16_t kKindLogOffHeading = 136;
inline constexpr std::int16_t kKindNewsFlashHeading = 137;
inline constexpr std::int16_t kKindLibraryHeading = 138;
inline constexpr std::int16_t kKindRoomHeading = 139;
inline constexpr std::int16_t kKindTitleListHeading = 140;
inline constexpr std::int16_t kKindSearchHeading = 141;
inline constexpr std::int16_t kKindConferenceHeading = 142;
inline constexpr std::int16_t kKindForumNoticeHeading = 143;
inline constexpr std::int16_t kKindForumBoardHeading = 144;
inline constexpr std::int16_t kKindLibraryListHeading = 145;
inline constexpr std::int16_t kKindRoomListHeading = 146;
inline constexpr std::int16_t kKindMemberInfoHeading = 147;
inline constexpr std::int16_t kKindInfoServiceHeading = 148;
inline constexpr std::int16_t kKindPartyTitleList = 152;
inline constexpr std::int16_t kKindOpeningHeading = 153;
inline constexpr std::int16_t kKindTopMenuHeading = 154;
inline constexpr std::int16_t kKindMemberForumsHeading = 155;
inline constexpr std::int16_t kKindForumOptionsHeading = 156;
inline constexpr std::int16_t kKindPatioHeading = 157;
inline constexpr std::int16_t kKindClippingHeading = 158;
inline constexpr std::int16_t kKindCentreMailHeading = 159;
inline constexpr std::int16_t kKindSysopMailHeading = 160;
inline constexpr std::int16_t kKindRemittanceHeading = 161;
inline constexpr std::int16_t kKindFileFinderHeading = 162;
inline constexpr std::int16_t kKindOther = 253;
inline constexpr std::int16_t kKindSeparator = 254;
inline constexpr std::int16_t kKindEnd = 255;

constexpr bool isHeading(int kind) {
    return kind >= kKindFirstHeading && kind != kKindSeparator;
}

}  // namespace kelm

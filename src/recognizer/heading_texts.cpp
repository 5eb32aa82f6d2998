/*
 * Makes the titles of headings and of items with a fixed title, in CP932. headingText puts the
 * forum, room, party or patio names held in r.state into the pattern of the kind and hands kinds
 * with a constant text to fixedHeading; itemTitle answers from constants alone. The names are read
 * at the moment of the call, so they must be noted before a heading is made. Some patterns are
 * also matched by the heading rules, which take names from fixed columns, so a change of wording
 * here has to be made there too.
 */
#include <string>
#include <string_view>

#include "document/title_node.h"
#include "recognizer/recognizer_text.h"
#include "recognizer/section_headings.h"
#include "text/encoding.h"

namespace kelm {

namespace {

std::string_view orDefault(std::string_view name, std::string_view fallback) {
    return name.empty() ? fallback : name;
}

std::string_view entryOf(const char (&table)[kRooms][81], int roomNo) {
    // Room 0, which a forgotten forum leaves behind, and numbers above kRooms give an empty name
    // instead of reading outside the table; room 1 is row 0.
    if (roomNo < 1 || roomNo > kRooms) return {};
    return fieldText(table[roomNo - 1]);
}

// "- forum  <middle>" and "# forum  <middle>": headings named after the forum.
std::string forumLine(const RecognizerState& s, char lead, std::u8string_view middle) {
    // With lead '-', forum "FABC" and middle "LIB(" this gives "- FABC  LIB(", the parenthesis
    // left open for the caller to add the number. forumRenamed looks for "- " and so passes over
    // the '#' lines.
    return std::string(1, lead) + " " + std::string(fieldText(s.forumName)) + "  " + sjis(middle);
}

std::string fixedHeading(int kind) {
    switch (kind) {
        case kKindMailHeading:
            return sjis(u8"<<　電子メール　>>  ");
        case kKindNewsHeading:
            return sjis(u8"<<　ニュース　>>");
        case kKindBoardHeading:
            return sjis(u8"<<　掲示板　>>");
        case kKindChatHeading:
            return sjis(u8"<<　ＣＢ　>>");
        case kKindNoticeHeading:
            return sjis(u8"<<　お知らせ　>>");
        case kKindBillingHeading:
            return sjis(u8"<<　課金情報　>>  ");
        case kKindLogOffHeading:
            return sjis(u8"<<　ログオフ　>>  ");
        case kKindNewsFlashHeading:
            return sjis(u8"<<　ニュース速報　>>");
        case kKindMemberInfoHeading:
            return sjis(u8"<<　会員情報　>>");
        case kKindInfoServiceHeading:
            return sjis(u8"<<　情報サービス　>>");
        case kKindTopMenuHeading:
            return sjis(u8"<<　トップメニュー　>>");
        case kKindMemberForumsHeading:
            return sjis(u8"＜入会フォーラム一覧＞");
        case kKindCentreMailHeading:
            return sjis(u8"<< センター宛メール >>");
        case kKindSysopMailHeading:
            return sjis(u8"＜SYSOP 宛メール＞");
        case kKindRemittanceHeading:
            return sjis(u8"<<　送金システム　>>");
        case kKindFileFinderHeading:
            return sjis(u8"<<　ファイルファインダー　>>");
        default:
            // A kind without a text of its own ends up here, including one that was left out of
            // headingText by mistake.
            return sjis(u8"<<　その他　>>");
    }
}

}  // namespace

std::string headingText(const Recognition& r, int kind) {
    const RecognizerState& s = r.state;
    std::string room = twoColumns(s.roomNo);
    switch (kind) {
        case kKindPartyHeading:
            // partyHeading splits owner from title at this colon when such a line is read, so it
            // has to stay even if the title is empty. "HP" fills in for an unknown owner.
            return sjis(u8" ☆ ＨＰ ") + std::string(orDefault(fieldText(s.partyName), "HP")) + ":" +
                   std::string(fieldText(s.partyTitle));
        case kKindForumHeading:
            // The cut to 80 bytes falls on a character boundary, so no half of a double-byte
            // character is left at the end.
            return std::string(cutToBytes(fieldText(s.forumTitle), 80));
        case kKindLibraryHeading:
            // Libraries and rooms share roomNo but have separate name tables.
            return forumLine(s, '-', u8"LIB(") + room +
                   "):" + std::string(entryOf(s.libraryNames, s.roomNo));
        case kKindRoomHeading:
            return forumLine(s, '-', u8"MES(") + room +
                   "):" + std::string(entryOf(s.roomNames, s.roomNo));
        case kKindTitleListHeading:
            return forumLine(s, '-', u8"MES(") + room + sjis(u8") < タイトル一覧 >");
        case kKindSearchHeading:
            return forumLine(s, '-', u8"MES(") + room + sjis(u8") < 発言検索 >");
        case kKindConferenceHeading:
            return forumLine(s, '-', u8"RTC:リアルタイム会議");
        case kKindForumNoticeHeading:
            return forumLine(s, '-', u8"NEWS:お知らせ");
        case kKindForumBoardHeading:
            return forumLine(s, '-', u8"BBS:掲示版");
        case kKindLibraryListHeading:
            return forumLine(s, '#', u8"LIB < ﾃﾞｰﾀﾗｲﾌﾞﾗﾘ >");
        case kKindRoomListHeading:
            return forumLine(s, '#', u8"MES < 会議室 >");
        case kKindForumOptionsHeading:
            return forumLine(s, '-', u8"OPT:オプション設定");
        case kKindOpeningHeading:
            return sjis(u8"<<　オープニング　メッセージ　>>  ") +
                   std::string(fieldText(r.loader.senderId));
        case kKindPatioHeading:
            // The text before the name is 14 bytes long, which is the column where patioHeading
            // starts reading.
            return sjis(u8" ☆ パティオ :") +
                   std::string(orDefault(fieldText(s.patioName), "PATIO"));
        case kKindClippingHeading:
            return std::string(fieldText(s.clippingHeading));
        default:
            return fixedHeading(kind);
    }
}

const std::string& itemTitle(int kind) {
    switch (kind) {
        case kKindPartyGuestInfo:
        case kKindGuestInfo:
            return sjis(u8"##　ゲスト情報　##");
        case kKindPartyTitleList:
            return sjis(u8"＜タイトル一覧＞");
        case kKindWeather:
            return sjis(u8"<<　天気予報　>>");
        case kKindReceivedList:
            return sjis(u8"## 受信一覧 ##");
        case kKindSentBook:
            return sjis(u8"## 送信簿 ##");
        case kKindReceivedBook:
            return sjis(u8"## 受信簿 ##");
        case kKindSeparator:
            return sjis(
                u8"　－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－　");
        default: {
            // The function returns a reference, so the empty text must outlive the call; a plain
            // local would not.
            static const std::string none;
            return none;
        }
    }
}

}  // namespace kelm

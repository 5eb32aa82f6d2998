#pragma once
// The tables of the active environment file (*.CFG): post templates, copy and cut texts, user
// commands, organize names, name maps, the cut table, forum opening lines, highlighted words and
// the comment-tree glyphs. The shell fills them; output, the document reader, the recognizer
// and the views only read them. Texts are CP932, each field one byte longer than its limit so
// that a text of full length is still terminated.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/item_text.h"
#include "text/encoding.h"

namespace kelm {

inline constexpr int kPostKinds = 4;  // 発言１, 発言２, 発言３, 新発言
inline constexpr int kNewPostKind = 3;
inline constexpr int kPostEntries = 15;
inline constexpr std::size_t kPostTemplateBytes = 256;  // header and footer
inline constexpr std::size_t kPostMessageBytes = 20;
inline constexpr std::size_t kPostFileNameBytes = 128;

inline constexpr int kPostTypeNames = 18;  // three built-in types and 15 from the menu section
inline constexpr int kBuiltInPostTypes = 3;
inline constexpr std::size_t kPostTypeNameBytes = 24;

inline constexpr std::size_t kSettingTextBytes =
    128;  // copy texts, title output, separator, handles
inline constexpr int kUserCommands = 15;
inline constexpr std::size_t kUserCommandBytes = 80;

inline constexpr int kCutRows = 50;
inline constexpr std::size_t kTableLineBytes = 80;  // cut rows and forum opening lines
inline constexpr int kForumLines = 10;

inline constexpr int kHighlightWords = 100;
inline constexpr std::size_t kHighlightWordBytes = 20;

inline constexpr int kOrganizeSlots = 256;
inline constexpr std::size_t kOrganizeNameBytes = 80;

inline constexpr int kNamePairs = 50;
inline constexpr std::size_t kNameBytes = 8;

inline constexpr int kTreeGlyphs = 4;  // branch, last branch, vertical line, depth limit

// One entry of a post kind. The four texts of an entry share its number: an item kind for the
// first three post kinds, any non-zero number for 新発言 (whose entries are chosen by position).
struct PostTemplate {
    std::int16_t number = 0;  // 1-255; 0 = no entry
    char header[kPostTemplateBytes + 1] = {};
    char footer[kPostTemplateBytes + 1] = {};
    char message[kPostMessageBytes + 1] = {};
    char fileName[kPostFileNameBytes + 1] = {};
};

using PostTemplateSet = std::array<PostTemplate, kPostEntries>;

struct CopyTexts {
    char command[kSettingTextBytes + 1] = {};  // run after copying or cutting
    char header[kSettingTextBytes + 1] = {};
    char footer[kSettingTextBytes + 1] = {};
};

struct HighlightWord {
    std::uint8_t color = 0;  // 0-15
    char word[kHighlightWordBytes + 1] = {};
};

// Slot n of an organize table serves items of kind n; slot 0 serves the kinds without a slot.
struct OrganizeSlot {
    bool defined = false;
    char fileName[kOrganizeNameBytes + 1] = {};
};

using OrganizeTable = std::array<OrganizeSlot, kOrganizeSlots>;

struct NamePair {
    char key[kNameBytes + 1] = {};
    char value[kNameBytes + 1] = {};
};

// Pairs in file order; the first empty key ends the map.
struct NameMap {
    std::array<NamePair, kNamePairs> pairs;

    // The value of the first pair whose key equals key exactly; nullptr when there is none.
    const char* valueOf(std::string_view key) const {
        for (const NamePair& p : pairs) {
            if (p.key[0] == '\0') return nullptr;
            if (key == p.key) return p.value;
        }
        return nullptr;
    }
};

inline std::array<std::string, kTreeGlyphs> builtInTreeGlyphs() {
    return {sjis(u8"┣"), sjis(u8"┗"), sjis(u8"┃"), sjis(u8"╋")};
}

struct EnvironmentTables {
    std::array<PostTemplateSet, kPostKinds> posts;
    char postTypeNames[kPostTypeNames][kPostTypeNameBytes + 1] = {};  // an empty name ends the list

    CopyTexts copy;
    char userCommands[kUserCommands][kUserCommandBytes + 1] = {};  // commands 1-9, A-F
    CutTable cutTable;  // rows hold at most kTableLineBytes bytes
    char titleOutput[kSettingTextBytes + 1] = {};
    char printSeparator[kSettingTextBytes + 1] = {};
    char handleList[kSettingTextBytes + 1] = {};  // honorific, then the endings that need none

    // Each row is a whole line of the file, its leading digit included, laid out as the
    // recognizer's own table so that it can be copied as it is.
    char forumLines[kForumLines][kTableLineBytes + 1] = {};

    int highlightMode = 0;  // bit 0 title screen, bit 1 content screen
    int highlightCount = 0;
    std::array<HighlightWord, kHighlightWords> highlightWords;

    OrganizeTable coarseOrganize;    // 大分類
    OrganizeTable detailedOrganize;  // 詳細分類

    NameMap forumFiles;
    char defaultForumFile[kNameBytes + 1] = {};  // used for unlisted forums when set
    NameMap hpPaths;
    NameMap patioPaths;

    // Not cleared by a load: they change only when a loaded file gives a usable value.
    std::array<std::string, kTreeGlyphs> treeGlyphs = builtInTreeGlyphs();
    // The log-organizing output directory: LogoutDir until an environment file names one.
    std::string logOutputDir;
    // Raised by every load, so that what posts remember per entry is forgotten with it.
    std::uint32_t loads = 0;
};

}  // namespace kelm

/*
 * Loads an environment file into the program's tables: the tables are emptied, the file is read
 * whole, its version line is checked, and its sections are then taken one after another. The main
 * loop, which looks for section headers, and the section readers, which pull their own body lines,
 * share one cursor over the lines. A line that makes a section reader stop is already used up and
 * is not looked at again as a header, so a section shorter than its limit needs a closing line of
 * its own. Emptying comes first because some readers append to what the tables hold.
 */
#include "shell/environment_loader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "shell/environment_lines.h"
#include "shell/environment_sections.h"
#include "shell/messages.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// How much of a line each part of the file looks at.
constexpr std::size_t kHeaderLineBytes = 255;
constexpr std::size_t kNumberedLineBytes = 299;
constexpr std::size_t kThreeDigitLineBytes = 255;
constexpr std::size_t kPairLineBytes = 80;
constexpr std::size_t kWordLineBytes = 80;
constexpr std::size_t kWholeLineBytes = kTableLineBytes;

constexpr int kMaxEntryNumber = 255;
constexpr int kCopyLines = 3;
constexpr std::size_t kDefaultNameOffset = 5;  // "@@@@" and its separator

constexpr std::u8string_view kBuiltInPostTypeNames[kBuiltInPostTypes] = {
    u8"発言１(ﾀｲﾄﾙ毎)", u8"発言２(ﾀｲﾄﾙ毎)", u8"発言３(ﾀｲﾄﾙ毎)"};

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool startsWithDigit(std::string_view line) {
    return !line.empty() && isAsciiDigit(line[0]);
}

// Empty, but still pointing into line, when there is no "=".
std::string_view afterEquals(std::string_view line) {
    std::size_t eq = findChar(line, '=');
    return line.substr(eq == std::string_view::npos ? line.size() : eq + 1);
}

// A mode given by the first character of a header value: its digit, else 0.
int modeDigit(std::string_view value) {
    // Only the first character counts: "2" and "25" both give 2, while an empty value or a letter
    // gives 0.
    return startsWithDigit(value) ? value[0] - '0' : 0;
}

// One hexadecimal digit in upper case: '7' is 7 and 'C' is 12. Lower-case letters are refused.
std::optional<int> colorIndex(char c) {
    if (isAsciiDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// True when a character of text starts at byte pos.
bool characterStartsAt(std::string_view text, std::size_t pos) {
    // A trail byte cannot be told from its value alone, so the walk starts at the front. With a
    // single-byte character followed by a double-byte one, i goes 0, 1, 3, passes pos 2 and the
    // result is false. pos must not exceed the text's size.
    std::size_t i = 0;
    while (i < pos) i += isDoubleByteAt(text, i) ? 2 : 1;
    return i == pos;
}

// N is deduced from the array, so the bound always matches the field. A char* does not fit this
// template, which is why readCopyTexts passes its bound itself.
template <std::size_t N>
void copyText(char (&field)[N], std::string_view text) {
    copyBounded(field, N, text);
}

template <std::size_t N>
void clearText(char (&field)[N]) {
    std::memset(field, 0, N);
}

enum class PostField { Header, Footer, Message, FileName };

// kind is the index into EnvironmentTables::posts, and field selects which of the four texts of an
// entry the section fills.
struct PostSection {
    EnvironmentSection section;
    int kind;
    PostField field;
};

constexpr PostSection kPostSections[] = {
    {EnvironmentSection::Post1Header, 0, PostField::Header},
    {EnvironmentSection::Post1Footer, 0, PostField::Footer},
    {EnvironmentSection::Post1Message, 0, PostField::Message},
    {EnvironmentSection::Post1FileName, 0, PostField::FileName},
    {EnvironmentSection::Post2Header, 1, PostField::Header},
    {EnvironmentSection::Post2Footer, 1, PostField::Footer},
    {EnvironmentSection::Post2Message, 1, PostField::Message},
    {EnvironmentSection::Post2FileName, 1, PostField::FileName},
    {EnvironmentSection::Post3Header, 2, PostField::Header},
    {EnvironmentSection::Post3Footer, 2, PostField::Footer},
    {EnvironmentSection::Post3Message, 2, PostField::Message},
    {EnvironmentSection::Post3FileName, 2, PostField::FileName},
    {EnvironmentSection::NewPostHeader, kNewPostKind, PostField::Header},
    {EnvironmentSection::NewPostFooter, kNewPostKind, PostField::Footer},
    {EnvironmentSection::NewPostMessage, kNewPostKind, PostField::Message},
    {EnvironmentSection::NewPostFileName, kNewPostKind, PostField::FileName},
};

// Serves a single read. The lines are views into the bytes given to the constructor, so those
// bytes must stay alive and unchanged until read() returns.
class EnvironmentReader {
public:
    EnvironmentReader(std::string_view bytes, EnvironmentTables& tables)
        : m_lines(splitTextLines(bytes)), m_tables(tables) {}

    // The version is checked before anything is stored, so a return of 2 leaves the tables as they
    // were passed in.
    int read() {
        if (m_lines.empty()) return 0;
        std::string_view version = versionOf(m_lines[0]);
        if (version != kCurrentEnvironmentVersion && version != kPreviousEnvironmentVersion) return 2;
        m_next = 1;
        // The string lives through the whole loop body, so the value handed to readSection stays
        // valid while the section's reader fetches further lines. Lines that match no section,
        // such as a left-over END, are passed over.
        while (std::optional<std::string> line = next(kHeaderLineBytes)) {
            if (std::optional<EnvironmentSection> section = sectionOf(*line))
                readSection(*section, afterEquals(*line));
        }
        return 0;
    }

private:
    // The next line that is not a comment, cleaned and cut to at most limit bytes.
    std::optional<std::string> next(std::size_t limit) {
        while (m_next < m_lines.size()) {
            std::string_view raw = m_lines[m_next++];
            // The test is made on the raw line, before cleaning, so only a ';' in the very first
            // byte marks a comment. An empty line is returned as an empty string; nullopt means
            // the end of the text.
            if (raw.starts_with(';')) continue;
            std::string line(raw);
            cleanLine(line);
            line.resize(cutToBytes(line, limit).size());
            return line;
        }
        return std::nullopt;
    }

    void readSection(EnvironmentSection section, std::string_view value) {
        using S = EnvironmentSection;
        // The post sections differ only in kind and field, so the table handles them all and the
        // switch below never sees them.
        for (const PostSection& p : kPostSections)
            if (p.section == section) return readPostTexts(m_tables.posts[p.kind], p.field);
        EnvironmentTables& t = m_tables;
        switch (section) {
            case S::CoarseOrganize:
                return readOrganize(t.coarseOrganize);
            case S::DetailedOrganize:
                return readOrganize(t.detailedOrganize);
            case S::Copy:
                return readCopyTexts();
            case S::UserCommands:
                return readUserCommands();
            case S::Cut:
                // The mode comes from the header line itself and is set even when no rows follow.
                t.cutTable.mode = modeDigit(value);
                return readCutRows();
            case S::TitleOutput:
                return copyText(t.titleOutput, value);
            case S::PrintSeparator:
                return copyText(t.printSeparator, value);
            case S::ForumLines:
                return readForumLines();
            case S::ForumFiles:
                return readPairs(t.forumFiles, true);
            case S::LogOutputDir:
                // An empty value keeps the directory already held, which clearEnvironmentTables
                // does not reset either.
                if (!value.empty()) t.logOutputDir = value;
                return;
            case S::HpPaths:
                return readPairs(t.hpPaths, false);
            case S::Highlight:
                t.highlightMode = modeDigit(value);
                return readWords();
            case S::NewPostMenu:
                return readMenuNames();
            case S::Handle:
                return copyText(t.handleList, value);
            case S::PatioPaths:
                return readPairs(t.patioPaths, false);
            case S::TreeGlyphs:
                return readTreeGlyphs(value);
            default:  // the post sections above, and ﾛｸﾞ, which has no use any more
                return;
        }
    }

    // Numbered entries fill positions 0-14 in file order; each sets the number shared by the
    // four texts of its position.
    template <class Store>
    void readNumbered(Store store) {
        // After the last position the loop ends without fetching another line, so a closing line
        // is then left to the main loop, which ignores it.
        for (int pos = 0; pos < kPostEntries; ++pos) {
            std::optional<std::string> line = next(kNumberedLineBytes);
            if (!line) return;
            int number = 0;
            std::size_t digits = 0;
            while (digits < 3 && digits < line->size() && isAsciiDigit((*line)[digits]))
                number = number * 10 + ((*line)[digits++] - '0');
            // At most three digits are taken: "012=" is 12, and "1234=" is 123 with the 4 ignored.
            // A line without a leading digit, a zero or a number from 256 to 999 ends the section.
            if (digits == 0 || number == 0 || number > kMaxEntryNumber) return;
            store(pos, static_cast<std::int16_t>(number), afterEquals(*line));
        }
    }

    // The position, not the number, ties together the texts of one entry. If the header section
    // lists 5 then 7, the footer section must list them in the same order; otherwise texts are
    // paired wrongly and the number read last stands.
    void readPostTexts(PostTemplateSet& set, PostField field) {
        readNumbered([&](int pos, std::int16_t number, std::string_view text) {
            PostTemplate& entry = set[pos];
            entry.number = number;
            switch (field) {
                case PostField::Header:
                    return copyText(entry.header, text);
                case PostField::Footer:
                    return copyText(entry.footer, text);
                case PostField::Message:
                    return copyText(entry.message, text);
                case PostField::FileName:
                    return copyText(entry.fileName, text);
            }
        });
    }

    // The names go behind the built-in ones, so position 0 lands at index kBuiltInPostTypes. The
    // number goes into the same set that the new-post text sections fill, position by position.
    void readMenuNames() {
        PostTemplateSet& set = m_tables.posts[kNewPostKind];
        readNumbered([&](int pos, std::int16_t number, std::string_view text) {
            set[pos].number = number;
            copyText(m_tables.postTypeNames[kBuiltInPostTypes + pos], text);
        });
    }

    void readOrganize(OrganizeTable& table) {
        // taken counts accepted lines rather than distinct slots, so a repeated slot number uses
        // up a turn as well.
        for (int taken = 0; taken < kOrganizeSlots;) {
            std::optional<std::string> line = next(kThreeDigitLineBytes);
            if (!line || !startsWithDigit(*line)) return;
            // A line that starts with a digit but lacks three of them is skipped, whereas one that
            // starts with anything else ends the section.
            if (line->size() < 3 || !isAsciiDigit((*line)[1]) || !isAsciiDigit((*line)[2])) continue;
            // Here the number is the index itself: "012=" gives 0 * 100 + 1 * 10 + 2, slot 12,
            // wherever the line stands in the section.
            int slot = ((*line)[0] - '0') * 100 + ((*line)[1] - '0') * 10 + ((*line)[2] - '0');
            if (slot >= kOrganizeSlots) continue;
            // A slot listed without a name still counts as defined, and its file name stays as it
            // was.
            table[slot].defined = true;
            std::string_view name = afterEquals(*line);
            if (!name.empty()) copyText(table[slot].fileName, name);
            ++taken;
        }
    }

    void readCopyTexts() {
        // The lines are matched by order, and their leading digit is only a sign that the section
        // goes on. Each of the three fields must hold at least kSettingTextBytes + 1 characters,
        // as the pointers no longer carry the array sizes.
        char* texts[kCopyLines] = {m_tables.copy.command, m_tables.copy.header,
                                   m_tables.copy.footer};
        for (char* text : texts) {
            std::optional<std::string> line = next(kHeaderLineBytes);
            if (!line || !startsWithDigit(*line)) return;
            copyBounded(text, kSettingTextBytes + 1, afterEquals(*line));
        }
    }

    void readUserCommands() {
        // Commands are stored in file order; the digit or letter in front is only tested, never
        // used as an index.
        for (auto& command : m_tables.userCommands) {
            std::optional<std::string> line = next(kHeaderLineBytes);
            if (!line || line->empty() || !(isAsciiDigit((*line)[0]) || isAsciiLetter((*line)[0])))
                return;
            copyText(command, afterEquals(*line));
        }
    }

    void readCutRows() {
        std::vector<std::string>& rows = m_tables.cutTable.rows;
        // Rows are appended and the limit covers all rows held, so the table must be empty before
        // a load. Each row is kept whole, its leading digit included.
        while (rows.size() < kCutRows) {
            std::optional<std::string> line = next(kWholeLineBytes);
            if (!line || !startsWithDigit(*line)) return;
            rows.push_back(std::move(*line));
        }
    }

    void readForumLines() {
        for (auto& row : m_tables.forumLines) {
            std::optional<std::string> line = next(kWholeLineBytes);
            if (!line || !startsWithDigit(*line)) return;
            copyText(row, *line);
        }
    }

    void readPairs(NameMap& map, bool withDefault) {
        for (int n = 0; n < kNamePairs;) {
            std::optional<std::string> line = next(kPairLineBytes);
            if (!line || *line == "END") return;
            // The default file's line takes no pair slot and may stand anywhere before the end of
            // the list. "@@@@=name" gives "name"; for a bare "@@@@" the min keeps substr at offset
            // 4, since 5 would throw.
            if (withDefault && line->starts_with("@@@@")) {
                std::string_view name = *line;
                copyText(m_tables.defaultForumFile,
                         name.substr(std::min(kDefaultNameOffset, name.size())));
                continue;
            }
            std::size_t eq = findChar(*line, '=');
            if (eq == std::string_view::npos) return;
            NamePair& pair = map.pairs[n];
            std::string_view value = std::string_view(*line).substr(eq + 1);
            // A key without a value ends the list. The slot is reset so that nothing from an
            // earlier section of the same kind remains in it.
            if (value.empty()) {
                pair = NamePair{};
                return;
            }
            copyText(pair.key, std::string_view(*line).substr(0, eq));
            copyText(pair.value, value);
            ++n;
        }
    }

    // The character after the colour digit only separates; a double-byte one is skipped whole
    // so that the word never starts on a trail byte. A line without a word takes no slot.
    void readWords() {
        while (m_tables.highlightCount < kHighlightWords) {
            std::optional<std::string> line = next(kWordLineBytes);
            // This test must come before the colour: E is a valid colour digit, so "END" would
            // otherwise become the word "D" in colour 14.
            if (!line || line->starts_with("END")) return;
            if (line->empty()) continue;
            std::optional<int> color = colorIndex((*line)[0]);
            if (!color) continue;
            // "3 word" gives colour 3 and the text "word".
            std::string_view rest = std::string_view(*line).substr(1);
            if (!rest.empty()) rest.remove_prefix(isDoubleByteAt(rest, 0) ? 2 : 1);
            if (rest.empty()) continue;
            HighlightWord& word = m_tables.highlightWords[m_tables.highlightCount++];
            word.color = static_cast<std::uint8_t>(*color);
            copyText(word.word, rest);
        }
    }

    // Four glyphs of two bytes each; a value that would split a character keeps the old ones.
    void readTreeGlyphs(std::string_view value) {
        constexpr std::size_t kGlyphBytes = 2;
        if (value.size() < kTreeGlyphs * kGlyphBytes) return;
        // All boundaries, 2, 4, 6 and 8, are checked before the first glyph is stored, so the four
        // change together or not at all. The last one makes sure that the fourth glyph does not
        // end inside a character.
        for (std::size_t g = 1; g <= kTreeGlyphs; ++g)
            if (!characterStartsAt(value, g * kGlyphBytes)) return;
        for (std::size_t g = 0; g < kTreeGlyphs; ++g)
            m_tables.treeGlyphs[g] = value.substr(g * kGlyphBytes, kGlyphBytes);
    }

    std::vector<std::string_view> m_lines;
    // Index of the next raw line, comments included; it only moves forward.
    std::size_t m_next = 0;
    EnvironmentTables& m_tables;
};

}  // namespace

void clearEnvironmentTables(EnvironmentTables& tables) {
    for (PostTemplateSet& set : tables.posts)
        for (PostTemplate& entry : set) entry = PostTemplate{};
    for (auto& name : tables.postTypeNames) clearText(name);
    // This has to follow the loop above, which wipes the built-in slots too.
    for (int i = 0; i < kBuiltInPostTypes; ++i)
        copyText(tables.postTypeNames[i], sjis(kBuiltInPostTypeNames[i]));
    tables.copy = CopyTexts{};
    for (auto& command : tables.userCommands) clearText(command);
    tables.cutTable = CutTable{};
    clearText(tables.titleOutput);
    clearText(tables.printSeparator);
    clearText(tables.handleList);
    for (auto& row : tables.forumLines) clearText(row);
    tables.highlightMode = 0;
    // readWords counts on from this value, so without the reset a second load would add to the old
    // words.
    tables.highlightCount = 0;
    for (HighlightWord& word : tables.highlightWords) word = HighlightWord{};
    for (OrganizeTable* table : {&tables.coarseOrganize, &tables.detailedOrganize})
        for (OrganizeSlot& slot : *table) slot = OrganizeSlot{};
    for (NameMap* map : {&tables.forumFiles, &tables.hpPaths, &tables.patioPaths})
        for (NamePair& pair : map->pairs) pair = NamePair{};
    clearText(tables.defaultForumFile);
}

int readEnvironment(std::string_view bytes, EnvironmentTables& tables) {
    return EnvironmentReader(bytes, tables).read();
}

int loadEnvironment(std::string_view path, EnvironmentTables& tables, FileSystem& files,
                    UserInterface& ui) {
    clearEnvironmentTables(tables);
    // Counts attempts, so a load that fails below is included.
    ++tables.loads;
    std::optional<std::string> bytes = files.readAll(path);
    if (!bytes) {
        ui.error(formatMessage(sjis(kMsgEnvironmentNotFound), path));
        return 1;
    }
    int rc = readEnvironment(*bytes, tables);
    if (rc == 2) ui.error(formatMessage(sjis(kMsgEnvironmentWrongVersion), path));
    return rc;
}

}  // namespace kelm

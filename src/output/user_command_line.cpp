/*
 * Expands a template in one pass from left to right into two results at once: a display line that
 * stops at kCommandLineBytes, and a list of words that the limit does not touch. Each step takes
 * one character, blank, quoted stretch, "$" code or script marker and moves the read position past
 * it. A code is looked up first among the values of the item and its section, then among file
 * names, proposals and the temporary path. A column range waits until the next inserted value uses
 * it up. The functions at the end search the unexpanded template, so they need no values.
 */
#include "output/user_command_line.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "document/title_node.h"
#include "output/script_references.h"
#include "output/section_codes.h"
#include "output/value_range.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// What a code inserts without a column range; a path is never cut, since a part of it would
// name another file.
constexpr std::size_t kValueBytes = 80;

// A path goes in at full length when no range was given; other values then stop at kValueBytes.
struct CodeValue {
    std::string text;
    bool path = false;
};

std::string number(const char* format, long value) {
    char digits[24];
    std::snprintf(digits, sizeof digits, format, value);
    return digits;
}

// Relies on the numeric order of the kind constants: a kind numbered between the first two would
// be shortened as well.
bool isShortenedSection(std::int16_t kind) {
    return (kind >= kKindLibraryHeading && kind <= kKindSearchHeading) ||
           kind == kKindForumBoardHeading;
}

// The count of a section as one character: 1-9, then "A" from 10 on.
std::string countCharacter(std::int16_t count) {
    // Every count from 10 on gives the same "A", and zero or a negative count gives "0".
    if (count >= 10) return "A";
    return std::string(1, static_cast<char>('0' + (count > 0 ? count : 0)));
}

// A separator stands for the item after it.
const TitleNode* lineItem(const TitleNode& item) {
    return item.kind == kKindSeparator && item.next != nullptr ? item.next : &item;
}

std::optional<std::string> parentValue(char code, const TitleNode& parent) {
    switch (code) {
        case 'A':
            return isShortenedSection(parent.kind) ? shortForumCode(senderIdOf(parent))
                                                   : std::string(senderIdOf(parent));
        case 'B':
            return roomCode(parent.kind, parent.count);
        case 'F':
            return std::string(senderIdOf(parent));
        case 'I':
            return parent.kind == kKindPartyHeading ? std::string(senderIdOf(parent)) : "";
        case 'b':
            return countCharacter(parent.count);
        case 'm':
            return number("%02ld", parent.count);
        default:
            return std::nullopt;
    }
}

// The value of an item code; nothing for a letter that is none. Without the item or its
// section such a code inserts nothing.
std::optional<std::string> itemValue(char code, const UserCommandValues& v) {
    const TitleNode* item = v.item;
    switch (code) {
        case 'A':
        case 'B':
        case 'F':
        case 'I':
        case 'b':
        case 'm':
            // The empty string matters: nullopt would tell dollar() that the letter is no code,
            // and the letter itself would appear in the command.
            if (item == nullptr || item->parent == nullptr) return std::string();
            return parentValue(code, *item->parent);
        case 'C':
            return item == nullptr ? "" : number("%05ld", item->msgNo);
        case 'c':
            return item == nullptr ? "" : number("%ld", item->msgNo);
        case 'i':
            return item == nullptr ? "" : std::string(senderIdOf(*item));
        case 'T':
            return item == nullptr ? "" : std::string(item->title);
        case 'l':
            // A startLine of 41 gives 41 once contentLoaded is set and 40 before that; a separator
            // takes the startLine of the item after it.
            return item == nullptr ? ""
                                   : number("%ld", static_cast<long>(lineItem(*item)->startLine) +
                                                       (v.contentLoaded ? 1 : 0) - 1);
        default:
            return std::nullopt;
    }
}

std::optional<CodeValue> codeValue(char code, const UserCommandValues& v) {
    if (std::optional<std::string> value = itemValue(code, v)) return CodeValue{*value, false};
    switch (code) {
        case 'f':
            return CodeValue{v.names.path, true};
        case 'X':
            return CodeValue{v.names.fileName, false};
        case 'x':
            return CodeValue{v.names.baseName, false};
        case 'h':
            return CodeValue{v.proposals.post, true};
        case 'k':
            return CodeValue{v.proposals.copy, true};
        case 't':
            return CodeValue{v.proposals.titles, true};
        case 'P':
        case 'p':
            if (v.temporaryPath.empty()) return CodeValue{std::string("$") + code, false};
            return CodeValue{v.temporaryPath, true};
        case 'd':
        case 'H':
        case 'K':
        case 'W':
        case 'w':
            // These codes insert nothing. dollar() records $d, while $W, $w and $H are found by
            // the searches at the end of the file.
            return CodeValue{};
        default:
            return std::nullopt;
    }
}

// Good for one run, which moves the result out. It keeps only a view of the template and a
// reference to the values, so both must outlive it.
class CommandExpansion {
public:
    CommandExpansion(std::string_view text, const UserCommandValues& values)
        : m_in(text), m_values(values) {}

    UserCommandLine run() {
        // A leading "@" word is skipped: "@name cmd $f" is expanded from "cmd" on. Without a blank
        // nothing remains, and both line and words stay empty.
        if (m_in.starts_with('@')) {
            const std::size_t blank = m_in.find(' ');
            m_i = blank == std::string_view::npos ? m_in.size() : blank + 1;
        }
        while (m_i < m_in.size()) step();
        // The last word has no blank behind it to end it.
        endWord();
        return std::move(m_out);
    }

private:
    char at(std::size_t i) const { return i < m_in.size() ? m_in[i] : '\0'; }
    std::size_t charWidth(std::size_t i) const { return isDoubleByteAt(m_in, i) ? 2 : 1; }

    void step() {
        const char c = m_in[m_i];
        // Tested first, so that both bytes are taken together and the second, which may have an
        // ASCII value in Shift_JIS, is never read as a marker.
        if (isDoubleByteAt(m_in, m_i)) return literal(2);
        if (c == '"') return quoted();
        if (c == ' ' || c == '\t') {
            show(m_in.substr(m_i++, 1));
            // Several blanks in a row make no empty words, since endWord() does nothing outside a
            // word; the line still shows each blank that fits.
            return endWord();
        }
        if (c == '$') return dollar();
        if (isTemplateMarker(c) && m_i + 1 < m_in.size()) return marker();
        literal(1);
    }

    // The line keeps whole characters up to its limit; the words keep everything.
    void show(std::string_view bytes) {
        // A piece that does not fit is left out whole: at 127 bytes a two-byte character is
        // dropped, not halved.
        if (m_out.text.size() + bytes.size() <= kCommandLineBytes) m_out.text += bytes;
    }
    void add(std::string_view bytes) {
        show(bytes);
        m_word += bytes;
        m_inWord = true;
    }
    void endWord() {
        // Tests the flag and not the length of the word, since an empty word from "" is an
        // argument too.
        if (m_inWord) m_out.arguments.push_back(std::move(m_word));
        m_word.clear();
        m_inWord = false;
    }

    void literal(std::size_t n) {
        add(m_in.substr(m_i, n));
        m_i += n;
    }

    // Copied with its quotes into the line, and without them into the word; no codes inside.
    // "" makes an empty word of its own.
    void quoted() {
        // A plain byte search is enough, because a double quote is never the second byte of a
        // Shift_JIS character. Without a closing quote the rest of the template belongs to the
        // word. Quotes do not end a word: a"b c"d becomes the single word ab cd.
        const std::size_t close = m_in.find('"', m_i + 1);
        const std::size_t end = close == std::string_view::npos ? m_in.size() : close;
        show(m_in.substr(m_i, std::min(end + 1, m_in.size()) - m_i));
        m_word += m_in.substr(m_i + 1, end - m_i - 1);
        m_inWord = true;
        m_i = std::min(end + 1, m_in.size());
    }

    // Through the column range, which then returns to the whole value.
    void insert(std::string_view value, bool path) {
        const std::string kept =
            inRange(value, m_range.value_or(ValueRange{0, path ? value.size() : kValueBytes}));
        // A code that inserts nothing uses up the range too: in "$(3)$w$T" the title is no longer
        // held to 3 bytes.
        m_range.reset();
        // Calling add() with nothing would still open a word, and a code without a value standing
        // alone would become an empty argument.
        if (!kept.empty()) add(kept);
    }

    void dollar() {
        const char code = at(m_i + 1);
        // A "$" at the very end is dropped.
        if (m_i + 1 >= m_in.size()) {
            ++m_i;
            return;
        }
        if (code == '(' && columnRange()) return;
        std::optional<CodeValue> value =
            isDoubleByteAt(m_in, m_i + 1) ? std::nullopt : codeValue(code, m_values);
        ++m_i;
        // Drops the "$" and keeps the character after it, so "$$" gives "$". Since it goes through
        // literal(), a blank or quote after "$" becomes part of the word.
        if (!value) return literal(charWidth(m_i));
        ++m_i;
        if (code == 'd') m_out.edit = true;
        insert(value->text, value->path);
    }

    // A "(" that starts no range stands for itself.
    bool columnRange() {
        const std::optional<ReadRange> read = singleDigitRange(m_in, m_i);
        if (!read) return false;
        m_range = read->range;
        m_i += read->length;
        return true;
    }

    void marker() {
        MarkerExpansion expansion = expandMarker(m_in, m_i, m_values.script);
        // Must advance by at least one byte, or run() would never end.
        m_i += expansion.consumed;
        // Field text obeys a waiting range and the value limit like a code's value; other marker
        // text is added as it is and leaves the range waiting.
        if (expansion.fromField) return insert(expansion.text, false);
        add(expansion.text);
    }

    std::string_view m_in;
    const UserCommandValues& m_values;
    std::size_t m_i = 0;
    std::optional<ValueRange> m_range;
    std::string m_word;
    bool m_inWord = false;
    UserCommandLine m_out;
};

bool contains(std::string_view text, std::string_view code) {
    return text.find(code) != std::string_view::npos;
}

}  // namespace

// The result owns its strings, so text and values need to last only for this call.
UserCommandLine expandUserCommand(std::string_view text, const UserCommandValues& values) {
    return CommandExpansion(text, values).run();
}

int userCommandStartMode(std::string_view text) {
    // Tested first, so a template with both codes gives 3.
    if (contains(text, "$W")) return 3;
    return contains(text, "$w") ? 0 : 1;
}

bool usesTemporaryFile(std::string_view text) {
    return contains(text, "$p") || contains(text, "$P");
}

bool wantsHeaders(std::string_view text) {
    return contains(text, "$H");
}

}  // namespace kelm

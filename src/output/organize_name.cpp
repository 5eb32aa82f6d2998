/*
 * Turns an entry of the organize tables into an output file name, in one pass from left to right.
 * Each step consumes one piece of the entry: a literal character, a quoted part, a "%" switch, a
 * "$" code or a script field marker. Values go through one insertion point, which applies a
 * pending column range and records the byte spans that came from the log, so that the caller can
 * tell them from the person's own text. The codes for title lines add nothing to the name and are
 * read from the entry separately.
 */
#include "output/organize_name.h"

#include <optional>

#include "output/script_references.h"
#include "output/template_codes.h"
#include "output/value_range.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr ValueRange kWholeValue{0, 80};

// The templates' clock codes, with "$p" for the minutes: "$M" is the room here.
std::optional<std::string> clockValue(char letter, const LocalTime& t) {
    if (letter == 'M') return std::nullopt;
    return clockCodeValue(letter == 'p' ? 'M' : letter, t);
}

// The room as one character: 1-9, then "A"-"J" for 10-19 and "K"-"T" by the last digit.
std::string roomLetter(std::string_view roomNo) {
    int room = 0;
    for (char c : roomNo) {
        if (c < '0' || c > '9') return {};
        room = room * 10 + (c - '0');
        // Stops long before int could overflow; an empty result then adds nothing to the name.
        if (room > 9999) return {};
    }
    if (room < 1) return {};
    if (room <= 9) return std::string(1, static_cast<char>('0' + room));
    if (room <= 19) return std::string(1, static_cast<char>('A' + room - 10));
    // Rooms from 20 up share letters: 25 and 35 both give "P".
    return std::string(1, static_cast<char>('K' + room % 10));
}

struct Value {
    std::string text;
    bool fromLog = false;
    bool lookedUp = false;  // passes through the file-name table
};

// Nothing returned means the letter is no organizer code, and dollar() then tries the clock; an
// empty Value means a known code without text.
std::optional<Value> organizerValue(char letter, const OrganizeNameContext& c) {
    const OrganizerValues& v = c.values;
    switch (letter) {
        case 'A':
            return Value{v.shortCode, true};
        case 'B':
            return Value{v.roomCode, true};
        case 'C':
            return Value{v.paddedNo.substr(0, 2), true, true};
        case 'F':
        case 'f':
            return Value{v.forumId, true, true};
        case 'I':
            return Value{v.sectionId, true, true};
        case 'L':
            return Value{v.roomNo, true};
        case 'M':
        case 'l':
        case 'm':
            return Value{v.roomNo2, true};
        case 'b':
            return Value{roomLetter(v.roomNo), true};
        case 'N':
            return Value{v.senderId, true, true};
        case 'h':
            return Value{v.homePageId, true, true};
        case 'i':
            return Value{v.personId, true, true};
        case 'x':
            return Value{std::string(c.logBaseName), true, true};
        case 'O':
        case 'o':
        case 't':
            return Value{};
        default:
            return std::nullopt;
    }
}

bool isMarker(char c) {
    return c == '#' || c == '@' || c == '~';
}

class NameExpansion {
public:
    NameExpansion(std::string_view entry, const OrganizeNameContext& context)
        : m_in(entry), m_context(context) {}

    OrganizeName run() {
        while (m_i < m_in.size()) step();
        return std::move(m_out);
    }

private:
    char at(std::size_t i) const { return i < m_in.size() ? m_in[i] : '\0'; }

    void step() {
        const char c = m_in[m_i];
        // Comes before the other tests because a trail byte can equal "@" or "~" and would be
        // taken for a marker.
        if (isDoubleByteAt(m_in, m_i)) return copy(2);
        // Blanks and control characters survive only inside quotes. The cast keeps bytes from 0x80
        // up from comparing as negative where char is signed.
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') {
            ++m_i;
            return;
        }
        if (c == '"') return quoted();
        // The switch holds for the whole name wherever it stands, and the last "%u" or "%a" wins.
        if (c == '%') {
            if (at(m_i + 1) == 'u') m_out.overwrite = true;
            if (at(m_i + 1) == 'a') m_out.overwrite = false;
            m_i += m_i + 1 < m_in.size() ? 2 : 1;
            return;
        }
        if (c == '$') return dollar();
        if (isMarker(c)) return marker();
        copy(1);
    }

    void copy(std::size_t n) {
        m_out.expanded.text += m_in.substr(m_i, n);
        m_i += n;
    }

    // The quotes are copied too, and codes between them stay unexpanded. Without a closing quote
    // the rest of the entry is taken.
    void quoted() {
        std::size_t close = m_in.find('"', m_i + 1);
        std::size_t end = close == std::string_view::npos ? m_in.size() : close + 1;
        m_out.expanded.text += m_in.substr(m_i, end - m_i);
        m_i = end;
    }

    // Through the column range, then back to the whole value.
    void insert(std::string_view value, bool fromLog) {
        std::string& text = m_out.expanded.text;
        const std::size_t begin = text.size();
        text += inRange(value, m_range);
        m_range = kWholeValue;
        // Spans are half-open byte offsets into the expanded text: two bytes added at offset 5
        // give {5, 7}. An empty value records none.
        if (fromLog && text.size() > begin) m_out.expanded.fromLog.push_back({begin, text.size()});
    }

    // On failure neither the position nor the range changes, so dollar() goes on with "(" as an
    // ordinary letter.
    bool columnRange() {
        const std::optional<ReadRange> read = singleDigitRange(m_in, m_i);
        if (!read) return false;
        m_range = read->range;
        m_i += read->length;
        return true;
    }

    // The table's name comes first, then the default name if there is one, then the value itself.
    std::string lookedUp(const std::string& value) const {
        if (const char* mapped = m_context.fileNames.valueOf(value)) return mapped;
        if (!m_context.defaultFileName.empty()) return std::string(m_context.defaultFileName);
        return value;
    }

    void dollar() {
        if (m_i + 1 >= m_in.size()) {
            ++m_i;
            return;
        }
        const char letter = m_in[m_i + 1];
        if (letter == '(' && columnRange()) return;
        std::optional<Value> value;
        if (!isDoubleByteAt(m_in, m_i + 1)) {
            // Organizer codes go before clock codes, so "$m" is a room here.
            value = organizerValue(letter, m_context);
            if (!value) {
                if (std::optional<std::string> t = clockValue(letter, m_context.now))
                    value = Value{*t};
            }
        }
        ++m_i;
        // An unknown letter loses its "$" and is copied directly, without passing through step().
        if (!value) return copy(isDoubleByteAt(m_in, m_i) ? 2 : 1);
        ++m_i;
        if (!value->lookedUp) return insert(value->text, value->fromLog);
        std::string mapped = lookedUp(value->text);
        // A value the table gave is the person's own text, not the log's.
        insert(mapped, mapped == value->text);
    }

    void marker() {
        const char mark = m_in[m_i];
        const char next = at(m_i + 1);
        // A doubled marker stands for itself, with or without a script.
        if (next == mark) {
            m_out.expanded.text += mark;
            m_i += 2;
            return;
        }
        // Without a script only the marker is dropped; the character after it is read as usual.
        if (m_context.script == nullptr) {
            ++m_i;
            return;
        }
        std::optional<std::string> field = isDoubleByteAt(m_in, m_i + 1)
                                               ? std::nullopt
                                               : scriptFieldText(*m_context.script, mark, next);
        // A letter naming no field is copied after the marker as any character is.
        if (!field) return copy(1);
        m_i += 2;
        insert(*field, true);
    }

    std::string_view m_in;
    const OrganizeNameContext& m_context;
    std::size_t m_i = 0;
    // Set by "$(" and used up by the next inserted value, even an empty one; literal text in
    // between leaves it waiting.
    ValueRange m_range = kWholeValue;
    OrganizeName m_out;
};

}  // namespace

OrganizeName expandOrganizeName(std::string_view entry, const OrganizeNameContext& context) {
    return NameExpansion(entry, context).run();
}

TitleLineCodes titleLineCodes(std::string_view entry) {
    auto has = [&](std::string_view code) { return entry.find(code) != std::string_view::npos; };
    return {has("$t"), has("$O"), has("$o")};
}

}  // namespace kelm

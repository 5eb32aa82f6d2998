/*
 * Expands a template in one pass from left to right. step() looks at the character at m_i and
 * hands it to a handler, which moves m_i past what it used. Output goes through append(), which
 * keeps the byte limit and sets m_full to end the pass. A column range is only remembered, in
 * m_start and m_end, until insert() applies it to the next value and clears it. The clock is read
 * once at construction, so the time codes of one template agree.
 */
#include "output/template_expander.h"

#include <optional>

#include "output/output_fields.h"
#include "output/script_references.h"
#include "output/template_codes.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::size_t kWholeValue = kExpandedBytes;
// Counted from 0: "$(80,90)" starts at 79 and is used, while "$(81,90)" is read but has no effect.
constexpr int kLastRangeStart = 79;

class Expansion {
public:
    Expansion(std::string_view text, const TemplateContext& context)
        : m_in(text), m_context(context), m_now(context.clock.now()) {}

    // Good for one call, since the result is moved out. The template and the context must stay
    // alive until then.
    ExpandedTemplate run() {
        while (m_i < m_in.size() && !m_full) step();
        return std::move(m_out);
    }

private:
    // A NUL past the end lets the handlers look ahead without checking the length.
    char at(std::size_t i) const { return i < m_in.size() ? m_in[i] : '\0'; }
    std::size_t charWidth(std::size_t i) const { return isDoubleByteAt(m_in, i) ? 2 : 1; }

    void step() {
        char c = m_in[m_i];
        char next = at(m_i + 1);
        if (c == '"') return quoted();
        // A double-byte character is taken whole, because its second byte can have the value of a
        // marker, a backslash or "^".
        if (isDoubleByteAt(m_in, m_i)) return literal(2);
        if (c == '$') return dollar();
        // Tested before the script markers, so "&i" and "&f" are path lookups and do not reach the
        // script variables i and f. "%a" and "%u" below are likewise taken first, and give
        // nothing.
        if (c == '&' && (next == 'i' || next == 'f')) return pathLookup(next);
        if (c == '\\' && next == 'n') return control('\n', 2);
        if (c == '^') return caret();
        if (c == '%' && (next == 'a' || next == 'u')) {
            m_i += 2;
            return;
        }
        // expandMarker reads the byte after the marker, so a marker that ends the template is
        // copied as it stands.
        if (isTemplateMarker(c) && m_i + 1 < m_in.size()) return marker();
        literal(1);
    }

    // Template text copied as it stands; a character that no longer fits ends the expansion.
    void append(std::string_view bytes) {
        // With 511 bytes written, a double-byte character does not fit and nothing shorter after
        // it is tried, so the text is a clean prefix.
        if (m_out.text.size() + bytes.size() > kExpandedBytes) {
            m_full = true;
            return;
        }
        m_out.text += bytes;
        m_full = m_out.text.size() == kExpandedBytes;
    }

    void literal(std::size_t n) {
        append(m_in.substr(m_i, n));
        m_i += n;
    }

    void control(char c, std::size_t consumed) {
        append(std::string_view(&c, 1));
        m_i += consumed;
    }

    void quoted() {
        if (at(m_i + 1) == '"') {
            append("\"");
            m_i += 2;
            return;
        }
        std::size_t close = m_in.find('"', m_i + 1);
        // The quotes themselves are copied along with what they enclose, and no code inside is
        // expanded. Without a closing quote the rest of the template counts as quoted.
        std::size_t end = close == std::string_view::npos ? m_in.size() : close + 1;
        for (std::size_t i = m_i; i < end && !m_full; i += charWidth(i))
            append(m_in.substr(i, std::min(charWidth(i), end - i)));
        m_i = end;
    }

    // Through the column range, which then returns to the whole value. Whole characters
    // only, and no control bytes.
    void insert(std::string_view value, bool fromLog) {
        std::size_t begin = m_out.text.size();
        for (std::size_t i = 0; i < value.size() && !m_full;) {
            std::size_t width = isDoubleByteAt(value, i) ? 2 : 1;
            // m_start is the first byte taken and m_end the one after the last. "$(2,4)" sets 1
            // and 4, so "ABCDE" gives "BCD". A double-byte character that crosses either edge is
            // left out.
            if (i + width > m_end) break;
            if (i >= m_start && static_cast<unsigned char>(value[i]) >= 0x20)
                append(value.substr(i, width));
            i += width;
        }
        // Done for an empty value too, so a range never carries over to a later code.
        m_start = 0;
        m_end = kWholeValue;
        if (fromLog && m_out.text.size() > begin)
            m_out.fromLog.push_back({begin, m_out.text.size()});
    }

    void dollar() {
        if (m_i + 1 >= m_in.size()) {
            ++m_i;
            return;
        }
        char letter = m_in[m_i + 1];
        if (letter == '(' && columnRange()) return;
        std::optional<CodeValue> value = isDoubleByteAt(m_in, m_i + 1)
                                             ? std::nullopt
                                             : dollarCodeValue(letter, m_context, m_now);
        ++m_i;
        // An unknown letter loses its "$" and is copied, so "$$" gives "$".
        if (!value) return literal(charWidth(m_i));
        ++m_i;
        // Taken before the insertion, so it is the offset where the number begins.
        if (letter == 'l' || letter == 'L') m_out.numberAt = m_out.text.size();
        insert(value->text, value->fromLog);
        if (letter == 'e' && m_i < m_in.size()) m_i += charWidth(m_i);
    }

    std::optional<int> number(std::size_t& i) const {
        if (!isAsciiDigit(at(i))) return std::nullopt;
        int n = at(i++) - '0';
        // At most two digits are read. "$(123)" therefore meets "3" where ")" is expected and is
        // no range.
        if (isAsciiDigit(at(i))) n = n * 10 + (at(i++) - '0');
        return n;
    }

    // "$(n)" or "$(n,m)"; false when the text is no range at all, and "(" is then inserted as
    // any other character after "$" is.
    bool columnRange() {
        // A local index is used so that m_i is unchanged when the text turns out to be no range.
        std::size_t i = m_i + 2;
        std::optional<int> n = number(i);
        if (!n) return false;
        int start = 0;
        int end = *n;
        if (at(i) == ',') {
            ++i;
            std::optional<int> m = number(i);
            if (!m) return false;
            // The first column is counted from 1 in the template: "$(3,5)" becomes 2 to 5, while
            // "$(4)" keeps the start at 0.
            start = *n - 1;
            end = *m;
        }
        if (at(i) != ')') return false;
        m_i = i + 1;
        // A range such as "$(0,5)" or "$(5,2)" is consumed but ignored, and one set just before it
        // stays in force.
        if (start >= 0 && start <= kLastRangeStart && start < end) {
            m_start = static_cast<std::size_t>(start);
            m_end = static_cast<std::size_t>(end);
        }
        return true;
    }

    void pathLookup(char which) {
        m_i += 2;
        const OutputFields& f = m_context.fields;
        std::string_view key = which == 'i' ? f.ownerId : f.forumCode;
        const NameMap& map = which == 'i' ? m_context.hpPaths : m_context.patioPaths;
        const char* value = key.empty() ? nullptr : map.valueOf(key);
        // A missing path is inserted as an empty value, which still uses up a pending column
        // range.
        insert(value ? value : "", false);
    }

    // "^@" would put a NUL into text that ends at its first NUL: it gives nothing.
    void caret() {
        char c = at(m_i + 1);
        if (c == '^') return control('^', 2);
        if (c == '@') {
            m_i += 2;
            return;
        }
        // "^A" gives 1, "^J" gives 10 (a line feed) and "^_" gives 31. Before any other character
        // "^" is ordinary text.
        if (c > '@' && c <= '_') return control(static_cast<char>(c - 64), 2);
        literal(1);
    }

    void marker() {
        MarkerExpansion expansion = expandMarker(m_in, m_i, m_context.script);
        m_i += expansion.consumed;
        // Captured text obeys the column range and is recorded as log text. Quoted characters
        // bypass both, so a pending range waits for the next value.
        if (expansion.fromField) return insert(expansion.text, true);
        append(expansion.text);
    }

    std::string_view m_in;
    const TemplateContext& m_context;
    const LocalTime m_now;
    std::size_t m_i = 0;
    std::size_t m_start = 0;
    std::size_t m_end = kWholeValue;
    bool m_full = false;
    ExpandedTemplate m_out;
};

}  // namespace

LogNames logNamesOf(std::string_view path, char separator) {
    std::size_t slash = path.rfind(separator);
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // "/a/b.c.log" gives the names "b.c.log" and "b"; a name without a dot is its own base name.
    return {std::string(path), std::string(name), std::string(name.substr(0, name.find('.')))};
}

ExpandedTemplate expandTemplate(std::string_view text, const TemplateContext& context) {
    return Expansion(text, context).run();
}

}  // namespace kelm

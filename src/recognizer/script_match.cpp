/*
 * Matches a script pattern against a log line and stores what its braces capture. Matcher moves
 * one cursor through the pattern and one through the line, and both move on as literals, escapes
 * and captures succeed. Literals between two captures form a run, which may hold alternatives
 * separated by "|"; a capture may hold alternative classes of its own. An escape can replace the
 * line by the next one from the ScriptLineSource, after which matching goes on there.
 * ScriptCaptures copies the captured text, so it stays valid when the lines are gone.
 */
#include "recognizer/script_match.h"

#include <algorithm>
#include <cstring>

#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::string_view kFullWidthSpace = "\x81\x40";

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isNameChar(char c) {
    return isLetter(c) || isAsciiDigit(c) || c == '*' || c == '.' || c == '_';
}

std::size_t charLength(std::string_view text, std::size_t at) {
    return isDoubleByteAt(text, at) ? 2 : 1;
}

// One class between braces: its character and its count, exact ("%%%") or at most ("%3").
struct CaptureClass {
    char kind = '\0';
    int count = 1;
    bool exact = false;
};

// "%%%" gives count 3, exact; "%3" gives at most 3, "%12" at most 12, and a lone "%" at most 1.
// Digits after the second are ignored. An empty text keeps the kind NUL, which measure refuses.
CaptureClass classOf(std::string_view classText) {
    CaptureClass c;
    if (classText.empty()) return c;
    c.kind = classText[0];
    if (classText.size() < 2) return c;
    if (classText[1] == c.kind) {
        std::size_t n = 1;
        while (n < classText.size() && classText[n] == c.kind) ++n;
        c.count = static_cast<int>(n);
        c.exact = true;
    } else if (isAsciiDigit(classText[1])) {
        c.count = classText[1] - '0';
        if (classText.size() > 2 && isAsciiDigit(classText[2])) c.count = c.count * 10 + (classText[2] - '0');
    }
    return c;
}

// Walks a pattern one element at a time: an escape with the character it escapes, or one
// character, never half of a double-byte one.
std::size_t elementLength(std::string_view pattern, std::size_t at) {
    // Stepping by whole elements matters because a CP932 trail byte can have the value of "|", "{"
    // or a backslash, and an escaped "|" is no separator.
    if (pattern[at] == '\\' && at + 1 < pattern.size()) return 1 + charLength(pattern, at + 1);
    return charLength(pattern, at);
}

// Never goes back to an earlier choice: once an alternative or a class has matched, a later
// failure does not try the others. m_p stays within the line's size, which the substr calls rely
// on.
class Matcher {
public:
    Matcher(std::string_view pattern, std::string_view line, ScriptLineSource& more,
            ScriptCaptures& captures)
        : m_pattern(pattern), m_line(line), m_more(more), m_captures(captures) {}

    // "ab|cd{%3}" on "cd12": "a" fails, takeAlternative moves to "cd" at line position 0, and the
    // capture takes "12". The match succeeds when the pattern ends, even with text left in the
    // line.
    bool run() {
        while (m_q < m_pattern.size()) {
            char c = m_pattern[m_q];
            if (c == '{') {
                if (!capture()) return false;
                // The next run's alternatives restart here, after the captured text.
                m_runStart = m_p;
            } else if (c == '|') {
                // The alternative before this one matched: the others are not tried.
                m_q = nextCapture(m_q + 1);
            } else if (!step() && !takeAlternative()) {
                return false;
            }
        }
        return true;
    }

private:
    // A literal character or an escape; on a mismatch m_q stays where it failed.
    bool step() {
        if (m_pattern[m_q] == '\\' && m_q + 1 < m_pattern.size()) return escape();
        std::size_t n = charLength(m_pattern, m_q);
        if (!matchText(m_pattern.substr(m_q, n))) return false;
        m_q += n;
        return true;
    }

    // "\s" succeeds without any blank, and "\b" steps back one byte but not before the line's
    // start. "\l" gives up the rest of the line, while "\n" needs the line used up.
    bool escape() {
        char e = m_pattern[m_q + 1];
        bool ok = true;
        switch (e) {
            case '\\':
            case '{':
            case '|':
                ok = matchText(m_pattern.substr(m_q + 1, 1));
                break;
            case 's':
                skipBlanks();
                break;
            case 'b':
                if (m_p > 0) --m_p;
                break;
            case 'l':
                ok = readLine();
                break;
            case 'n':
                ok = m_p >= m_line.size() && readLine();
                break;
            default:
                // Not an escape: the backslash is a character of its own.
                if (!matchText("\\")) return false;
                // Passes the backslash only; the character after it is matched as a literal on the
                // next round.
                ++m_q;
                return true;
        }
        if (ok) m_q += 2;
        return ok;
    }

    bool matchText(std::string_view text) {
        if (m_line.substr(m_p, text.size()) != text) return false;
        m_p += text.size();
        return true;
    }

    void skipBlanks() {
        while (m_p < m_line.size()) {
            if (m_line[m_p] == ' ' || m_line[m_p] == '\t')
                ++m_p;
            else if (m_line.substr(m_p, 2) == kFullWidthSpace)
                m_p += 2;
            else
                break;
        }
    }

    bool readLine() {
        std::optional<std::string_view> next = m_more.nextLine();
        if (!next) return false;
        m_line = *next;
        m_p = 0;
        // The old start belongs to the line just left, so later alternatives of this run begin at
        // the new line's start.
        m_runStart = 0;
        return true;
    }

    // After a failure: the text after the next "|" of this run is tried from where the run
    // began. False when no alternative is left before the next capture.
    bool takeAlternative() {
        for (std::size_t i = m_q; i < m_pattern.size(); i += elementLength(m_pattern, i)) {
            // A run ends at the next capture, so an alternative behind it is out of reach.
            if (m_pattern[i] == '{') return false;
            if (m_pattern[i] == '|') {
                m_q = i + 1;
                m_p = m_runStart;
                return true;
            }
        }
        return false;
    }

    std::size_t nextCapture(std::size_t from) const {
        std::size_t i = from;
        while (i < m_pattern.size() && m_pattern[i] != '{') i += elementLength(m_pattern, i);
        return i;
    }

    bool capture() {
        std::size_t close = findChar(m_pattern, '}', m_q + 1);
        std::string_view body = m_pattern.substr(
            m_q + 1, close == std::string_view::npos ? std::string_view::npos : close - m_q - 1);
        m_q = close == std::string_view::npos ? m_pattern.size() : close + 1;
        // Captures past the last field all write to field 20, each replacing the one before.
        m_captureNo = std::min(m_captureNo + 1, kScriptCaptures);
        std::string_view terminator = terminatorAt(m_q);
        // Takes the first class that fits: "{##|$3}" on "abc" fails as a number, then "$3" takes
        // all three letters. A class taking 0 bytes has failed, so a capture is never empty.
        while (true) {
            std::size_t bar = body.find('|');
            CaptureClass c = classOf(body.substr(0, bar));
            std::size_t n = measure(c, terminator);
            if (n > 0) {
                // The width is the declared count, not the length taken: "{%5}" on "12" stores
                // "12" with width 5.
                m_captures.store(m_captureNo, m_line.substr(m_p, n), c.count);
                m_p += n;
                return true;
            }
            if (bar == std::string_view::npos) return false;
            body.remove_prefix(bar + 1);
        }
    }

    // What ends a "*" capture: the pattern's next character; empty for the end of the line.
    std::string_view terminatorAt(std::size_t at) const {
        if (at >= m_pattern.size()) return {};
        if (m_pattern[at] != '\\' || at + 1 >= m_pattern.size())
            return m_pattern.substr(at, charLength(m_pattern, at));
        switch (m_pattern[at + 1]) {
            case '\\':
            case '{':
            case '|':
                return m_pattern.substr(at + 1, 1);
            case 'b':
            case 'l':
            case 'n':
                return {};
            // Only an ASCII space ends the capture here, though "\s" itself also skips tabs and
            // full-width spaces.
            case 's':
                return " ";
            default:
                return "\\";
        }
    }

    // How many bytes of the line the class takes at the current position; 0 when it fails.
    std::size_t measure(const CaptureClass& c, std::string_view terminator) const {
        switch (c.kind) {
            case '#':
                return number(c);
            case '$':
                return run(c, isLetter);
            case '%':
                return run(c, isAsciiDigit);
            case '&':
                return run(c, isNameChar);
            case '*':
                return upTo(c, terminator);
            case '?':
                return anyChars(c);
            default:
                return 0;
        }
    }

    std::size_t limit(const CaptureClass& c) const {
        return std::min(static_cast<std::size_t>(c.count), m_line.size() - m_p);
    }

    // On "12" the exact "%%%" gives 0, while "%3" gives 2.
    std::size_t judged(const CaptureClass& c, std::size_t n) const {
        return n == 0 || (c.exact && n < static_cast<std::size_t>(c.count)) ? 0 : n;
    }

    // Leading spaces, then digits. A leading zero is allowed only in the last position the
    // count allows: a number printed right-aligned in its column has none.
    std::size_t number(const CaptureClass& c) const {
        // With a count of 3, "  7" and "  0" both take 3 bytes, but "012" fails at its first
        // digit. The leading spaces count towards the width and stay in the captured text.
        std::size_t max = limit(c);
        std::size_t n = 0;
        while (n < max && m_line[m_p + n] == ' ') ++n;
        std::size_t digits = 0;
        for (; n < max && isAsciiDigit(m_line[m_p + n]); ++n, ++digits)
            if (digits == 0 && m_line[m_p + n] == '0' && n + 1 != static_cast<std::size_t>(c.count))
                return 0;
        return digits == 0 ? 0 : judged(c, n);
    }

    // Going by single bytes is enough, as a double-byte lead is in none of the classes passed here
    // and ends the run.
    std::size_t run(const CaptureClass& c, bool (*inClass)(char)) const {
        std::size_t max = limit(c);
        std::size_t n = 0;
        while (n < max && inClass(m_line[m_p + n])) ++n;
        return judged(c, n);
    }

    // "{*10}:" on "ABC: x" takes 3 bytes and leaves the colon for the pattern's literal. A
    // terminator right at the start gives 0, so the capture fails.
    std::size_t upTo(const CaptureClass& c, std::string_view terminator) const {
        std::size_t max = limit(c);
        std::size_t n = 0;
        while (n < max) {
            if (!terminator.empty() && m_line.substr(m_p + n, terminator.size()) == terminator)
                break;
            std::size_t len = charLength(m_line, m_p + n);
            // A double-byte character that would cross the limit is left out whole.
            if (n + len > max) break;
            n += len;
        }
        return judged(c, n);
    }

    std::size_t anyChars(const CaptureClass& c) const {
        std::size_t max = limit(c);
        std::size_t n = 0;
        while (n < max) {
            std::size_t len = charLength(m_line, m_p + n);
            if (n + len > max) break;
            n += len;
        }
        // The full count is needed even when written as "?3". Two double-byte characters fail it:
        // the first gives 2 bytes, and the second would make 4.
        return n < static_cast<std::size_t>(c.count) ? 0 : n;
    }

    std::string_view m_pattern;
    std::string_view m_line;
    ScriptLineSource& m_more;
    ScriptCaptures& m_captures;
    std::size_t m_q = 0;         // position in the pattern
    std::size_t m_p = 0;         // position in the line
    std::size_t m_runStart = 0;  // where the current run of literals began in the line
    int m_captureNo = 0;
};

}  // namespace

void ScriptCaptures::startLine(std::string_view line) {
    clearFields();
    copyBounded(fields[0], kScriptFieldBytes, line);
    widths[0] = 0;
}

void ScriptCaptures::clearFields() {
    // Clearing up to used is enough because store raises it with each field it writes.
    for (int i = 1; i <= used; ++i) {
        std::memset(fields[i], 0, kScriptFieldBytes);
        widths[i] = 0;
    }
    used = 0;
}

void ScriptCaptures::resetNames() {
    for (int k = 0; k <= kScriptCaptures; ++k) names[k] = k;
}

// text must not lie in the target field, which is zeroed before the copy. Zeroing all of it leaves
// no rest of a longer earlier text and keeps the closing NUL.
void ScriptCaptures::store(int field, std::string_view text, int width) {
    text = cutToBytes(text, kScriptFieldBytes - 1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::memset(fields[field], 0, kScriptFieldBytes);
    std::memcpy(fields[field], text.data(), text.size());
    widths[field] = width;
    used = std::max(used, field);
}

int captureName(char c) {
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'J') return c - 'A' + 10;
    return 0;
}

// Does not clear the fields first; that is left to the caller. An empty pattern matches any line.
bool matchScriptPattern(std::string_view pattern, std::string_view line, ScriptLineSource& more,
                        ScriptCaptures& captures) {
    return Matcher(pattern, line, more, captures).run();
}

}  // namespace kelm

/*
 * Carries out the action list of a matched script entry and returns the values for its node.
 * runScriptActions applies a leading X first, then works from left to right: T hands over to
 * TitleTemplate, while the other actions are three bytes long, an action, a mark and a name.
 * lookUp resolves names for both. Variables are written into the captures, so an assignment is
 * seen by the actions and titles after it but not by those before.
 */
#include "recognizer/script_actions.h"

#include <algorithm>

#include "recognizer/item_parsers.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::size_t kTitleBytes = 79;
constexpr std::size_t kRenumberedNames = 20;

bool isVariable(char c) {
    return c >= 'a' && c <= 'z';
}

std::size_t charLength(std::string_view text, std::size_t at) {
    return isDoubleByteAt(text, at) ? 2 : 1;
}

// A capture or a variable as an action names it.
struct Reference {
    bool found = false;
    std::string_view text;
    int width = 0;
};

// Name 0 is field 0 whatever X did; other capture names go through names, which X rewrites, and a
// to z reach the variables directly. Any other character leaves found false.
Reference lookUp(const ScriptCaptures& c, char name) {
    if (name == '0') return {true, c.fields[0], c.widths[0]};
    if (int k = captureName(name)) {
        int field = c.names[k];
        return {true, c.fields[field], c.widths[field]};
    }
    if (isVariable(name)) {
        int v = name - 'a';
        return {true, c.variables[v], c.variableWidths[v]};
    }
    return {};
}

// Fills on the right and never shortens: "ab" with width 5 gets three spaces, with width 1 it
// stays "ab".
std::string padded(std::string_view text, int width) {
    std::string out(text);
    if (width > 0 && out.size() < static_cast<std::size_t>(width))
        out.append(static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

// A title template: literal characters, insertions and the alignment codes, up to "}".
class TitleTemplate {
public:
    TitleTemplate(std::string_view actions, const ScriptFile& script, const ScriptCaptures& c)
        : m_actions(actions), m_script(script), m_captures(c) {}

    // Expands the template that starts at from; returns where the next action begins.
    std::size_t expand(std::size_t from, std::string& title) {
        std::size_t j = from;
        while (j < m_actions.size() && m_actions[j] != '}') {
            // Tested first because the second byte of a CP932 character can equal a backslash, a
            // closing brace, ^ or ~ and would be taken for a code.
            if (isDoubleByteAt(m_actions, j)) {
                append(title, m_actions.substr(j, 2));
                j += 2;
            } else if (std::size_t n = alignment(j, title)) {
                j += n;
            } else if (std::size_t n = insertion(j, title)) {
                j += n;
            } else {
                append(title, m_actions.substr(j, 1));
                ++j;
            }
        }
        // The closing brace is consumed with the template; without one, the template runs to the
        // end of the actions.
        return j < m_actions.size() ? j + 1 : j;
    }

private:
    enum class Align { None, Right, Left };

    static void append(std::string& title, std::string_view text) {
        // A full title drops further text, but expand still reads on to the brace so that the next
        // action is found.
        if (title.size() >= kTitleBytes) return;
        title.append(text.substr(0, kTitleBytes - title.size()));
    }

    // Gives NUL past the end, which lets the codes look ahead without checking the length each
    // time.
    char at(std::size_t i) const { return i < m_actions.size() ? m_actions[i] : '\0'; }

    // "\R", "\L" or "\C" with two digits; the bytes taken, 0 when j holds none.
    std::size_t alignment(std::size_t j, std::string& title) {
        char code = at(j + 1);
        if (at(j) != '\\' || (code != 'R' && code != 'L' && code != 'C') || !isAsciiDigit(at(j + 2)) ||
            !isAsciiDigit(at(j + 3)))
            return 0;
        std::size_t columns = static_cast<std::size_t>((at(j + 2) - '0') * 10 + (at(j + 3) - '0'));
        // \C20 pads the title itself to 20 bytes at once and does nothing if it is already that
        // long; \R and \L wait for the next insertion.
        if (code == 'C') {
            if (title.size() < columns) append(title, std::string(columns - title.size(), ' '));
        } else {
            m_align = code == 'R' ? Align::Right : Align::Left;
            m_columns = columns;
        }
        return 4;
    }

    // A mark and a name; the bytes taken, 0 when j holds none.
    std::size_t insertion(std::size_t j, std::string& title) {
        char mark = at(j);
        if (mark != '$' && mark != '&' && mark != '~' && mark != '^') return 0;
        Reference ref = lookUp(m_captures, at(j + 1));
        // With 0 returned, expand puts the mark into the title as an ordinary character.
        if (!ref.found) return 0;
        std::string_view text = ref.text;
        // The alias is translated before padding, so the width applies to the text that is shown.
        if (mark == '~' || mark == '^') text = translateAlias(m_script, text);
        std::string value =
            mark == '&' || mark == '^' ? padded(text, ref.width) : std::string(text);
        // After \R03 the value "7" becomes "  7"; a longer value is not cut. The alignment serves
        // one insertion and is then reset.
        if (m_align != Align::None && value.size() < m_columns) {
            std::string fill(m_columns - value.size(), ' ');
            value = m_align == Align::Right ? fill + value : value + fill;
        }
        m_align = Align::None;
        append(title, value);
        return 2;
    }

    std::string_view m_actions;
    const ScriptFile& m_script;
    const ScriptCaptures& m_captures;
    Align m_align = Align::None;
    std::size_t m_columns = 0;
};

}  // namespace

// A matching start is enough and the whole text is replaced: an alias named AB also takes ABCD.
// The order of the aliases decides, so a longer name must stand before its own prefix.
std::string_view translateAlias(const ScriptFile& script, std::string_view text) {
    for (const ScriptAlias& alias : script.aliases)
        if (text.starts_with(alias.name)) return alias.value;
    return text;
}

std::size_t applyRenumbering(std::string_view actions, ScriptCaptures& captures) {
    captures.resetNames();
    if (actions.empty() || actions[0] != 'X') return 0;
    // Skips the X and the byte after it. With two names and an ending character, names[1] and
    // names[2] change, the names from 3 on keep the identity, and 5 is returned.
    std::size_t i = 2;
    for (std::size_t k = 1; k <= kRenumberedNames && i < actions.size(); ++k, ++i) {
        int field = captureName(actions[i]);
        if (field == 0) return i + 1;  // the character that ends the list goes with it
        captures.names[k] = field;
    }
    // Reached after 20 names or at the end of the text, with no ending character consumed. For a
    // lone X, i is 2 but the size is 1, hence the limit.
    return std::min(i, actions.size());
}

ScriptNodeValues runScriptActions(std::string_view actions, const ScriptFile& script,
                                  ScriptCaptures& captures) {
    ScriptNodeValues values;
    values.title = cutToBytes(captures.fields[0], kTitleBytes);
    // Holds a reference to captures, so templates see the renumbering below and variables set
    // later.
    TitleTemplate titles(actions, script, captures);
    std::size_t i = applyRenumbering(actions, captures);
    while (i < actions.size()) {
        char action = actions[i];
        if (action == 'T') {
            values.title.clear();
            // One character of one or two bytes stands between T and its template. In "T{$1}F$2"
            // the template starts at 2 and the next action at 5.
            i = titles.expand(std::min(i + 1 + charLength(actions, i + 1), actions.size()),
                              values.title);
            continue;
        }
        char mark = i + 1 < actions.size() ? actions[i + 1] : '\0';
        Reference ref = lookUp(captures, i + 2 < actions.size() ? actions[i + 2] : '\0');
        // Advancing before the checks passes over an unknown name or action as three bytes and
        // keeps the loop moving.
        i += 3;
        if (!ref.found) continue;
        if (action == 'F') {
            // Here % asks for the alias as well, though in a title template it is plain text.
            bool aliased = mark == '%' || mark == '^' || mark == '~';
            values.senderId = parseId(aliased ? translateAlias(script, ref.text) : ref.text);
        } else if (action == 'I') {
            values.msgNo = parseNumber(ref.text);
        } else if (action == 'C') {
            values.commentTo = parseNumber(ref.text);
        } else if (action == 'N') {
            values.count = parseNumber(ref.text);
        } else if (isVariable(action)) {
            int v = action - 'a';
            std::string text(ref.text);  // the name may be the variable itself
            copyBounded(captures.variables[v], kScriptFieldBytes, text);
            captures.variableWidths[v] = ref.width;
        }
    }
    return values;
}

}  // namespace kelm

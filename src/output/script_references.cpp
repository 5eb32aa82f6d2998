/*
 * Resolves a marker and the letter after it to text captured by the script in use. expandMarker
 * decides at one template position whether the marker quotes, names a reply-counted field or names
 * a plain field, and reports how many bytes it used. Plain fields go through scriptFieldText,
 * which looks the letter up and then shapes the value for the marker. ItemScriptFields owns the
 * captures: capture() fills them for an item, and later lookups read that same storage through
 * source().
 */
#include "output/script_references.h"

#include <cstring>
#include <optional>
#include <utility>

#include "output/reply_count.h"
#include "recognizer/script_actions.h"
#include "recognizer/script_fields.h"
#include "text/sjis.h"

namespace kelm {

namespace {

bool isVariableLetter(char c) {
    return c >= 'a' && c <= 'z';
}
bool isFieldLetter(char c) {
    return captureName(c) != 0 || isVariableLetter(c);
}

struct ScriptField {
    std::string_view text;
    int width = 0;
};

// The view points into the captures, so it must be used before the next capture overwrites them. A
// lower-case letter always gives a field, even an empty one. Another letter goes through names to
// a field number counted from 1, and 0 means that nothing was assigned.
std::optional<ScriptField> scriptField(const ScriptFieldSource& script, char letter) {
    const ScriptCaptures& captures = script.captures;
    if (isVariableLetter(letter)) {
        int v = letter - 'a';
        // The length is bounded because a text that fills its buffer need not end with a NUL.
        return ScriptField{
            {captures.variables[v], strnlen(captures.variables[v], kScriptFieldBytes)},
            captures.variableWidths[v]};
    }
    int name = captureName(letter);
    int field = name == 0 ? 0 : captures.names[name];
    if (field < 1 || field > kScriptCaptures) return std::nullopt;
    return ScriptField{{captures.fields[field], strnlen(captures.fields[field], kScriptFieldBytes)},
                       captures.widths[field]};
}

std::string shaped(const ScriptFieldSource& script, char mark, const ScriptField& field) {
    std::string_view text = field.text;
    switch (mark) {
        // "0012" gives "12", and a value of blanks and zeros alone gives an empty string.
        case '@':
            while (text.starts_with(' ') || text.starts_with('0')) text.remove_prefix(1);
            return std::string(text);
        case '~':
            return std::string(translateAlias(script.file, text));
        case '&': {
            std::string padded(text);
            // "abc" in a field of width 5 gets two blanks; a value longer than the width is kept
            // whole.
            if (field.width > 0 && padded.size() < static_cast<std::size_t>(field.width))
                padded.append(static_cast<std::size_t>(field.width) - padded.size(), ' ');
            return padded;
        }
        default:
            return std::string(text);
    }
}

MarkerExpansion literal(std::string_view text, std::size_t i, std::size_t n) {
    return {n, std::string(text.substr(i, n)), false};
}

}  // namespace

bool isTemplateMarker(char c) {
    return c == '#' || c == '%' || c == '&' || c == '@' || c == '~';
}

MarkerExpansion expandMarker(std::string_view text, std::size_t i,
                             const ScriptFieldSource* script) {
    const char mark = text[i];
    const char next = text[i + 1];
    if (next == mark || script == nullptr) {
        // Doubled, the marker stands for itself; without a script it only quotes the
        // character after it.
        const std::size_t width = isDoubleByteAt(text, i + 1) ? 2 : 1;
        return {1 + width, std::string(text.substr(i + 1, width)), false};
    }
    // The letter after r is tried first, so "#ra" is the reply-counted variable a and not variable
    // r followed by "a".
    if (next == 'r' || next == 'R') {
        const char letter = i + 2 < text.size() ? text[i + 2] : '\0';
        if (isFieldLetter(letter)) {
            std::optional<ScriptField> field = scriptField(*script, letter);
            // The letter is a valid name but nothing was captured under it: all three bytes stay
            // in the text.
            if (!field) return literal(text, i, 3);
            return {3, replyCounted(field->text, next == 'r' ? '*' : '^'), true};
        }
        // "#r" alone names the variable r.
        if (next == 'R') return literal(text, i, 1);
    }
    std::optional<std::string> field = scriptFieldText(*script, mark, next);
    if (!field) return literal(text, i, 1);
    return {2, std::move(*field), true};
}

std::optional<std::string> scriptFieldText(const ScriptFieldSource& script, char mark,
                                           char letter) {
    std::optional<ScriptField> field = scriptField(script, letter);
    if (!field) return std::nullopt;
    return shaped(script, mark, *field);
}

ItemScriptFields::ItemScriptFields(const ScriptFile* script, ScriptMode mode) : m_mode(mode) {
    // The source refers to m_captures instead of copying it, so one source serves every later
    // capture. The script must outlive this object.
    if (script != nullptr) m_source.emplace(ScriptFieldSource{m_captures, *script});
}

void ItemScriptFields::capture(LogDocument& doc, const TitleNode& node) {
    if (m_source) captureScriptFields(doc, node, m_source->file, m_mode, m_captures);
}

}  // namespace kelm

#pragma once
// The markers "#", "%", "&", "@" and "~" of a template: a doubled marker stands for itself, and
// a marker before a field letter inserts what the script in use captured for that field.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "output/template_expander.h"
#include "recognizer/script_file.h"

namespace kelm {

struct LogDocument;
struct TitleNode;

bool isTemplateMarker(char c);

struct MarkerExpansion {
    std::size_t consumed = 0;  // template bytes taken, the marker included
    std::string text;          // what they give
    bool fromField = false;    // text is a captured field, inserted as a value is
};

// The marker at text[i], which is not the template's last byte. script is null while no
// script file is in use: the marker then only quotes the character after it.
MarkerExpansion expandMarker(std::string_view text, std::size_t i, const ScriptFieldSource* script);

// What the script captured for a field letter, as the marker shapes it: "#" and "%" as it
// stands, "@" without leading blanks and zeros, "~" through the alias table, "&" padded to the
// field's width. Nothing for a letter that names no field.
std::optional<std::string> scriptFieldText(const ScriptFieldSource& script, char mark, char letter);

// What the script in use captured from the item at hand, for the templates' field references;
// nothing while no script file is in use.
class ItemScriptFields {
public:
    ItemScriptFields(const ScriptFile* script, ScriptMode mode);
    ItemScriptFields(const ItemScriptFields&) = delete;
    ItemScriptFields& operator=(const ItemScriptFields&) = delete;

    void capture(LogDocument& doc, const TitleNode& node);
    const ScriptFieldSource* source() const { return m_source ? &*m_source : nullptr; }

private:
    ScriptMode m_mode;
    ScriptCaptures m_captures;
    std::optional<ScriptFieldSource> m_source;
};

}  // namespace kelm

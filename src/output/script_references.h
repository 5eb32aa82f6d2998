#pragma once
// The markers "#", "%", "&", "@" and "~" of a template: a doubled marker stands for itself, and
// a marker before a field letter inserts what the script in use captured for that field.

#include <cstddef>
#include <string>
#include <string_view>

#include "output/template_expander.h"

namespace kelm {

bool isTemplateMarker(char c);

struct MarkerExpansion {
    std::size_t consumed = 0;  // template bytes taken, the marker included
    std::string text;          // what they give
    bool fromField = false;    // text is a captured field, inserted as a value is
};

// The marker at text[i], which is not the template's last byte. script is null while no
// script file is in use: the marker then only quotes the character after it.
MarkerExpansion expandMarker(std::string_view text, std::size_t i, const ScriptFieldSource* script);

}  // namespace kelm

#pragma once
// A template written as a line of an output file: headers, footers, separators, the
// title-output line.

#include <string_view>

#include "output/output_file.h"
#include "output/template_expander.h"

namespace kelm {

// Expands text and writes it, with a line feed added when the result does not end with one.
// An empty template, or one that expands to nothing, writes nothing and succeeds.
bool writeTemplateLine(OutputFile& file, UserInterface& ui, std::string_view text,
                       const TemplateContext& context);

}  // namespace kelm

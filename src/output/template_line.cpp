/*
 * Connects the template expander to an output file, so that each template written ends its own
 * line and empty ones leave no blank line.
 */
#include "output/template_line.h"

#include <string>

namespace kelm {

bool writeTemplateLine(OutputFile& file, UserInterface& ui, std::string_view text,
                       const TemplateContext& context) {
    if (text.empty()) return true;
    std::string line = expandTemplate(text, context).text;
    if (line.empty()) return true;
    if (!line.ends_with('\n')) line += '\n';
    return file.write(line, ui);
}

}  // namespace kelm

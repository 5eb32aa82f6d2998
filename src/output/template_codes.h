#pragma once
// The values of the "$" + letter codes.

#include <optional>
#include <string>

#include "output/template_expander.h"

namespace kelm {

struct CodeValue {
    std::string text;
    bool fromLog = false;
};

// The value of "$" + letter; nothing for a letter without a code.
std::optional<CodeValue> dollarCodeValue(char letter, const TemplateContext& context,
                                         const LocalTime& now);

}  // namespace kelm

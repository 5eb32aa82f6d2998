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

// The value of a clock code ("$D", "$H", "$J", "$M", "$S", "$T", "$Y", "$y", "$a", "$P",
// "$V", "$W", "$w", "$v") at now; nothing for another letter.
std::optional<std::string> clockCodeValue(char letter, const LocalTime& now);

// The value of "$" + letter; nothing for a letter without a code.
std::optional<CodeValue> dollarCodeValue(char letter, const TemplateContext& context,
                                         const LocalTime& now);

}  // namespace kelm

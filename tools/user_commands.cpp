/*
 * Turns a typed command name into a zero-based index and writes argument lists as UTF-8 lines.
 */
#include "user_commands.h"

#include <cctype>

#include "document/environment_tables.h"
#include "text/encoding.h"

namespace kelm {

std::optional<int> parseUserCommand(std::string_view text) {
    if (text.size() == 1) {
        // The cast keeps bytes above 127 valid for toupper.
        const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        const std::size_t at = kCommandKeys.find(key);
        if (at == std::string_view::npos) return std::nullopt;
        return static_cast<int>(at);
    }
    // Two digits carry on from index 9: "10" gives 9, "15" gives 14, "16" nothing.
    if (text.size() == 2 && text[0] == '1' && text[1] >= '0' && text[1] <= '5')
        return 9 + (text[1] - '0');
    return std::nullopt;
}

void writeArguments(std::ostream& out, const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) out << toUtf8(argument) << '\n';
}

}  // namespace kelm

#include "user_commands.h"

#include "document/environment_tables.h"
#include "text/encoding.h"

namespace kelm {

std::optional<int> parseUserCommand(std::string_view text) {
    if (text.size() == 1) {
        const char c = text[0];
        if (c >= '1' && c <= '9') return c - '1';
        if (c >= 'A' && c <= 'F') return c - 'A' + 9;
        if (c >= 'a' && c <= 'f') return c - 'a' + 9;
        return std::nullopt;
    }
    if (text.size() == 2 && text[0] == '1' && text[1] >= '0' && text[1] <= '5')
        return 9 + (text[1] - '0');
    return std::nullopt;
}

void writeArguments(std::ostream& out, const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) out << toUtf8(argument) << '\n';
}

}  // namespace kelm

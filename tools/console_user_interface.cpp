#include "console_user_interface.h"

#include <iostream>

#include "text/encoding.h"

namespace kelm {

bool ConsoleUserInterface::confirm(std::string_view text) {
    std::cerr << toUtf8(text) << " -> No\n";
    return false;
}

void ConsoleUserInterface::error(std::string_view text) {
    std::cerr << toUtf8(text) << '\n';
}

}  // namespace kelm

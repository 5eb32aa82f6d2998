/*
 * Echoes each question to stderr with the answer fixed at construction, and counts errors so that
 * callers can compare before and after.
 */
#include "console_user_interface.h"

#include <iostream>

#include "text/encoding.h"

namespace kelm {

bool ConsoleUserInterface::confirm(std::string_view text) {
    const bool yes = m_answer == Answer::Yes;
    std::cerr << toUtf8(text) << (yes ? " -> Yes\n" : " -> No\n");
    return yes;
}

void ConsoleUserInterface::error(std::string_view text) {
    ++m_errors;
    std::cerr << toUtf8(text) << '\n';
}

}  // namespace kelm

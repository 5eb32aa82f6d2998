#pragma once
// What the function-key bar shows and does for F1-F12 in a shift state: the label of the
// bound code and the places of the twelve buttons.

#include <array>
#include <string>

#include "document/environment_tables.h"
#include "document/settings.h"

namespace kelm {

inline constexpr int kFunctionKeys = 12;

// The code bound to F(n+1) in the screen's set (kTitlePane / kContentPane) for the state.
int functionKeyCode(const Settings& settings, int screen, int state, int n);

// CP932: "F%d" when nothing is bound; for コマンド１…Ｆ with a command text, the text's first
// word (a leading "@" skipped, at most six bytes) padded with blanks to six bytes; else the
// code's short label.
std::string functionKeyLabel(int code, int n, const EnvironmentTables& tables);

// The x of each button: side by side from 0, with a gap of 4 after every fourth button
// (FunctionKey 1) or fifth (FunctionKey 2).
std::array<int, kFunctionKeys> functionKeyPositions(int functionKey, int buttonWidth);

// FunctionKey 0 has no bar; other values than 2 group by four.
constexpr bool functionKeyBarShown(int functionKey) {
    return functionKey != 0;
}

}  // namespace kelm

#pragma once
// The program the copy section's command starts on a finished copy or cut, built as an
// argument vector from the template's own words: an inserted output path or start line stays
// inside the word it was inserted into, whatever blanks, quotes or ";" it holds.

#include <string>
#include <string_view>
#include <vector>

#include "platform/launcher.h"

namespace kelm {

// 0 starts without waiting, 1 waits, 3 waits with the input method open (which this
// platform leaves to the desktop, so it waits as 1 does).
struct ProgramStart {
    std::vector<std::string> arguments;  // CP932
    int startMode = 1;
};

// Blanks and tabs outside double quotes separate words; quoted text is taken as it stands,
// without its quotes and without codes. "$f" inserts outputPath, "$l" startLine, "$W" and "$w"
// choose start mode 3 and 0, "$" with any other character gives that character.
ProgramStart buildCopyCommand(std::string_view text, std::string_view outputPath,
                              std::string_view startLine);

// Starts the program and, unless its start mode is 0, waits for it; false when it did not
// start or there is nothing to start.
bool launchProgram(Launcher& launcher, const ProgramStart& program);

}  // namespace kelm

/*
 * Splits a command line into words in one pass, where a quote only switches whether blanks
 * separate, and recognises editor names written for Windows.
 */
#include "platform/launcher.h"

#include "text/sjis.h"

namespace kelm {

std::vector<std::string> splitCommandLine(std::string_view commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : commandLine) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    // The last word has no blank after it to end it; a quote left open runs to the end of the
    // line.
    if (inWord) words.push_back(std::move(word));
    return words;
}

bool isWindowsEditorName(std::string_view program) {
    if (program.find('/') != std::string_view::npos) return false;
    const std::string name = upperCased(program);
    // Longer than four, so a bare .exe does not count.
    return name == "NOTEPAD" || (name.size() > 4 && name.ends_with(".EXE"));
}

}  // namespace kelm

/*
 * Splits a command template into arguments while replacing its codes, then hands the result to the
 * launcher. Inserted values go straight into the word being built and are not scanned again, so a
 * blank or quote in a path cannot split it. buildCopyCommand fills a ProgramStart, and
 * launchProgram reads its arguments and start mode.
 */
#include "output/copy_command.h"

#include "text/sjis.h"

namespace kelm {

namespace {

// An inserted value loses its control characters, so that it cannot end a word or a line.
void insert(std::string& word, std::string_view value) {
    for (char c : value)
        if (static_cast<unsigned char>(c) >= 32) word.push_back(c);
}

}  // namespace

ProgramStart buildCopyCommand(std::string_view text, std::string_view outputPath,
                              std::string_view startLine) {
    ProgramStart program;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    // inWord, not the word's length, decides whether there is an argument: a bare pair of quotes,
    // or "$f" with an empty path, still gives an empty one.
    auto endWord = [&] {
        if (inWord) program.arguments.push_back(std::move(word));
        // A moved-from string has unspecified contents, so it is cleared before the next word uses
        // it.
        word.clear();
        inWord = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isDoubleByteAt(text, i)) {
            word.append(text.substr(i++, 2));
            inWord = true;
        } else if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (quoted) {
            word.push_back(c);
        } else if (c == ' ' || c == '\t') {
            endWord();
        } else if (c == '$' && i + 1 < text.size()) {
            const char code = text[++i];
            if (code == 'f') {
                insert(word, outputPath);
            } else if (code == 'l') {
                insert(word, startLine);
            } else if (code == 'W' || code == 'w') {
                program.startMode = code == 'W' ? 3 : 0;
                // A mode code leaves inWord alone, so standing by itself it adds no argument: copy
                // $f $W with the path "a b" gives copy and "a b" in mode 3.
                continue;
            } else {
                word.push_back(code);
            }
            inWord = true;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    endWord();
    return program;
}

bool launchProgram(Launcher& launcher, const ProgramStart& program) {
    if (program.arguments.empty()) return false;
    const LaunchWait wait = program.startMode == 0 ? LaunchWait::NoWait : LaunchWait::Wait;
    return launcher.start(program.arguments, wait).started;
}

}  // namespace kelm

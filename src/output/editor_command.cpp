/*
 * Turns the Editor setting into an argument vector and puts the default editor in place of a
 * missing or Windows program name. buildEditorCommand either expands the codes through
 * expandedWords or splits the setting plainly and appends the post path. Inserted values are not
 * scanned again, so their blanks and quotes do not split words.
 */
#include "output/editor_command.h"

#include "platform/launcher.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// An inserted value loses its control characters, so that it cannot end a word or a line.
// False when nothing was inserted.
bool insert(std::string& word, std::string_view value) {
    const std::size_t before = word.size();
    for (char c : value)
        if (static_cast<unsigned char>(c) >= 32) word.push_back(c);
    return word.size() > before;
}

std::string_view valueOf(char code, const EditorValues& values) {
    switch (code) {
        case 'p':
            return values.postPath;
        case 'z':
            return values.quotationFile;
        case 'f':
            return values.logPath;
        case 'l':
            return values.startLine;
        default:
            return values.itemLine;  // 'L'
    }
}

bool isCode(char c) {
    return c == 'p' || c == 'z' || c == 'f' || c == 'l' || c == 'L';
}

std::vector<std::string> expandedWords(std::string_view text, const EditorValues& values) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isDoubleByteAt(text, i)) {
            word.append(text.substr(i++, 2));
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        } else if (c == '$' && i + 1 < text.size() && !isDoubleByteAt(text, i + 1)) {
            // A "$" at the very end or before a double-byte character does not come here: it is
            // kept as written, and the character after it is taken whole.
            const char code = text[++i];
            if (!isCode(code)) {
                word.push_back(code);
            } else if (!insert(word, valueOf(code, values))) {
                continue;  // a code that gives nothing makes no word of its own
            }
        } else {
            word.push_back(c);
        }
        // Quotes reach this line as well, so a quoted "$z" without a value gives an empty
        // argument, while a bare $z gives none.
        inWord = true;
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace

std::vector<std::string> buildEditorCommand(std::string_view editorSetting,
                                            const EditorValues& values) {
    const std::vector<std::string> named = splitCommandLine(editorSetting);
    // Only "$p" switches the codes on; a setting with other codes alone is split as it stands and
    // gets the post path at its end.
    const bool withCodes = editorSetting.find("$p") != std::string_view::npos;
    std::vector<std::string> words = withCodes ? expandedWords(editorSetting, values) : named;
    if (!withCodes) words.emplace_back(values.postPath);
    if (!named.empty() && !isWindowsEditorName(named.front())) return words;
    std::vector<std::string> editor = defaultEditorCommand();
    if (editor.empty()) return {};
    // The program word is dropped and the rest kept. An empty setting has no program word, so
    // words holds just the post path and is taken from 0.
    editor.insert(editor.end(), words.begin() + (named.empty() ? 0 : 1), words.end());
    return editor;
}

}  // namespace kelm

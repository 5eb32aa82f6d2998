#pragma once
// The post editor's command, built as an argument vector from the Editor setting: the post
// path, the quotation file, the log path and the line numbers each stay inside the word they
// were inserted into, whatever blanks, quotes or ";" they hold, and never reach a shell.

#include <string>
#include <string_view>
#include <vector>

namespace kelm {

struct EditorValues {
    std::string_view postPath;       // $p
    std::string_view quotationFile;  // $z, empty without one
    std::string_view logPath;        // $f
    std::string_view startLine;      // $l: where the new text begins in the post file
    std::string_view itemLine;       // $L: the first item's line in the log
};

// With "$p" in the setting, its words with the codes replaced ("$" and any other character
// gives that character; blanks inside double quotes do not separate); otherwise its words and
// the post path. An empty setting or a Windows editor name as the program gives the default
// editor in its place; empty when there is none.
std::vector<std::string> buildEditorCommand(std::string_view editorSetting,
                                            const EditorValues& values);

}  // namespace kelm

#pragma once
// 発言 and the two clipboard copies as the frame offers them to its log windows: the post
// dialogs, the system clipboard, the editor started through the frame's launcher, and what
// posts remember until the program ends.

#include <optional>

#include "gui/post_file_dialogs.h"
#include "gui/qt_clipboard.h"
#include "output/post.h"
#include "shell/program_start.h"

namespace kelm {

class FramePosts final : public PostCommands {
public:
    FramePosts(QWidget& frame, ProgramState& program, Platform& platform, Launcher& launcher,
               TemporaryFiles& temporaryFiles, HelpRequest help);

    int post(LogDocument& doc, TextSelection& selection) override;
    int copyToClipboard(LogDocument& doc, TextSelection& selection, bool quoted) override;
    // The post-file proposal, which user commands insert.
    std::string proposal();

private:
    // The script in force may change between two posts.
    PostServices services();
    // Made at the first post, from HatuDir as it is then.
    PostMemory& memory();

    ProgramState& m_program;
    Launcher& m_launcher;
    TemporaryFiles& m_temporaryFiles;
    QtPostDialogs m_dialogs;
    QtClipboard m_clipboard;
    std::optional<PostMemory> m_memory;
};

}  // namespace kelm

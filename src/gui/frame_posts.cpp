// The frame's part in 発言 and the clipboard copies.

#include "gui/frame_posts.h"

#include "gui/frame_window.h"

namespace kelm {

FramePosts::FramePosts(QWidget& frame, ProgramState& program, Platform& platform,
                       Launcher& launcher, TemporaryFiles& temporaryFiles, HelpRequest help)
    : m_program(program),
      m_launcher(launcher),
      m_temporaryFiles(temporaryFiles),
      m_dialogs(&frame, platform.files, platform.paths, std::move(help)) {}

// Put together anew for each call, because the script in force and its mode are read here and not
// kept.
PostServices FramePosts::services() {
    const ActiveScript& active = m_program.script;
    const ScriptFile* script = scriptInForce(active);
    return {m_program.settings, m_program.environment, m_dialogs, m_launcher,
            m_clipboard,        m_temporaryFiles,      script,    active.mode};
}

// HatuDir is read once; a later change of the setting does not reach an existing memory.
// proposal() comes through here too, so a user command run before the first post already fixes the
// directory.
PostMemory& FramePosts::memory() {
    if (!m_memory) m_memory.emplace(m_program.settings.HatuDir);
    return *m_memory;
}

std::string FramePosts::proposal() {
    return memory().proposal;
}

int FramePosts::post(LogDocument& doc, TextSelection& selection) {
    return postItems(doc, services(), memory(), selection);
}

int FramePosts::copyToClipboard(LogDocument& doc, TextSelection& selection, bool quoted) {
    return copyItemToClipboard(doc, services(), selection, quoted);
}

void FrameWindow::setUpPosts() {
    m_posts = std::make_unique<FramePosts>(*this, m_program, m_platform, m_launcher, m_temporary,
                                           helpRequest());
    // A plain pointer: m_posts owns the object and must outlive every use made through m_dialogs.
    m_dialogs.posts = m_posts.get();
}

}  // namespace kelm

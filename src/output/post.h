#pragma once
// 発言: a reply draft written from the environment file's post templates (header, the quoted
// text of the selected items or of the current one, footer) under a numbered file name, put
// on the clipboard and opened in the editor; and the two clipboard copies that share its
// quotation rules.

#include "document/environment_tables.h"
#include "document/load_loop.h"
#include "document/settings.h"
#include "output/post_dialogs.h"
#include "output/post_numbering.h"
#include "platform/clipboard.h"
#include "platform/launcher.h"
#include "platform/temporary_files.h"
#include "recognizer/script_file.h"
#include "views/post_commands.h"

namespace kelm {

struct PostServices {
    Settings& settings;
    const EnvironmentTables& environment;
    PostDialogs& dialogs;
    Launcher& launcher;
    Clipboard& clipboard;
    // For the separate quotation file of "$z".
    TemporaryFiles& temporaryFiles;
    const ScriptFile* script = nullptr;  // the script in use, for its fields
    ScriptMode scriptMode = ScriptMode::None;
};

// 1 after a post file was written, 0 when cancelled or when it could not be opened.
int postItems(LogDocument& doc, const PostServices& services, PostMemory& memory,
              TextSelection& selection);

// ｸﾘｯﾌﾟﾎﾞｰﾄﾞ複写, or with quoted 引用付きｸﾘｯﾌﾟﾎﾞｰﾄﾞ複写: 1 when something was copied.
int copyItemToClipboard(LogDocument& doc, const PostServices& services, TextSelection& selection,
                        bool quoted);

// What a log window calls; lives as long as the program.
class Posts final : public PostCommands {
public:
    explicit Posts(const PostServices& services)
        : m_services(services), m_memory(services.settings.HatuDir) {}

    int post(LogDocument& doc, TextSelection& selection) override {
        return postItems(doc, m_services, m_memory, selection);
    }
    int copyToClipboard(LogDocument& doc, TextSelection& selection, bool quoted) override {
        return copyItemToClipboard(doc, m_services, selection, quoted);
    }

private:
    PostServices m_services;
    PostMemory m_memory;
};

}  // namespace kelm

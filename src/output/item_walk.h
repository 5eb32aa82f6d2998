#pragma once
// The walk that 複写, 切り出し and 印刷 share: the selected items written in list order with
// the copy section's header and footer, or the print separator, and their marks updated as
// each is done.

#include "document/environment_tables.h"
#include "document/load_loop.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "output/output_file.h"
#include "recognizer/script_file.h"

namespace kelm {

// CommandFile: a user command's temporary file, which the walk writes to the end.
enum class ItemOutputKind { Copy, Cut, Print, CommandFile };

struct ItemWalk {
    ItemOutputKind kind = ItemOutputKind::Copy;
    const Settings& settings;
    const EnvironmentTables& environment;
    const ScriptFile* script = nullptr;  // the script in use, for its fields
    ScriptMode scriptMode = ScriptMode::None;
    bool headerAndFooter = true;      // ﾍｯﾀﾞ･ﾌｯﾀを付加; printing writes neither
    bool captureFields = true;        // the script's fields taken once from the current item
    bool temporarySelection = false;  // the current item is selected for this run only
};

struct WalkResult {
    bool written = false;    // false after a failed write, which has been shown; what was
                             // written stays
    bool cancelled = false;  // 取消 stopped the walk (never a CommandFile)
};

// Writes the selected items of doc to file under the progress dialog and closes the file.
WalkResult writeSelectedItems(LogDocument& doc, const ItemWalk& walk, OutputFile& file);

}  // namespace kelm

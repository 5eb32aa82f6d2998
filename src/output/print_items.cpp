/*
 * Prints items by way of a temporary text file: choose the items, ask, write them to the file,
 * hand its path to print and remove it. The item walk works on selected items, so with no
 * selection the current item is selected for the time of the call and released at the end.
 */
#include "output/print_items.h"

#include <optional>
#include <string>

#include "document/item_text.h"
#include "document/title_node.h"
#include "output/item_walk.h"
#include "output/output_file.h"
#include "output/print_messages.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/list_steps.h"
#include "views/marks.h"

namespace kelm {

int printItems(LogDocument& doc, const Settings& settings, const EnvironmentTables& environment,
               TemporaryFiles& temporary, const PrintTextFile& print) {
    TitleNode* current = doc.view.current;
    TitleNode* temporarySelection = nullptr;
    if (doc.selectedCount == 0) {
        if (!isItemWithText(current)) return 0;
        setSelected(doc, *current, true);
        temporarySelection = current;
    }
    // Once the temporary selection may be set, every return goes through here; a plain return
    // would leave the current item selected. The text of the item that was current on entry is
    // read again, since the walk deals with other items too.
    const auto finish = [&](int result) {
        if (temporarySelection != nullptr) setSelected(doc, *temporarySelection, false);
        readItemText(doc, current, true, settings);
        return result;
    };
    UserInterface& ui = doc.platform.ui;
    if (!ui.confirm(formatMessage(sjis(kMsgAskPrint), std::to_string(doc.selectedCount))))
        return finish(0);
    const std::optional<std::string> path = temporary.createFile();
    if (!path) {
        ui.error(formatMessage(sjis(kMsgPrintFileOpenFailed), temporary.directory()));
        return finish(0);
    }
    // Appended to, so that the fresh file keeps the mode it was made with.
    std::optional<OutputFile> file =
        openOutputFile(doc.platform.files, ui, *path, doc.platform.paths.separator(), {});
    if (!file) {
        // createFile has already made the file, so it has to go even though nothing was written to
        // it.
        doc.platform.files.remove(*path);
        return finish(0);
    }
    const ItemWalk walk{.kind = ItemOutputKind::Print,
                        .settings = settings,
                        .environment = environment,
                        .captureFields = false,
                        .temporarySelection = temporarySelection != nullptr};
    // A failed write, which has been shown, prints nothing. The file is removed whether the
    // printing succeeded, failed or was cancelled.
    if (writeSelectedItems(doc, walk, *file).written) print(*path);
    doc.platform.files.remove(*path);
    return finish(temporarySelection != nullptr ? 2 : 1);
}

}  // namespace kelm

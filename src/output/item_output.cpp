/*
 * Copies or cuts the selected items to a file or to the printer. A run chooses a destination,
 * opens it, lets writeSelectedItems walk the items, then prints the text or keeps the path as the
 * next proposal and starts the copy command if asked. With nothing selected, the current item is
 * selected for the run. From then on, each way out reads the current item's text again.
 */
#include "output/item_output.h"

#include <optional>
#include <string>

#include "document/item_text.h"
#include "document/log_document.h"
#include "output/copy_command.h"
#include "output/item_walk.h"
#include "output/output_file.h"
#include "views/list_steps.h"
#include "views/marks.h"

namespace kelm {

namespace {

void runCommand(const ItemOutputServices& services, const OutputFile& file) {
    const ProgramStart program = buildCopyCommand(services.environment.copy.command, file.path(),
                                                  std::to_string(file.startLine()));
    launchProgram(services.launcher, program);
}

}  // namespace

// Gives 0 when no walk took place, 1 after a walk over the selection it found and 2 after one over
// the temporarily selected current item. The value does not tell whether the walk finished.
int copyOrCutItems(LogDocument& doc, bool cut, const ItemOutputServices& services,
                   OutputChoices& choices) {
    TitleNode* current = doc.view.current;
    // Settled before setSelected touches the document, and kept, since later steps must know
    // whether the selection is theirs to undo.
    const bool temporary = doc.selectedCount == 0;
    if (temporary) {
        if (!isItemWithText(current)) return 0;
        setSelected(doc, *current, true);
    }
    const int written = temporary ? 2 : 1;
    // The way out when there is no destination or no open file: it undoes the temporary selection
    // and gives 0.
    auto endWithout = [&] {
        if (temporary) setSelected(doc, *current, false);
        readItemText(doc, current, true, services.settings);
        return 0;
    };
    std::optional<Destination> destination = chooseDestination(
        doc, services, choices, cut ? OutputOperation::Cut : OutputOperation::Copy);
    if (!destination) return endWithout();
    UserInterface& ui = doc.platform.ui;
    // A fresh temporary file is appended to, so that it keeps the mode it was made with.
    const OutputOpening opening{.overwrite =
                                    services.settings.AddMode == 1 && !destination->printing};
    std::optional<OutputFile> file = openOutputFile(doc.platform.files, ui, destination->path,
                                                    doc.platform.paths.separator(), opening);
    if (!file) {
        // A print destination is a temporary file, and no later step is reached that would remove
        // it.
        if (destination->printing) doc.platform.files.remove(destination->path);
        return endWithout();
    }
    const ItemWalk walk{.kind = cut ? ItemOutputKind::Cut : ItemOutputKind::Copy,
                        .settings = services.settings,
                        .environment = services.environment,
                        .script = services.script,
                        .scriptMode = services.scriptMode,
                        .headerAndFooter = choices.headerAndFooter,
                        .captureFields = !destination->printing,
                        .temporarySelection = temporary};
    const WalkResult result = writeSelectedItems(doc, walk, *file);
    const bool finished = result.written;
    // 取消 leaves the item it stopped at selected, even one selected for this run alone, so
    // that the person sees where the run ended.
    if (temporary && !result.cancelled) setSelected(doc, *current, false);
    if (destination->printing) {
        // A failed write prints nothing, but the text is not left behind either.
        if (finished) {
            printAndRemove(doc, services, destination->path);
        } else {
            doc.platform.files.remove(destination->path);
        }
    } else if (finished) {
        // Only a finished write to a file the person keeps sets the proposal and may start the
        // command; printing or an unfinished walk does neither.
        choices.proposal = destination->path;
        if (choices.runCommand) runCommand(services, *file);
    }
    readItemText(doc, current, true, services.settings);
    return written;
}

}  // namespace kelm

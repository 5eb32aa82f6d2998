/*
 * Writes the environment's title-output line and then the titles to a destination the user
 * chooses. writeTitleList picks and opens the file, has the two helpers fill it, and closes it.
 * When printing, the file is only a carrier: it is handed to the printer after a successful close,
 * and removed on each path that fails. A file the user named is left in place even when writing
 * stops early.
 */
#include "output/title_output.h"

#include <string>

#include "document/log_document.h"
#include "output/messages.h"
#include "output/output_fields.h"
#include "output/output_file.h"
#include "output/template_line.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// The highest number is searched for over the whole list, so the list need not be in number order.
// An empty list gives 0.
std::int32_t lastSeqNo(const LogDocument& doc) {
    std::int32_t last = 0;
    for (const TitleNode* n = doc.firstNode; n != nullptr; n = n->next)
        if (n->seqNo > last) last = n->seqNo;
    return last;
}

// The title-output line sees the clock and the log's names; no item is prepared for it.
bool writeTitleLine(LogDocument& doc, const ItemOutputServices& services, OutputFile& file) {
    // The context keeps references to this and to names, so both must live until the line is
    // written. With no script in the context, a marker only quotes the character after it.
    const OutputFields none;
    const LogNames names = logNamesOf(doc.filePath, doc.platform.paths.separator());
    const EnvironmentTables& environment = services.environment;
    const TemplateContext context{none,
                                  doc.platform.clock,
                                  names,
                                  environment.hpPaths,
                                  environment.patioPaths,
                                  environment.handleList};
    return writeTemplateLine(file, doc.platform.ui, environment.titleOutput, context);
}

// False when a write failed.
bool writeTitles(LogDocument& doc, const Settings& settings, OutputFile& file) {
    UserInterface& ui = doc.platform.ui;
    // Decided once, before the loop lowers selectedCount. Tested again inside, it would become
    // true after the last selected title and the unselected ones after it would be written too.
    const bool all = doc.selectedCount == 0;
    const std::int32_t total = lastSeqNo(doc) - 1;
    for (TitleNode* n = doc.arrangeCursor; n != nullptr && n->kind != kKindEnd; n = n->next) {
        if (n->seqNo == 0) continue;
        const bool selected = (n->flags & NodeFlag::Selected) != 0;
        if (all || selected) {
            if (!file.write(std::string(n->title) + "\n", ui)) return false;
            // Bit 2 of the setting keeps the selection. Otherwise a title is deselected only after
            // its write succeeded, so a failed one stays selected.
            if (selected && (settings.SakujyoMode & 2) == 0) {
                n->flags &= static_cast<std::uint16_t>(~NodeFlag::Selected);
                --doc.selectedCount;
            }
        }
        // Progress is reported at numbers divisible by 10. A nonzero answer stops the list but is
        // no failure: what was written so far is closed and kept or printed.
        if (n->seqNo % 10 == 0 && ui.advanceProgress(n->seqNo, total) != 0) break;
    }
    return true;
}

}  // namespace

int writeTitleList(LogDocument& doc, const ItemOutputServices& services, OutputChoices& choices) {
    std::optional<Destination> destination =
        chooseDestination(doc, services, choices, OutputOperation::Titles);
    if (!destination) return 0;
    UserInterface& ui = doc.platform.ui;
    // Overwriting needs AddMode 1 and a file the user named; the file for printing is opened
    // without it.
    const OutputOpening opening{
        .overwrite = services.settings.AddMode == 1 && !destination->printing, .countLines = false};
    std::optional<OutputFile> file = openOutputFile(doc.platform.files, ui, destination->path,
                                                    doc.platform.paths.separator(), opening);
    if (!file) {
        if (destination->printing) doc.platform.files.remove(destination->path);
        return 0;
    }
    if (!writeTitleLine(doc, services, *file)) {
        if (destination->printing) doc.platform.files.remove(destination->path);
        return 0;
    }
    ui.openProgress(sjis(kTitleCaption));
    const bool finished = writeTitles(doc, services.settings, *file);
    ui.advanceProgress(0, 0);
    // After a failed write the file is not closed here, and the result counts as not closed, so
    // nothing is printed or proposed.
    const bool closed = finished && file->close(ui);
    if (destination->printing) {
        if (closed) {
            printAndRemove(doc, services, destination->path);
        } else {
            doc.platform.files.remove(destination->path);
        }
    } else if (closed) {
        // The path is proposed next time only once the file was completed; the file used for
        // printing is not proposed.
        choices.titleProposal = destination->path;
    }
    // Also returned when writing the titles or closing the file failed.
    return 1;
}

}  // namespace kelm

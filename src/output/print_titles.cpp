/*
 * Writes the titles one per line to a temporary file, prints that file and removes it. The walk
 * follows the list from arrangeCursor to the end node, and takes either all titles or the selected
 * ones, which it normally deselects on the way.
 */
#include "output/print_titles.h"

#include <memory>
#include <optional>
#include <string>

#include "document/title_node.h"
#include "output/print_messages.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::int32_t kProgressStep = 10;

bool writeTitles(LogDocument& doc, const Settings& settings, FileWriter& out,
                 std::string_view path) {
    // Decided before the loop, since selectedCount falls as titles are deselected and may reach 0
    // halfway through.
    const bool all = doc.selectedCount == 0;
    const bool keep = (settings.SakujyoMode & 0x02) != 0;
    const std::int32_t total = doc.lastNode != nullptr ? doc.lastNode->seqNo - 1 : 0;
    for (TitleNode* node = doc.arrangeCursor; node != nullptr && node->kind != kKindEnd;
         node = node->next) {
        if (node->seqNo == 0) continue;
        const bool selected = (node->flags & NodeFlag::Selected) != 0;
        if (all || selected) {
            if (!out.write(std::string(node->title) + "\n")) {
                doc.platform.ui.error(formatMessage(sjis(kMsgPrintFileFailed), path));
                return false;
            }
        }
        // Comes after the write, so a title that could not be written stays selected. Bit 0x02 of
        // SakujyoMode keeps the selection.
        if (selected && !keep) {
            node->flags &= static_cast<std::uint16_t>(~NodeFlag::Selected);
            --doc.selectedCount;
        }
        // Reports at every tenth sequence number. A nonzero answer ends the walk, and the titles
        // written so far are still printed.
        if (node->seqNo % kProgressStep == 0 &&
            doc.platform.ui.advanceProgress(node->seqNo, total) != 0)
            break;
    }
    return true;
}

}  // namespace

int printTitles(LogDocument& doc, const Settings& settings, TemporaryFiles& temporary,
                const PrintTextFile& print) {
    const std::optional<std::string> path = temporary.createFile();
    std::unique_ptr<FileWriter> out =
        path ? doc.platform.files.openWriter(*path, WriteMode::Create) : nullptr;
    if (!out) {
        // Names the file if one was made, otherwise the directory that refused it.
        doc.platform.ui.error(
            formatMessage(sjis(kMsgPrintFileOpenFailed), path ? *path : temporary.directory()));
        if (path) doc.platform.files.remove(*path);
        return 0;
    }
    doc.platform.ui.openProgress(sjis(kMsgPrintingTitles));
    writeTitles(doc, settings, *out, *path);
    doc.platform.ui.advanceProgress(0, 0);
    // Closed before print reads the path, so that the whole text is in the file.
    out->close();
    print(*path);
    doc.platform.files.remove(*path);
    return 1;
}

}  // namespace kelm

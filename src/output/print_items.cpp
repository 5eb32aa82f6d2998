#include "output/print_items.h"

#include <memory>
#include <optional>
#include <string>

#include "document/item_text.h"
#include "document/title_node.h"
#include "output/print_messages.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

bool isSelected(const TitleNode& node) {
    return (node.flags & NodeFlag::Selected) != 0;
}

void setSelected(LogDocument& doc, TitleNode& node, bool on) {
    if (isSelected(node) == on) return;
    node.flags ^= NodeFlag::Selected;
    doc.selectedCount += on ? 1 : -1;
}

// 選択を保持する: a command that used the selection leaves it in place.
bool keepsSelection(const Settings& settings) {
    return (settings.SakujyoMode & 0x02) != 0;
}

class ItemWriter {
public:
    ItemWriter(LogDocument& doc, const Settings& settings, std::string_view separator,
               std::string_view path)
        : m_doc(doc), m_settings(settings), m_separator(separator), m_path(path) {}

    bool open() {
        m_out = m_doc.platform.files.openWriter(m_path, WriteMode::Create);
        return m_out != nullptr;
    }

    // False after a failed write, which is reported.
    bool item(const TitleNode& node) { return body(node) && separator(); }

    void close() {
        if (m_out) m_out->close();
        m_out.reset();
    }

private:
    bool body(const TitleNode& node) {
        if (node.startOffset == node.endOffset) return line(std::string(node.title) + "\n");
        const int lines = readItemText(m_doc, &node, false, m_settings) - 1;
        for (int i = 0; i < lines; ++i) {
            if (!line(std::string(m_doc.itemText.line(i)))) return false;
        }
        return true;
    }

    bool separator() {
        if (m_separator.empty()) return true;
        return line(m_separator.back() == '\n' ? std::string(m_separator)
                                               : std::string(m_separator) + "\n");
    }

    bool line(const std::string& text) {
        if (m_out && m_out->write(text)) return true;
        m_doc.platform.ui.error(formatMessage(sjis(kMsgPrintFileFailed), m_path));
        close();
        return false;
    }

    LogDocument& m_doc;
    const Settings& m_settings;
    std::string_view m_separator;
    std::string m_path;
    std::unique_ptr<FileWriter> m_out;
};

// The selected items in list order; the walk ends at the end node, once none is left
// selected, on a failed write or at 取消, which leaves the item just written selected.
void writeSelected(LogDocument& doc, const Settings& settings, ItemWriter& writer,
                   TitleNode* temporarySelection) {
    const std::int32_t total = doc.selectedCount;
    std::int32_t counter = 1;
    for (TitleNode* node = doc.firstNode;
         node != nullptr && node->kind != kKindEnd && doc.selectedCount > 0; node = node->next) {
        if (!isSelected(*node)) continue;
        if (!writer.item(*node)) return;
        if (doc.platform.ui.advanceProgress(counter++, total) != 0) return;
        if (!keepsSelection(settings) || node == temporarySelection) setSelected(doc, *node, false);
    }
}

}  // namespace

int printItems(LogDocument& doc, const Settings& settings, const EnvironmentTables& environment,
               TemporaryFiles& temporary, const PrintTextFile& print) {
    TitleNode* current = doc.view.current;
    TitleNode* temporarySelection = nullptr;
    if (doc.selectedCount == 0) {
        if (current == nullptr || current->kind == kKindEnd ||
            current->startOffset == current->endOffset)
            return 0;
        setSelected(doc, *current, true);
        temporarySelection = current;
    }
    const auto finish = [&](int result) {
        if (temporarySelection != nullptr) setSelected(doc, *temporarySelection, false);
        readItemText(doc, current, true, settings);
        return result;
    };
    if (!doc.platform.ui.confirm(
            formatMessage(sjis(kMsgAskPrint), std::to_string(doc.selectedCount))))
        return finish(0);
    const std::optional<std::string> path = temporary.createFile();
    if (!path) {
        doc.platform.ui.error(formatMessage(sjis(kMsgPrintFileOpenFailed), temporary.directory()));
        return finish(0);
    }
    ItemWriter writer(doc, settings, environment.printSeparator, *path);
    if (!writer.open()) {
        doc.platform.ui.error(formatMessage(sjis(kMsgPrintFileOpenFailed), *path));
        doc.platform.files.remove(*path);
        return finish(0);
    }
    doc.platform.ui.openProgress(sjis(kMsgPrinting));
    writeSelected(doc, settings, writer, temporarySelection);
    doc.platform.ui.advanceProgress(0, 0);
    writer.close();
    print(*path);
    // Removed whether the printing succeeded, failed or was cancelled.
    doc.platform.files.remove(*path);
    return finish(temporarySelection != nullptr ? 2 : 1);
}

}  // namespace kelm

#include "output/item_walk.h"

#include <optional>
#include <string>
#include <vector>

#include "document/item_text.h"
#include "output/messages.h"
#include "output/output_fields.h"
#include "output/print_messages.h"
#include "output/script_references.h"
#include "output/template_line.h"
#include "output/user_command_messages.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/list_steps.h"
#include "views/marks.h"

namespace kelm {

namespace {

enum class HeaderMode { Once, PerSection, PerRootMessage };

// Written items are gathered up to about this much text before it goes into the file.
constexpr std::size_t kStoreBytes = 64 * 1024;

bool contains(const char* text, std::string_view code) {
    return std::string_view(text).find(code) != std::string_view::npos;
}

std::u8string_view progressCaption(ItemOutputKind kind) {
    switch (kind) {
        case ItemOutputKind::Copy:
            return kCopyCaption;
        case ItemOutputKind::Cut:
            return kCutCaption;
        case ItemOutputKind::CommandFile:
            return kTemporaryFileCaption;
        case ItemOutputKind::Print:
            break;
    }
    return kMsgPrinting;
}

// One walk, from the opened file to its last item.
class ItemWalkRun {
public:
    ItemWalkRun(LogDocument& doc, const ItemWalk& walk, OutputFile& file)
        : m_doc(doc),
          m_walk(walk),
          m_texts(walk.environment.copy),
          m_withHeaders(walk.headerAndFooter && walk.kind != ItemOutputKind::Print),
          m_file(file),
          m_scriptFields(walk.script, walk.scriptMode),
          m_names(logNamesOf(doc.filePath, doc.platform.paths.separator())),
          m_context{m_fields,
                    doc.platform.clock,
                    m_names,
                    walk.environment.hpPaths,
                    walk.environment.patioPaths,
                    walk.environment.handleList,
                    m_scriptFields.source()} {
        const std::string_view header = m_texts.header;
        m_headerMode = header.starts_with("$o")         ? HeaderMode::PerRootMessage
                       : contains(m_texts.header, "$O") ? HeaderMode::PerSection
                                                        : HeaderMode::Once;
        m_headerPerItem = contains(m_texts.header, "$U");
        m_footerPerItem = contains(m_texts.footer, "$U");
        m_file.gatherWrites();
    }

    void captureScriptFields(const TitleNode& node) { m_scriptFields.capture(m_doc, node); }

    // False when a write failed. The walk stops at the end node, once nothing is left
    // selected, or at 取消, which leaves the item just written selected; a user command's
    // file is written whole.
    bool walk() {
        UserInterface& ui = m_doc.platform.ui;
        const std::int32_t total = m_doc.selectedCount;
        std::int32_t counter = 1;
        for (TitleNode* n = m_doc.firstNode; n != nullptr && n->kind != kKindEnd; n = n->next) {
            if (m_doc.selectedCount == 0) break;
            if ((n->flags & NodeFlag::Selected) == 0) continue;
            if (!writeItem(*n)) return false;
            if (ui.advanceProgress(counter++, total) != 0 &&
                m_walk.kind != ItemOutputKind::CommandFile) {
                m_cancelled = true;
                break;
            }
            m_stored.push_back(n);
            if (m_file.gatheredBytes() >= kStoreBytes && !store()) return false;
        }
        return store();
    }

    bool cancelled() const { return m_cancelled; }

    bool writeFooterOnce() {
        if (!m_withHeaders || m_footerPerItem || m_written == nullptr) return true;
        return writeTemplateLine(m_file, m_doc.platform.ui, m_texts.footer, m_context);
    }

private:
    // The gathered text into the file, and only then the marks of the items it holds: a
    // failed write leaves them selected and undeleted, so that nothing is cut that is not
    // kept. Marked in list order, each sees the ones after it as they were.
    bool store() {
        if (!m_file.flush(m_doc.platform.ui)) return false;
        for (TitleNode* node : m_stored) {
            unselect(*node);
            if (m_walk.kind == ItemOutputKind::Cut) markCut(*node);
        }
        m_stored.clear();
        return true;
    }

    bool writeItem(const TitleNode& node) {
        UserInterface& ui = m_doc.platform.ui;
        readItemText(m_doc, &node, false, m_walk.settings);
        prepareOutputFields(node, m_doc.itemText, m_fields);
        const char* sectionTitle = node.parent != nullptr ? node.parent->title : "";
        copyBounded(m_fields.sectionTitle, sizeof m_fields.sectionTitle, sectionTitle);
        if (!writeHeader(node)) return false;
        if (isEmptyItem(node)) {
            if (!m_file.write(std::string(node.title) + "\n", ui)) return false;
        } else {
            if (m_withHeaders && m_headerMode == HeaderMode::PerRootMessage &&
                node.kind == kKindForumMessage && node.depth == 0 &&
                !writeTemplateLine(m_file, ui, m_texts.header + 2, m_context))
                return false;
            for (int i = 0; i < m_doc.itemText.lineCount(); ++i)
                if (!m_file.write(m_doc.itemText.line(i), ui)) return false;
        }
        m_written = &node;
        if (m_walk.kind == ItemOutputKind::Print)
            return writeTemplateLine(m_file, ui, m_walk.environment.printSeparator, m_context);
        if (m_withHeaders && m_footerPerItem)
            return writeTemplateLine(m_file, ui, m_texts.footer, m_context);
        return true;
    }

    bool writeHeader(const TitleNode& node) {
        if (!m_withHeaders) return true;
        bool due = false;
        if (m_headerMode == HeaderMode::Once) {
            due = m_written == nullptr || m_headerPerItem;
        } else if (m_headerMode == HeaderMode::PerSection && node.parent != m_lastSection) {
            m_lastSection = node.parent;
            due = true;
        }
        return !due || writeTemplateLine(m_file, m_doc.platform.ui, m_texts.header, m_context);
    }

    // 選択を保持する keeps a selection the person made, never one made for this run.
    void unselect(TitleNode& node) {
        if (keepsSelection(m_walk.settings) && !m_walk.temporarySelection) return;
        setSelected(m_doc, node, false);
    }

    // With an unread memory, an item whose reply follows unmarked stays, so that the reply
    // keeps the message it answers.
    void markCut(TitleNode& node) {
        if ((node.flags & NodeFlag::Deleted) != 0) return;
        const TitleNode* next = node.next;
        while (next != nullptr && (next->seqNo == 0 || (next->flags & NodeFlag::Selected) != 0))
            next = next->next;
        if (m_doc.unreadMode != 0 && next != nullptr && next->parent == &node &&
            (next->flags & NodeFlag::Deleted) == 0)
            return;
        node.flags |= NodeFlag::Deleted;
        ++m_doc.deletedCount;
    }

    LogDocument& m_doc;
    const ItemWalk& m_walk;
    const CopyTexts& m_texts;
    bool m_withHeaders;
    OutputFile& m_file;
    HeaderMode m_headerMode = HeaderMode::Once;
    bool m_headerPerItem = false;
    bool m_footerPerItem = false;
    const TitleNode* m_lastSection = nullptr;
    const TitleNode* m_written = nullptr;
    bool m_cancelled = false;
    std::vector<TitleNode*> m_stored;  // written, waiting for store()
    OutputFields m_fields;
    ItemScriptFields m_scriptFields;
    LogNames m_names;
    TemplateContext m_context;
};

}  // namespace

WalkResult writeSelectedItems(LogDocument& doc, const ItemWalk& walk, OutputFile& file) {
    UserInterface& ui = doc.platform.ui;
    ItemWalkRun run(doc, walk, file);
    if (walk.captureFields && doc.view.current != nullptr)
        run.captureScriptFields(*doc.view.current);
    ui.openProgress(sjis(progressCaption(walk.kind)));
    const bool walked = run.walk();
    ui.advanceProgress(0, 0);
    return {walked && run.writeFooterOnce() && file.close(ui), run.cancelled()};
}

}  // namespace kelm

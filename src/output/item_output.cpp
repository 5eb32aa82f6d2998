#include "output/item_output.h"

#include <cstring>
#include <optional>
#include <string>

#include "document/item_text.h"
#include "document/log_document.h"
#include "output/copy_command.h"
#include "output/messages.h"
#include "output/output_fields.h"
#include "output/output_file.h"
#include "output/template_line.h"
#include "recognizer/script_fields.h"
#include "text/sjis.h"

namespace kelm {

namespace {

enum class HeaderMode { Once, PerSection, PerRootMessage };

bool contains(const char* text, std::string_view code) {
    return std::string_view(text).find(code) != std::string_view::npos;
}

bool hasText(const TitleNode& node) {
    return node.startOffset != node.endOffset;
}

// One copy or cut, from the opened file to its closing.
class ItemOutputRun {
public:
    ItemOutputRun(LogDocument& doc, bool cut, const ItemOutputServices& services,
                  const OutputChoices& choices, OutputFile& file, bool temporarySelection)
        : m_doc(doc),
          m_cut(cut),
          m_services(services),
          m_texts(services.environment.copy),
          m_withHeaders(choices.headerAndFooter),
          m_temporarySelection(temporarySelection),
          m_file(file),
          m_names(logNamesOf(doc.filePath, doc.platform.paths.separator())),
          m_context{m_fields,
                    doc.platform.clock,
                    m_names,
                    services.environment.hpPaths,
                    services.environment.patioPaths,
                    services.environment.handleList} {
        if (services.script != nullptr) {
            m_scriptSource.emplace(ScriptFieldSource{m_captures, *services.script});
            m_context.script = &*m_scriptSource;
        }
        const std::string_view header = m_texts.header;
        m_headerMode = header.starts_with("$o")         ? HeaderMode::PerRootMessage
                       : contains(m_texts.header, "$O") ? HeaderMode::PerSection
                                                        : HeaderMode::Once;
        m_headerPerItem = contains(m_texts.header, "$U");
        m_footerPerItem = contains(m_texts.footer, "$U");
    }

    void captureScriptFields(const TitleNode& node) {
        if (m_services.script != nullptr)
            kelm::captureScriptFields(m_doc, node, *m_services.script, m_services.scriptMode,
                                      m_captures);
    }

    // False when a write failed.
    bool walk() {
        UserInterface& ui = m_doc.platform.ui;
        const std::int32_t total = m_doc.selectedCount;
        std::int32_t counter = 1;
        for (TitleNode* n = m_doc.firstNode; n != nullptr && n->kind != kKindEnd; n = n->next) {
            if (m_doc.selectedCount == 0) break;
            if ((n->flags & NodeFlag::Selected) == 0) continue;
            if (!writeItem(*n)) return false;
            if (ui.advanceProgress(counter++, total) != 0) {
                m_cancelled = true;
                break;
            }
            unselect(*n);
            if (m_cut) markCut(*n);
        }
        return true;
    }

    // 取消 leaves the item it stopped at selected, even one selected for this run alone, so
    // that the person sees where the run ended.
    bool cancelled() const { return m_cancelled; }

    bool writeFooterOnce() {
        if (!m_withHeaders || m_footerPerItem || m_written == nullptr) return true;
        return writeTemplateLine(m_file, m_doc.platform.ui, m_texts.footer, m_context);
    }

private:
    bool writeItem(const TitleNode& node) {
        UserInterface& ui = m_doc.platform.ui;
        readItemText(m_doc, &node, false, m_services.settings);
        prepareOutputFields(node, m_doc.itemText, m_fields);
        const char* sectionTitle = node.parent != nullptr ? node.parent->title : "";
        copyBounded(m_fields.sectionTitle, sizeof m_fields.sectionTitle, sectionTitle);
        if (!writeHeader(node)) return false;
        if (!hasText(node)) {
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

    void unselect(TitleNode& node) {
        if ((m_services.settings.SakujyoMode & 2) != 0 && !m_temporarySelection) return;
        node.flags &= static_cast<std::uint16_t>(~NodeFlag::Selected);
        --m_doc.selectedCount;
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
    bool m_cut;
    const ItemOutputServices& m_services;
    const CopyTexts& m_texts;
    bool m_withHeaders;
    bool m_temporarySelection;
    OutputFile& m_file;
    HeaderMode m_headerMode = HeaderMode::Once;
    bool m_headerPerItem = false;
    bool m_footerPerItem = false;
    const TitleNode* m_lastSection = nullptr;
    const TitleNode* m_written = nullptr;
    bool m_cancelled = false;
    OutputFields m_fields;
    ScriptCaptures m_captures;
    std::optional<ScriptFieldSource> m_scriptSource;
    LogNames m_names;
    TemplateContext m_context;
};

void removeTemporarySelection(LogDocument& doc, TitleNode* node) {
    if ((node->flags & NodeFlag::Selected) == 0) return;
    node->flags &= static_cast<std::uint16_t>(~NodeFlag::Selected);
    --doc.selectedCount;
}

void runCommand(const ItemOutputServices& services, const OutputFile& file) {
    const ProgramStart program = buildCopyCommand(services.environment.copy.command, file.path(),
                                                  std::to_string(file.startLine()));
    launchProgram(services.launcher, program);
}

}  // namespace

int copyOrCutItems(LogDocument& doc, bool cut, const ItemOutputServices& services,
                   OutputChoices& choices) {
    TitleNode* current = doc.view.current;
    const bool temporary = doc.selectedCount == 0;
    if (temporary) {
        if (current == nullptr || current->kind == kKindEnd || !hasText(*current)) return 0;
        current->flags |= NodeFlag::Selected;
        ++doc.selectedCount;
    }
    const int written = temporary ? 2 : 1;
    auto endWithout = [&] {
        if (temporary) removeTemporarySelection(doc, current);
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
        if (destination->printing) doc.platform.files.remove(destination->path);
        return endWithout();
    }
    ItemOutputRun run(doc, cut, services, choices, *file, temporary);
    if (!destination->printing) run.captureScriptFields(*current);
    ui.openProgress(sjis(cut ? kCutCaption : kCopyCaption));
    const bool walked = run.walk();
    ui.advanceProgress(0, 0);
    if (temporary && !run.cancelled()) removeTemporarySelection(doc, current);
    const bool finished = walked && run.writeFooterOnce() && file->close(ui);
    if (destination->printing) {
        // A failed write prints nothing, but the text is not left behind either.
        if (finished) {
            printAndRemove(doc, services, destination->path);
        } else {
            doc.platform.files.remove(destination->path);
        }
    } else if (finished) {
        choices.proposal = destination->path;
        if (choices.runCommand) runCommand(services, *file);
    }
    readItemText(doc, current, true, services.settings);
    return written;
}

}  // namespace kelm

/*
 * Writes the selected items, or the current one when nothing is selected, into a post file through
 * templates, then fills the clipboard and starts the editor. postItems drives one PostRun in a
 * fixed order: prepare, request, takePath, open, walk, close, and after success copyToClipboard,
 * runEditor and rememberPath. takePath has to come before walk because the header and footer
 * expand its numbers. The steps share doc.itemText, a buffer that holds whichever item
 * readItemText read last, so postItems reads the current item again before it returns from a
 * started run. copyItemToClipboard goes the short way, with no file and no dialog.
 */
#include "output/post.h"

#include <optional>
#include <string>

#include "document/item_text.h"
#include "document/log_document.h"
#include "output/editor_command.h"
#include "output/messages.h"
#include "output/output_fields.h"
#include "output/output_file.h"
#include "output/post_number_list.h"
#include "output/post_quotation.h"
#include "output/script_references.h"
#include "output/template_line.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/content_selection.h"
#include "views/list_steps.h"
#include "views/marks.h"
#include "views/view_context.h"

namespace kelm {

namespace {

// The length limit handed to makeAbsolute; when that gives no path, postItems shows the open error
// and ends without a post.
constexpr std::size_t kPathBytes = 160;

bool contains(std::string_view text, std::string_view code) {
    return text.find(code) != std::string_view::npos;
}

// "$e" and a digit: that many lines are left out of the quotation.
int skippedLines(std::string_view message) {
    // The first "$e" alone counts, and one digit of it: "$e3" skips 3 lines, "$e12" skips 1, and
    // "$e" at the end or before a letter skips none.
    const std::size_t at = message.find("$e");
    if (at == std::string_view::npos || at + 2 >= message.size()) return 0;
    const char digit = message[at + 2];
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

// A startLine of 0 means nothing is marked; otherwise the mark belongs to the very node it was
// made on, compared by address.
bool marks(const TextSelection& selection, const TitleNode& node) {
    return selection.startLine != 0 && selection.item == &node;
}

QuoteRange markedRange(const LogDocument& doc, const TextSelection& selection) {
    const SelectionRange range = selectionRange(selection);
    const int offset = doc.view.blankColumnOn != 0 ? 1 : 0;
    return {range.firstLine - 1, range.firstColumn - offset, range.lastLine - 1,
            std::max(range.lastColumn - offset, 0)};
}

void clearMarks(TextSelection& selection) {
    selection.startLine = selection.endLine = 0;
    selection.startColumn = selection.endColumn = 0;
    selection.item = nullptr;
}

// The first selected item of the list as shown.
TitleNode* firstSelected(const LogDocument& doc) {
    // This starts at arrangeCursor while walk() starts at firstNode, so the item that proposes the
    // file name need not be the first one written.
    for (TitleNode* n = doc.arrangeCursor; n != nullptr && n->kind != kKindEnd; n = n->next)
        if ((n->flags & NodeFlag::Selected) != 0) return n;
    return nullptr;
}

// One post, from the first item's fields to the editor.
class PostRun {
public:
    PostRun(LogDocument& doc, const PostServices& services, PostMemory& memory,
            TextSelection& selection, bool temporarySelection)
        : m_doc(doc),
          m_services(services),
          m_memory(memory),
          m_selection(selection),
          m_temporarySelection(temporarySelection),
          m_scriptFields(services.script, services.scriptMode),
          m_names(logNamesOf(doc.filePath, doc.platform.paths.separator())),
          m_context{m_fields,
                    doc.platform.clock,
                    m_names,
                    services.environment.hpPaths,
                    services.environment.patioPaths,
                    services.environment.handleList,
                    m_scriptFields.source()} {}

    // The item read for display with its fields ready.
    void prepare(const TitleNode& node) {
        // The text must be read first, since the fields are made from m_doc.itemText; writeContent
        // later quotes from the same buffer.
        readItemText(m_doc, &node, true, m_services.settings);
        m_scriptFields.capture(m_doc, node);
        prepareOutputFields(node, m_doc.itemText, m_fields);
    }

    // What the name template of type proposes for the first item; the post-file proposal when
    // it proposes nothing.
    PostProposal propose(int type, const TitleNode& first) {
        // Starting from the remembered proposal clears what an earlier type left behind, both its
        // append choice and its number position.
        m_proposed = ProposedName{PostProposal{m_memory.proposal}};
        m_named = false;
        std::optional<PostEntryRef> ref = postEntryFor(m_services.environment, type, first);
        if (!ref || ref->entry->fileName[0] == '\0') return m_proposed.proposal;
        PostCounter& counter = m_memory.counterOf(m_services.environment, *ref);
        // The base is m_memory.proposal and not the previous result, so changing types back and
        // forth in the dialog does not pile one name upon another.
        m_proposed = proposePostName(*ref->entry, counter, postSectionCode(first), m_context,
                                     m_memory.proposal, (m_services.settings.ExecMode & 2) != 0,
                                     m_doc.platform);
        m_named = true;
        return m_proposed.proposal;
    }

    // Gathers what the dialog shows. The propose callback keeps hold of this run and of first, so
    // both must outlive the dialog call, as they do in postItems.
    PostRequest request(TitleNode& first) {
        const Settings& s = m_services.settings;
        PostRequest request{s.FileDlgMode, s.HatuSafix, {}, {}, {}, {}};
        for (const char* name : m_services.environment.postTypeNames) {
            // The names end at the first empty slot; anything after it is not offered.
            if (name[0] == '\0') break;
            request.typeNames.emplace_back(name);
        }
        // A type the environment file no longer lists is the first one.
        const int types = static_cast<int>(request.typeNames.size());
        const int type = s.HatuTypeMode >= 0 && s.HatuTypeMode < types ? s.HatuTypeMode : 0;
        request.options = {type, s.AddMode == 0, s.HatuMode2, s.HatuCopyMode != 0,
                           s.HatuClipMode != 0};
        request.proposal = propose(request.options.type, first);
        // The first proposal can override the append choice taken from AddMode, so the dialog
        // opens with the two already in agreement.
        applyProposal(request.proposal, request.options);
        request.propose = [this, &first](int type) { return propose(type, first); };
        return request;
    }

    // The counter of the entry after OK with path; the numbers of the header and footer.
    void takePath(std::string path, int type, const TitleNode& first) {
        // m_proposed still holds the result of the last propose() call, and the entered path is
        // compared with that. If the counter stood at 7 and the offered name is accepted, it
        // becomes 8 and the templates get "8" and "008". Without a matching entry the number is 0.
        m_path = std::move(path);
        m_type = type;
        int number = 0;
        if (std::optional<PostEntryRef> ref = postEntryFor(m_services.environment, type, first)) {
            PostCounter& counter = m_memory.counterOf(m_services.environment, *ref);
            takeEnteredName(counter, m_proposed, m_path, postSectionCode(first),
                            m_doc.platform.paths);
            number = counter.counter;
        }
        m_numbers.emplace(number);
    }

    bool open() {
        // AddMode is the dialog's choice by now, because postItems calls takeOptions before
        // open().
        const OutputOpening opening{.overwrite = m_services.settings.AddMode == 1};
        m_file = openOutputFile(m_doc.platform.files, m_doc.platform.ui, m_path,
                                m_doc.platform.paths.separator(), opening);
        return m_file.has_value();
    }

    // False when a write failed.
    bool walk() {
        // Writes the selected items in list order. A failed write returns before finishItem, so
        // that item is not deselected here.
        for (TitleNode* n = m_doc.firstNode; n != nullptr && n->kind != kKindEnd; n = n->next) {
            // The count is looked at again for each node, as finishItem may take selections off on
            // the way.
            if (m_doc.selectedCount == 0) break;
            if ((n->flags & NodeFlag::Selected) == 0) continue;
            bool last = false;
            if (!writeItem(*n, last)) return false;
            finishItem(*n);
            if (last) break;
        }
        return true;
    }

    // False when the post file could not be completed.
    bool close() {
        // The result of closing the quotation file is not passed on; success of the post depends
        // on the post file alone.
        if (m_quotation) m_quotation->close(m_doc.platform.ui);
        return m_file->close(m_doc.platform.ui);
    }

    // The quoted text on the clipboard, as the clipboard commands put it there.
    void copyToClipboard() {
        // Without a mark this copies the item that walk() prepared last, since its text is still
        // in m_doc.itemText. A marked item is read again first, whether or not it was part of the
        // post.
        const Settings& s = m_services.settings;
        QuoteRange range = QuoteRange::whole(m_doc.itemText);
        if (m_selection.startLine != 0 && m_selection.item != nullptr) {
            readItemText(m_doc, m_selection.item, true, s);
            range = markedRange(m_doc, m_selection);
        }
        const std::string_view prefix = s.HatuClipMode != 0 ? std::string_view(s.Innyou) : "";
        m_services.clipboard.setText(clipboardText(m_doc.itemText, range, prefix));
        // The mark is used up here, so it does not narrow the next copy or post.
        clearMarks(m_selection);
    }

    void runEditor(const TitleNode& first) {
        const Settings& s = m_services.settings;
        if (s.HatuMode2 == 2) return;
        // The line is asked for after writing, when m_file is closed but the object still exists.
        const std::string startLine = std::to_string(m_file->startLine());
        const std::string itemLine = std::to_string(first.startLine);
        const EditorValues values{m_path, m_quotationPath, m_doc.filePath, startLine, itemLine};
        const std::vector<std::string> command = buildEditorCommand(s.Editor, values);
        // Mode 2 has returned above, so modes 1 and 3 are the ones that wait.
        const LaunchWait wait = s.HatuMode2 == 0 ? LaunchWait::NoWait : LaunchWait::Wait;
        if (command.empty() || !m_services.launcher.start(command, wait).started) {
            // An empty command has no program word to show, so the message names the whole Editor
            // setting instead.
            const std::string& program = command.empty() ? s.Editor : command.front();
            m_doc.platform.ui.error(formatMessage(sjis(kMsgEditorNotStarted), program));
            return;
        }
        // After a non-waiting start the editor may still read it; it goes with the program's
        // temporary directory.
        if (wait == LaunchWait::Wait && !m_quotationPath.empty())
            m_doc.platform.files.remove(m_quotationPath);
    }

    // The post path is the next proposal when no name template made one.
    void rememberPath() {
        // m_named reflects the last type proposed for, which is why propose() resets it at each
        // call.
        if (!m_named) m_memory.proposal = m_path;
    }

private:
    bool writeItem(TitleNode& node, bool& last) {
        // The entry is looked up per item because built-in types match on the item's kind: one
        // post can mix several templates. An item with no entry still has its content written,
        // without header or footer.
        std::optional<PostEntryRef> ref = postEntryFor(m_services.environment, m_type, node);
        const PostTemplate* entry = ref ? ref->entry : nullptr;
        // Must precede the three writes below, which expand this item's fields or quote its text.
        prepare(node);
        if (entry != nullptr && !writeHeader(node, *entry, last)) return false;
        if (!writeContent(node, entry)) return false;
        if (entry == nullptr || entry->footer[0] == '\0') return true;
        return writeTemplateLine(*m_file, m_doc.platform.ui, entry->footer, numbered({}));
    }

    // Works on a copy of m_context, so a number list made for one header does not reach the footer
    // or the mark. It needs m_numbers, which takePath fills.
    TemplateContext numbered(std::string_view numberList) const {
        TemplateContext context = m_context;
        context.post = m_numbers->values(numberList);
        return context;
    }

    // With "$k" the selected items' numbers go into the header, and this item alone is written.
    bool writeHeader(TitleNode& node, const PostTemplate& entry, bool& last) {
        if (entry.header[0] == '\0') return true;
        std::string list;
        if (contains(entry.header, "$k")) {
            last = true;
            list = collectNumbers(node, entry.header);
        }
        return writeTemplateLine(*m_file, m_doc.platform.ui, entry.header, numbered(list));
    }

    // The room is what the header leaves of 500 bytes when expanded with an empty list: a header
    // of 120 bytes leaves 380, and one of 500 or more leaves 0, the min keeping the unsigned
    // subtraction from wrapping round.
    std::string collectNumbers(TitleNode& first, std::string_view header) {
        const std::size_t fixed = expandTemplate(header, numbered({})).text.size();
        PostNumberList list(kNumberListLimit - std::min(fixed, kNumberListLimit));
        const bool keep = keepsSelection(m_services.settings);
        for (TitleNode* n = &first; n != nullptr && n->kind != kKindEnd; n = n->next) {
            if ((n->flags & NodeFlag::Selected) == 0) continue;
            if (!list.add(n->msgNo)) {
                // The post goes on with the numbers gathered so far; the item that did not fit and
                // those after it keep their selection.
                m_doc.platform.ui.error(sjis(kMsgTooManySelected));
                break;
            }
            // The others are done once their number is taken, as walk() stops after this item. The
            // first one is left to finishItem.
            if (n != &first && !keep) setSelected(m_doc, *n, false);
        }
        return list.text();
    }

    bool writeContent(const TitleNode& node, const PostTemplate* entry) {
        const Settings& s = m_services.settings;
        const std::string_view message = entry != nullptr ? entry->message : "";
        // Leaving out the content counts as success, so the footer still follows.
        if (s.HatuCopyMode == 0 || contains(message, "$d")) return true;
        QuoteStyle style;
        // The message template serves as the quote mark and is expanded with this item's fields.
        if (entry != nullptr && s.HatuClipMode != 0 && !message.empty())
            style.mark = expandTemplate(message, numbered({})).text;
        style.keepWrapped = contains(message, "$Z");
        // A mark narrows the quotation when the current item is posted without a selection;
        // selected items are quoted whole. The lines skipped by "$e" apply to whole items and not
        // to a marked part.
        const bool marked = m_temporarySelection && marks(m_selection, node);
        const QuoteRange range = marked ? markedRange(m_doc, m_selection)
                                        : QuoteRange::whole(m_doc.itemText, skippedLines(message));
        // The search minds case: "$z" sends the quotation to its own file, while "$Z" above sets
        // keepWrapped.
        if (contains(message, "$z")) return writeQuotation(node, range, style);
        return writeQuotedLines(*m_file, m_doc.platform.ui, m_doc.itemText, range, style);
    }

    // The quotation goes to a file of its own, made fresh for this post; a failure there is
    // shown and leaves "$z" empty, but the post goes on.
    bool writeQuotation(const TitleNode& node, const QuoteRange& range, QuoteStyle style) {
        UserInterface& ui = m_doc.platform.ui;
        // Opened at the first item that needs it and then shared by the later ones. The failed
        // flag keeps a failure from being tried and shown again for each item.
        if (!m_quotation && !m_quotationFailed) openQuotation();
        if (!m_quotation || !m_quotation->isOpen()) return true;
        style.cutAfter = kQuotationFileCut;
        // An item without text contributes its title as a single line.
        if (isEmptyItem(node))
            m_quotation->write(std::string(node.title) + "\n", ui);
        else
            writeQuotedLines(*m_quotation, ui, m_doc.itemText, range, style);
        return true;
    }

    void openQuotation() {
        UserInterface& ui = m_doc.platform.ui;
        std::optional<std::string> path = m_services.temporaryFiles.createFile();
        if (path) {
            m_quotation = openOutputFile(m_doc.platform.files, ui, *path,
                                         m_doc.platform.paths.separator(), {});
        } else {
            ui.error(
                formatMessage(sjis(kMsgOutputOpenFailed), m_services.temporaryFiles.directory()));
        }
        // Covers both failures, no temporary name and no opened file. The path is stored after
        // success alone, so the editor command otherwise gets an empty one.
        m_quotationFailed = !m_quotation;
        if (m_quotation) m_quotationPath = *path;
    }

    // A temporary selection comes off even when the settings keep selections, because postItems
    // made it and not the user.
    void finishItem(TitleNode& node) {
        if (keepsSelection(m_services.settings) && !m_temporarySelection) return;
        setSelected(m_doc, node, false);
    }

    LogDocument& m_doc;
    const PostServices& m_services;
    PostMemory& m_memory;
    TextSelection& m_selection;
    bool m_temporarySelection;
    OutputFields m_fields;
    ItemScriptFields m_scriptFields;
    LogNames m_names;
    // Must stay declared after m_fields, m_scriptFields and m_names: members are initialised in
    // declaration order and this one is built from those three.
    TemplateContext m_context;
    ProposedName m_proposed;
    bool m_named = false;  // m_proposed came from a name template
    std::string m_path;
    int m_type = 0;
    std::optional<PostNumberTexts> m_numbers;
    std::optional<OutputFile> m_file;
    // Empty until an item's message template contains "$z".
    std::optional<OutputFile> m_quotation;
    bool m_quotationFailed = false;
    std::string m_quotationPath;
};

// The dialog speaks of appending while AddMode stores the opposite, so append true becomes 0.
void takeOptions(Settings& settings, const PostOptions& options) {
    settings.HatuTypeMode = static_cast<std::int16_t>(options.type);
    settings.AddMode = options.append ? 0 : 1;
    settings.HatuMode2 = static_cast<std::int16_t>(options.startMode);
    settings.HatuCopyMode = options.copyContent ? 1 : 0;
    settings.HatuClipMode = options.quote ? 1 : 0;
}

}  // namespace

int postItems(LogDocument& doc, const PostServices& services, PostMemory& memory,
              TextSelection& selection) {
    TitleNode* current = doc.view.current;
    const bool temporary = doc.selectedCount == 0;
    // Selecting the current item for the length of the post lets the steps below deal with
    // selected items alone.
    if (temporary) {
        if (!isItemWithText(current)) return 0;
        setSelected(doc, *current, true);
    }
    // The way out without a post: it takes back the temporary selection and reads the current item
    // again, since prepare() may have put another item's text in its place.
    auto endWithout = [&] {
        if (temporary) setSelected(doc, *current, false);
        readItemText(doc, current, true, services.settings);
        return 0;
    };
    TitleNode* first = firstSelected(doc);
    if (first == nullptr) return endWithout();
    PostRun run(doc, services, memory, selection, temporary);
    run.prepare(*first);
    const PostAnswer answer = services.dialogs.choosePostFile(run.request(*first));
    if (!answer.ok) return endWithout();
    // Comes before the test for an empty name, so OK without a name still keeps the chosen
    // options.
    takeOptions(services.settings, answer.options);
    if (answer.name.empty()) return endWithout();
    std::optional<std::string> path = doc.platform.paths.makeAbsolute(answer.name, kPathBytes);
    if (!path) {
        doc.platform.ui.error(formatMessage(sjis(kMsgOutputOpenFailed), answer.name));
        return endWithout();
    }
    // The counter moves on here, before the file is opened, because the header and footer need the
    // final number.
    run.takePath(std::move(*path), answer.options.type, *first);
    if (!run.open()) return endWithout();
    const bool written = run.walk();
    // Needed after a failed write, where walk() returned without finishItem.
    if (temporary) setSelected(doc, *current, false);
    // close() stands first in the condition so that it also runs after a failed write, and the
    // editor starts on a file already closed.
    if (run.close() && written) {
        run.copyToClipboard();
        run.runEditor(*first);
        run.rememberPath();
    }
    readItemText(doc, current, true, services.settings);
    return 1;
}

int copyItemToClipboard(LogDocument& doc, const PostServices& services, TextSelection& selection,
                        bool quoted) {
    const TitleNode* current = doc.view.current;
    if (!isItemWithText(current)) return 0;
    // Comes before the range, because whole() takes its last line from the text just read.
    readItemText(doc, current, true, services.settings);
    const QuoteRange range =
        marks(selection, *current) ? markedRange(doc, selection) : QuoteRange::whole(doc.itemText);
    const std::string_view prefix = quoted ? std::string_view(services.settings.Innyou) : "";
    services.clipboard.setText(clipboardText(doc.itemText, range, prefix));
    // Clears the mark even when it lay on another item and was not used for this copy.
    clearMarks(selection);
    return 1;
}

}  // namespace kelm

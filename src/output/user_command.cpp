/*
 * Runs a command line from the environment tables for the item being shown. runUserCommand gathers
 * the values the line can name, settles which command is meant, writes the temporary file if the
 * line asks for one, expands the words and starts the program. If it waited for the program, it
 * removes that file and compares the log on disk with what was loaded. The preview and the list of
 * commands share the same values and expansion but start nothing. Script captures are owned by a
 * CommandFields object, which must outlive the values that point to them.
 */
#include "output/user_command.h"

#include <cstring>

#include "document/item_text.h"
#include "document/unread_memory.h"
#include "output/item_walk.h"
#include "output/messages.h"
#include "output/output_file.h"
#include "output/script_references.h"
#include "output/user_command_messages.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/list_steps.h"
#include "views/marks.h"

namespace kelm {

namespace {

constexpr std::size_t kListLineBytes = 72;
constexpr std::size_t kLogBaseNameBytes = 8;
constexpr std::string_view kTemporaryExtension = ".@_@";
constexpr std::uint8_t kMemoryOnly = 3;  // unreadMode 記憶のみ: the memory is all there is

// The name a person recognises the file by: the section's code for "$p", the log's base
// name for "$P". It comes from the log, so it cannot name a directory.
std::string temporaryStem(const LogDocument& doc, const TitleNode& item, std::string_view text) {
    // Stays empty when the item has no parent or the log name has no base; the fallback at the end
    // then supplies a name.
    std::string stem;
    if (text.find("$p") != std::string_view::npos) {
        if (item.parent != nullptr) stem = senderIdOf(*item.parent);
    } else {
        const LogNames names = logNamesOf(doc.filePath, doc.platform.paths.separator());
        stem = cutToBytes(names.baseName, kLogBaseNameBytes);
    }
    // Separators and control bytes become "_", so "a/b" gives "a_b" and the name stays inside the
    // temporary directory.
    for (char& c : stem)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
    return stem.empty() ? "KELM" : stem;
}

// A file of the selected items, or of the item alone when none is selected, written as copy
// writes them; its path, or nothing when it could not be written (which has been shown).
class TemporaryFile {
public:
    TemporaryFile(LogDocument& doc, TitleNode& item, const UserCommandServices& services)
        : m_doc(doc), m_item(item), m_services(services) {}

    std::optional<std::string> write(std::string_view text) {
        if (m_doc.selectedCount == 0) {
            // Returns directly and not through finish(), because nothing has been selected yet.
            if (!isItemWithText(&m_item)) return std::nullopt;
            // The writer works on selected items, so a lone item is selected for the duration. The
            // flag remembers to undo this and leaves a selection made by the user alone.
            setSelected(m_doc, m_item, true);
            m_temporarySelection = true;
        }
        std::optional<std::string> path = m_services.temporaryFiles.createNamedFile(
            temporaryStem(m_doc, m_item, text), kTemporaryExtension);
        UserInterface& ui = m_doc.platform.ui;
        if (!path) {
            ui.error(
                formatMessage(sjis(kMsgOutputOpenFailed), m_services.temporaryFiles.directory()));
            return finish(std::nullopt);
        }
        // The new file is empty: appended to, it keeps the mode only its owner can use.
        std::optional<OutputFile> file =
            openOutputFile(m_doc.platform.files, ui, *path, m_doc.platform.paths.separator(), {});
        if (!file) {
            // A file that could not be opened or filled is removed, so no empty or partial one is
            // left for a command to read.
            m_doc.platform.files.remove(*path);
            return finish(std::nullopt);
        }
        const ItemWalk walk{.kind = ItemOutputKind::CommandFile,
                            .settings = m_services.settings,
                            .environment = m_services.environment,
                            .script = m_services.script,
                            .scriptMode = m_services.scriptMode,
                            .headerAndFooter = wantsHeaders(text),
                            .temporarySelection = m_temporarySelection};
        if (!writeSelectedItems(m_doc, walk, *file).written) {
            m_doc.platform.files.remove(*path);
            return finish(std::nullopt);
        }
        return finish(path);
    }

private:
    // Every return after the selection step passes through here. It takes back the temporary
    // selection and reads the shown item's text again, since the walk over the selected items
    // reads others.
    std::optional<std::string> finish(std::optional<std::string> path) {
        if (m_temporarySelection) setSelected(m_doc, m_item, false);
        readItemText(m_doc, &m_item, true, m_services.settings);
        return path;
    }

    LogDocument& m_doc;
    TitleNode& m_item;
    const UserCommandServices& m_services;
    bool m_temporarySelection = false;
};

// The file being shown, as it was loaded.
const LoadedFile& loadedFile(const LogDocument& doc) {
    // Entries are counted from 1, and a number out of range falls back to the first file.
    const int index = doc.currentFile >= 1 && doc.currentFile <= kMaxFiles ? doc.currentFile : 1;
    return doc.loadedFiles[static_cast<std::size_t>(index)];
}

// The same file, the same size and the same modification time to the nanosecond: a rewrite
// within the same second, or another file put under its name, is a change.
bool unchanged(const LoadedFile& loaded, const FileStatus& now) {
    // A file whose status was not known when it was loaded counts as changed.
    return loaded.known && now.device == loaded.device && now.inode == loaded.inode &&
           now.size == loaded.size && now.modified == loaded.modified &&
           now.modifiedNanos == loaded.modifiedNanos;
}

void dropMemoryEntry(LogDocument& doc, const Settings& settings) {
    UnreadMemory memory(doc, settings);
    // The entry is closed only if the memory is usable and the rewrite began, which a result of 0
    // reports.
    if (memory.usable() && memory.beginRewrite(true) == 0) memory.closeEntry(true);
}

// Gives kLogDeleted or kLogChanged after telling the user, or else 1 when a temporary file was
// written and 0 when none was.
int examineLog(LogDocument& doc, const UserCommandServices& services, bool withFile) {
    UserInterface& ui = doc.platform.ui;
    const std::optional<FileStatus> now = doc.platform.files.status(doc.filePath);
    // Only a log that is not part of a multi-file view is reported as deleted. With multiFile set,
    // a missing file falls through and is reported as changed.
    if (!now && doc.multiFile == 0) {
        ui.error(formatMessage(sjis(kMsgDeletedByCommand), doc.filePath));
        // The unread memory is dropped only in the mode where it is the sole record, and not while
        // the memory is switched off.
        if (!services.memoryOff && doc.unreadMode == kMemoryOnly)
            dropMemoryEntry(doc, services.settings);
        return kLogDeleted;
    }
    if (!now || !unchanged(loadedFile(doc), *now)) {
        ui.error(formatMessage(sjis(kMsgChangedByCommand), doc.filePath));
        return kLogChanged;
    }
    return withFile ? 1 : 0;
}

// Captured once for the command line; the temporary file's headers capture their own.
class CommandFields {
public:
    CommandFields(LogDocument* doc, const UserCommandServices& services) {
        // Without a log, a current item or a script there is nothing to capture, and source()
        // stays null.
        if (doc == nullptr || doc->view.current == nullptr || services.script == nullptr) return;
        m_fields.emplace(services.script, services.scriptMode);
        m_fields->capture(*doc, *doc->view.current);
        // Capturing may leave other text loaded than the item's own, so the item is read again for
        // what follows.
        readItemText(*doc, doc->view.current, true, services.settings);
    }
    const ScriptFieldSource* source() const { return m_fields ? m_fields->source() : nullptr; }

private:
    std::optional<ItemScriptFields> m_fields;
};

// What the person runs: the words as expanded, or the line as edited when "$d" asked for
// the edit dialog and the line was changed there; the edited line is the person's own, split
// at its blanks and quotes. Nothing for ｷｬﾝｾﾙ.
std::optional<std::vector<std::string>> commandArguments(const UserCommandLine& line,
                                                         UserCommandDialogs& dialogs) {
    if (!line.edit) return line.arguments;
    const std::string edited = dialogs.editCommand(line.text);
    if (edited.empty()) return std::nullopt;
    // An unchanged line keeps the words as expanded. Splitting it again could cut a value with a
    // blank in it, such as "my log", into two arguments.
    if (edited == line.text) return line.arguments;
    return splitCommandLine(edited);
}

}  // namespace

std::string proposalDirectory(std::string_view proposal, const Platform& platform) {
    if (proposal.empty()) return {};
    const std::optional<FileStatus> status = platform.files.status(proposal);
    // A path that does not exist is treated like a file: its directory part is returned. An
    // existing directory is returned itself, so "/out" gives "/out/".
    if (!status || !status->isDirectory) return std::string(platform.paths.directory(proposal));
    const char separator = platform.paths.separator();
    return proposal.ends_with(separator) ? std::string(proposal)
                                         : std::string(proposal) + separator;
}

std::string_view userCommandText(const EnvironmentTables& environment, int command) {
    // An invalid number gives an empty text. previewUserCommand relies on this when it passes -1
    // for a request without a command.
    if (command < 0 || command >= kUserCommands) return {};
    const char* text = environment.userCommands[command];
    // The view points into the environment tables, and its length is bounded in case the text
    // fills its buffer.
    return {text, strnlen(text, kUserCommandBytes)};
}

UserCommandValues userCommandValues(const UserCommandRequest& request) {
    UserCommandValues values;
    values.proposals = request.proposals;
    // Without a log only the proposals are set; the item and the names keep their defaults.
    if (request.doc == nullptr) return values;
    values.item = request.doc->view.current;
    values.contentLoaded = request.doc->view.contentLoaded;
    values.names = logNamesOf(request.doc->filePath, request.doc->platform.paths.separator());
    return values;
}

std::vector<std::string> userCommandListLines(const EnvironmentTables& environment,
                                              const UserCommandValues& values) {
    std::vector<std::string> lines;
    // A command without text still gets a line with its key, so the position in the list equals
    // the command number.
    for (int i = 0; i < kUserCommands; ++i) {
        std::string line = " ";
        line += kCommandKeys[static_cast<std::size_t>(i)];
        line += " :";
        const std::string_view text = userCommandText(environment, i);
        if (!text.empty()) line += " " + expandUserCommand(text, values).text;
        // Short lines are filled with blanks to 72 bytes; longer ones are not cut.
        if (line.size() < kListLineBytes) line.append(kListLineBytes - line.size(), ' ');
        lines.push_back(std::move(line));
    }
    return lines;
}

// No temporary file is written for a preview, so temporaryPath is still empty when the line is
// expanded.
UserCommandLine previewUserCommand(const UserCommandRequest& request,
                                   const UserCommandServices& services) {
    const CommandFields fields(request.doc, services);
    UserCommandValues values = userCommandValues(request);
    values.script = fields.source();
    return expandUserCommand(userCommandText(services.environment, request.command.value_or(-1)),
                             values);
}

UserCommandRun runUserCommand(const UserCommandRequest& request,
                              const UserCommandServices& services) {
    LogDocument* doc = request.doc;
    const CommandFields fields(doc, services);
    UserCommandValues values = userCommandValues(request);
    // Set before the list is shown, so the lines to choose from already contain the captured
    // fields.
    values.script = fields.source();
    std::optional<int> command = request.command;
    if (!command)
        command =
            services.dialogs.chooseCommand(userCommandListLines(services.environment, values));
    if (!command) return {};
    const std::string_view text = userCommandText(services.environment, *command);
    if (text.empty()) return {};
    // The file must exist before the line is expanded, because the expansion inserts its path. If
    // it cannot be written, the command is not run.
    if (usesTemporaryFile(text)) {
        TitleNode* item = doc != nullptr ? doc->view.current : nullptr;
        std::optional<std::string> path =
            item != nullptr ? TemporaryFile(*doc, *item, services).write(text) : std::nullopt;
        if (!path) return {};
        values.temporaryPath = *path;
    }
    const bool withFile = !values.temporaryPath.empty();
    // Called when the command is not started, or after the wait for it. A program started without
    // waiting may still be reading the file, so that path leaves it in place.
    auto removeFile = [&] {
        if (withFile && doc != nullptr) doc->platform.files.remove(values.temporaryPath);
    };
    const std::optional<std::vector<std::string>> arguments =
        commandArguments(expandUserCommand(text, values), services.dialogs);
    if (!arguments) {
        removeFile();
        return {};
    }
    // A line that expands to no words counts as handled, with result 1, but nothing is started.
    if (arguments->empty()) {
        removeFile();
        return {1, false};
    }
    // The mode comes from the command's own text, so editing the line in the dialog does not
    // change whether the program is waited for.
    const int mode = userCommandStartMode(text);
    UserCommandRun run;
    run.started =
        services.launcher.start(*arguments, mode == 0 ? LaunchWait::NoWait : LaunchWait::Wait)
            .started;
    // Without a wait the program may still be running, so comparing the log now would prove
    // nothing; without a log there is nothing to compare.
    if (mode == 0 || doc == nullptr) {
        run.result = 1;
        return run;
    }
    removeFile();
    // The log is examined even when the program failed to start, and run.started carries that
    // outcome separately.
    run.result = examineLog(*doc, services, withFile);
    return run;
}

}  // namespace kelm

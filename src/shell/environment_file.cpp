/*
 * Creates an environment file from the master template, or converts an old one with its help. Both
 * operations read and check their inputs first, reporting the first problem and stopping there.
 * They then write the complete result under another name and rename it over the real one as the
 * last step, so a failure on the way leaves the existing file in place. Conversion also writes a
 * backup before that rename.
 */
#include "shell/environment_file.h"

#include <optional>
#include <vector>

#include "shell/environment_lines.h"
#include "shell/environment_merge.h"
#include "shell/messages.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::string_view kMasterFileName = "DAZEDUR.DAT";

enum class WriteOutcome { Written, CannotCreate, WriteFailed };

// Writes a whole file and syncs it; a file that could not be written completely is removed.
WriteOutcome writeWholeFile(FileSystem& files, std::string_view path, std::string_view bytes) {
    std::unique_ptr<FileWriter> writer = files.openWriter(path, WriteMode::Create);
    if (!writer) return WriteOutcome::CannotCreate;
    // A failed write skips the sync, but close() is still called, and its result counts too: a
    // file is only Written when all three succeed. Closing comes before the removal below.
    bool written = writer->write(bytes) && writer->flushAndSync();
    bool closed = writer->close();
    if (written && closed) return WriteOutcome::Written;
    files.remove(path);
    return WriteOutcome::WriteFailed;
}

void show(UserInterface& ui, std::u8string_view message, std::string_view path) {
    ui.error(formatMessage(sjis(message), path));
}

// The lines of a text file, each ended by CR LF as a text-mode copy writes them.
std::string asTextFile(const std::vector<std::string_view>& lines) {
    // The last line gets a CR LF as well, even if the source ended without one.
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

// The version line of an existing target; nullopt when nothing can be read from it.
std::optional<std::string> firstLineOf(FileSystem& files, std::string_view path) {
    std::optional<std::string> bytes = files.readAll(path);
    if (!bytes) return std::nullopt;
    std::vector<std::string_view> lines = splitTextLines(*bytes);
    // An empty file, or one that starts with the end-of-file character, has no lines and counts as
    // unreadable.
    if (lines.empty()) return std::nullopt;
    return std::string(lines[0]);
}

// Creation may go on: the target is missing, of another version, or the person agreed.
bool mayReplaceTarget(std::string_view targetPath, FileSystem& files, UserInterface& ui) {
    // A missing target needs no question, and the order matters: only a target that exists can
    // fail to give a version line below.
    if (!files.status(targetPath)) return true;
    std::optional<std::string> first = firstLineOf(files, targetPath);
    if (!first) {
        show(ui, kMsgTargetWrongVersion, targetPath);
        return false;
    }
    // The question is asked only for a target of the current version; one of another version is
    // replaced without asking.
    return versionOf(*first) != kCurrentEnvironmentVersion ||
           ui.confirm(formatMessage(sjis(kMsgTargetExists), targetPath));
}

}  // namespace

// Only the last dot of the file name counts, so "a.b.DAT" with ".ORG" gives "a.b.ORG". Splitting
// the directory off first keeps a dot in a directory name from being taken for the extension.
// Without a dot rfind gives npos, and substr then keeps the whole name.
std::string withExtension(std::string_view path, std::string_view extension,
                          const PathRules& paths) {
    std::string_view name = paths.fileName(path);
    std::string_view directory = path.substr(0, path.size() - name.size());
    std::size_t dot = name.rfind('.');
    std::string result(directory);
    result.append(name.substr(0, dot)).append(extension);
    return result;
}

std::string masterTemplatePath(std::string_view programPath, const PathRules& paths) {
    std::string_view name = paths.fileName(programPath);
    if (name.find('.') == std::string_view::npos)
        return std::string(paths.directory(programPath)).append(kMasterFileName);
    return withExtension(programPath, ".DAT", paths);
}

bool createEnvironmentFile(std::string_view masterPath, std::string_view targetPath,
                           FileSystem& files, UserInterface& ui) {
    std::optional<std::string> master = files.readAll(masterPath);
    if (!master) {
        show(ui, kMsgMasterCannotOpen, masterPath);
        return false;
    }
    std::vector<std::string_view> lines = splitTextLines(*master);
    if (!lines.empty() && versionOf(lines[0]) != kCurrentEnvironmentVersion) {
        show(ui, kMsgMasterWrongVersion, masterPath);
        return false;
    }
    if (!mayReplaceTarget(targetPath, files, ui)) return false;

    // The messages name the target even when the temporary file is what failed, as that is the
    // name the person knows.
    std::string temp = atomicTempName(targetPath);
    switch (writeWholeFile(files, temp, asTextFile(lines))) {
        case WriteOutcome::CannotCreate:
            show(ui, kMsgTargetCannotCreate, targetPath);
            return false;
        case WriteOutcome::WriteFailed:
            show(ui, kMsgTargetWriteFailed, targetPath);
            return false;
        case WriteOutcome::Written:
            break;
    }
    // Until this rename the target has not been touched. If it fails, the temporary file is
    // removed so that it does not stay behind.
    if (!files.rename(temp, targetPath)) {
        files.remove(temp);
        show(ui, kMsgTargetCannotCreate, targetPath);
        return false;
    }
    show(ui, kMsgTargetCreated, targetPath);
    return true;
}

bool convertEnvironmentFile(std::string_view masterPath, std::string_view oldPath,
                            FileSystem& files, UserInterface& ui, const PathRules& paths) {
    std::optional<std::string> master = files.readAll(masterPath);
    if (!master) {
        show(ui, kMsgNewCannotOpen, masterPath);
        return false;
    }
    std::vector<std::string_view> masterLines = splitTextLines(*master);
    // Unlike creation, conversion refuses a master without any lines, as the merge needs its
    // current format.
    if (masterLines.empty() || versionOf(masterLines[0]) != kCurrentEnvironmentVersion) {
        show(ui, kMsgNewWrongVersion, masterPath);
        return false;
    }
    std::optional<std::string> old = files.readAll(oldPath);
    if (!old) {
        show(ui, kMsgOldCannotOpen, oldPath);
        return false;
    }
    std::vector<std::string_view> oldLines = splitTextLines(*old);
    if (oldLines.empty()) {
        show(ui, kMsgOldCannotRead, oldPath);
        return false;
    }
    std::string_view version = versionOf(oldLines[0]);
    // A file that is already current gets its own message; without this check it would pass as a
    // known version and be converted again.
    if (version == kCurrentEnvironmentVersion) {
        show(ui, kMsgOldIsCurrent, oldPath);
        return false;
    }
    // The merge takes the version as a number, "1.41" as 141. A version outside the known table
    // stops here, before anything is written.
    std::optional<int> oldVersion = versionNumber(version);
    if (!oldVersion) {
        show(ui, kMsgOldWrongVersion, oldPath);
        return false;
    }

    std::string work = withExtension(oldPath, ".$$$", paths);
    std::string backup = withExtension(oldPath, ".ORG", paths);
    // An old file that itself ends in ".ORG" or ".$$$" would be overwritten by its own backup or
    // work file, so it is refused before either is written.
    if (paths.same(work, oldPath) || paths.same(backup, oldPath)) {
        show(ui, kMsgWorkSameAsOld, oldPath);
        return false;
    }
    // The merge works on the texts already in memory, so the old file is not read again.
    switch (writeWholeFile(files, work, mergeEnvironment(*master, *old, *oldVersion))) {
        case WriteOutcome::CannotCreate:
            show(ui, kMsgWorkCannotOpen, work);
            return false;
        case WriteOutcome::WriteFailed:
            show(ui, kMsgWorkWriteFailed, work);
            return false;
        case WriteOutcome::Written:
            break;
    }
    // The backup is a copy, so that the old name always holds a complete file.
    if (!replaceFileAtomically(files, backup, *old)) {
        files.remove(work);
        show(ui, kMsgWorkWriteFailed, backup);
        return false;
    }
    // If this last step fails, the old file is unchanged, but the backup written above stays
    // beside it.
    if (!files.rename(work, oldPath)) {
        files.remove(work);
        show(ui, kMsgWorkWriteFailed, work);
        return false;
    }
    show(ui, kMsgConverted, oldPath);
    return true;
}

}  // namespace kelm

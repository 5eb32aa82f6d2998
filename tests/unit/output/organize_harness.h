#pragma once
// Log organizing over a real log: loaded by the load loop with the built-in recognizer from
// a file in a temporary directory, organized into out/ there, "ErrFileDlg" answered from a
// queue.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "document/load_loop.h"
#include "document/loader_state.h"
#include "document/log_document.h"
#include "item_log.h"
#include "output/log_organizer.h"
#include "platform/posix_file_system.h"
#include "recognizer/builtin_recognizer.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "unit/document/load_harness.h"

namespace kelm::test {

// Answers are handed out in the order they were queued, one for each failure, and the names asked
// about are recorded for the test to compare.
class ScriptedFailedOutputDialog final : public FailedOutputDialog {
public:
    void retry(std::string name) { m_answers.push_back({FailedOutputChoice::Retry, name}); }
    void skip() { m_answers.push_back({FailedOutputChoice::Skip, {}}); }
    void stop() { m_answers.push_back({FailedOutputChoice::Stop, {}}); }

    FailedOutputAnswer askAfterFailure(std::string_view name) override {
        asked.emplace_back(name);
        // This check reports the failure but does not return, so the empty queue is tested again
        // below: front() on an empty deque is undefined.
        EXPECT_FALSE(m_answers.empty()) << "ErrFileDlg nobody answers, for " << name;
        if (m_answers.empty()) return {};
        FailedOutputAnswer next = m_answers.front();
        m_answers.pop_front();
        return next;
    }

    std::vector<std::string> asked;

private:
    std::deque<FailedOutputAnswer> m_answers;
};

inline void setEntry(OrganizeTable& table, int kind, std::string_view name) {
    // Marks the entry as present even for an empty name. That is how a test tells "do not organize
    // this kind" from "no entry, use entry 0". The kind is used as the index and must lie within
    // the table.
    table[static_cast<std::size_t>(kind)].defined = true;
    copyBounded(table[static_cast<std::size_t>(kind)].fileName, kOrganizeNameBytes + 1, name);
}

class OrganizeHarness {
public:
    // The file system is kept by reference and must outlive the harness.
    explicit OrganizeHarness(FileSystem& files) : m_files(files) {}
    // Only binds a reference to m_posix, which is constructed right after as the first member,
    // before anything uses it.
    OrganizeHarness() : OrganizeHarness(m_posix) {}

    // Loads the fixture log, written as DAY.LOG; false when nothing was loaded.
    bool load(std::string_view fixture) { return loadBytes(fixtureText(fixture)); }

    bool loadBytes(std::string_view bytes) {
        logPath = dir.write("DAY.LOG", bytes);
        // The length includes the terminating null, and the whole path has to fit into
        // doc.filePath.
        std::memcpy(doc.filePath, logPath.c_str(), logPath.size() + 1);
        copyBounded(doc.fileName, sizeof doc.fileName, "DAY.LOG");
        doc.currentFile = doc.nextFile = doc.fileCount = 1;
        doc.spareNode = doc.nodePool.take();
        // open returns 0 on success.
        if (doc.reader.open(logPath) != 0) return false;
        LoaderState loader;
        BuiltinRecognizer recognizer(doc, loader, settings, tables);
        loadLog(doc, loader, recognizer, settings, kMaxItems, ScriptMode::None, false);
        // Noted after the load loop so that tests can tell the run's messages from those of the
        // load.
        messagesOfLoad = ui.messages().size();
        return doc.itemCount > 0;
    }

    void coarse(int kind, std::string_view name) {
        setEntry(environment.coarseOrganize, kind, name);
    }
    void detailed(int kind, std::string_view name) {
        setEntry(environment.detailedOrganize, kind, name);
    }

    // Needs a load first and asks no question; the mode picks the coarse or the detailed table.
    bool batch(int mode = kOrganizeCoarse) { return organizer.organizeBatch(doc, mode, out); }

    // The fixture written as DAY.LOG and opened for a batch run as -o does, into out/.
    OpenOutcome openForBatch(std::string_view fixture, int logEndMode) {
        logPath = dir.write("DAY.LOG", fixtureText(fixture));
        settings.LogoutDir = out;
        settings.LogEndMode = static_cast<std::int16_t>(logEndMode);
        // The harness's own doc is not handed over, so after this call message() and doc do not
        // describe the log that was opened. Tests look at the files, the dialog and the outcome
        // instead.
        OpenContext context{
            platform, instances, windows, settings, [this](LogDocument& d, LoaderState& loader) {
                return std::make_unique<BuiltinRecognizer>(d, loader, settings, tables);
            }};
        context.organizer = &organizer;
        return openLog(context, logPath, kOrganizeCoarse + 1).outcome;
    }
    bool logExists() { return m_files.status(logPath).has_value(); }

    // The node of the numbered item with msgNo.
    TitleNode& message(std::int32_t msgNo) {
        // The kind is compared too, so a heading that carries the same number is not taken for the
        // message.
        for (TitleNode* n = doc.firstNode; n != nullptr; n = n->next)
            if (n->kind == kKindForumMessage && n->msgNo == msgNo) return *n;
        // ADD_FAILURE does not leave the function, so some node must still be returned; this needs
        // a loaded log, as firstNode would otherwise be null.
        ADD_FAILURE() << "no message " << msgNo;
        return *doc.firstNode;
    }

    std::string outFile(std::string_view name) const { return out + "/" + std::string(name); }
    // The output file as UTF-8, CR LF kept.
    std::string outText(std::string_view name) const {
        return toUtf8(dir.read("out/" + std::string(name)));
    }
    bool outExists(std::string_view name) { return m_files.status(outFile(name)).has_value(); }

    // The names in out/, sorted.
    std::vector<std::string> outNames() {
        std::vector<std::string> names;
        for (const DirectoryEntry& e : m_files.list(out)) names.push_back(e.name);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    // Members are constructed in the order declared: platform needs the file system, ui, paths and
    // clock before it, doc needs platform, out needs dir, and the organizer comes after all it
    // refers to. Keep that order when adding members.
    PosixFileSystem m_posix;
    FileSystem& m_files;

public:
    PosixPathRules paths;
    ScriptedUserInterface ui;
    FixedClock clock;
    Platform platform{ui, m_files, paths, clock};
    LogDocument doc{platform};
    TempDir dir;
    std::string out = dir.file("out");
    std::string logPath;
    std::size_t messagesOfLoad = 0;  // what the load showed comes first in ui.messages()
    Settings settings;
    EnvironmentTables environment;
    RecognizerTables tables;
    ScriptedFailedOutputDialog failures;
    TestWindows windows;
    FakeInstances instances;
    LogOrganizer organizer{{settings, environment, failures}};
};

}  // namespace kelm::test

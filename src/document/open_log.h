#pragma once
// Opening a log: the document is made, its window created, the log loaded and, for a batch
// run, organised away; or, when nothing could be loaded, the window closed again.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/chosen_files.h"
#include "document/load_loop.h"

namespace kelm {

class Instances;
class LineRecognizer;
class BatchOrganizer;
class LogWindow;
class LogWindowFactory;
struct LoaderState;
struct LogDocument;
struct Platform;
struct Settings;

// Makes the recognizer for one load; it lives as long as that load.
using RecognizerFactory =
    std::function<std::unique_ptr<LineRecognizer>(LogDocument& doc, LoaderState& loader)>;

struct OpenContext {
    Platform& platform;
    Instances& instances;
    LogWindowFactory& windows;
    const Settings& settings;
    RecognizerFactory recognizers;
    BatchOrganizer* organizer = nullptr;       // for batch opens; without one nothing is organised
    ScriptMode scriptMode = ScriptMode::None;  // how the recognizers' script reads its lines
    bool ignoreMemory = false;                 // -m: unread-memory entries are closed unread
    std::string organizeDirectory = {};  // the environment file's, replacing LogoutDir when set
};

enum class OpenOutcome {
    Opened,     // window shows the loaded log
    Cancelled,  // the person cancelled the load: open no further chosen files
    Declined,   // already open, and the person chose not to open it again
    Failed,     // out of memory, no window, a file that cannot be opened, or organising failed
    NoLogData,  // nothing was recognised in the log
    Organized,  // a batch open organised the log and closed its window
};

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Failed;
    LogWindow* window = nullptr;  // only when Opened
};

// Opens one log; organizeMode 0 for reading, 1 or 2 (LogOutMode + 1) for a batch run.
OpenResult openLog(const OpenContext& context, std::string_view path, int organizeMode = 0);

// Opens the files as one document, read one after another (at most kMaxFiles of them).
OpenResult openListDocument(const OpenContext& context, const std::vector<std::string>& paths);

// Offers a chosen file to another running instance; true when that one took it.
using HandOver = std::function<bool(std::string_view path)>;

// Opens the chosen files: all as one document, or else each on its own (unless handOver
// passes it to another instance) until one load is cancelled. One result per open tried.
// Files left out of the list are reported first.
std::vector<OpenResult> openChosenFiles(const OpenContext& context, const ChosenFiles& files,
                                        bool oneDocument, int organizeMode,
                                        const HandOver& handOver = {});

}  // namespace kelm

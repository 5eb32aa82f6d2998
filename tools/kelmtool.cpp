// kelmtool: the title list and item texts of capture logs, as the program would show them,
// without a screen.
//
//   kelmtool titles [--all] [--quiet] [-x] [--tree | --id SENDERID] LOG...
//   kelmtool text LOG SEQNO
//   kelmtool search LOG PATTERN [--case] [--width] [--titles]
//   kelmtool rewrite LOG --delete SEQNO[,SEQNO...]
//   kelmtool read LOG --mark SEQNO[,SEQNO...]
//   kelmtool print LOG [SEQNO...] [--titles] --pdf FILE
//   kelmtool copy LOG [SEQNO...] --to FILE [--cut] [--overwrite] [--no-header]
//   kelmtool titles-out LOG --to FILE [--overwrite]
//   kelmtool post LOG SEQNO [--type N] [--to FILE]
//   kelmtool organize LOG... --mode coarse|detailed [--out DIR]
//   kelmtool run-command LOG SEQNO N [--dry-run]
//
// rewrite and read mark the items and close the log as the program would with the profile's
// options, answering every question Yes. print prints the items named (the first listed item
// when none is), or with --titles the title list, into a PDF file as 印刷 would. copy writes
// the items (the current one when none is named) as 複写 does, or as 切り出し with --cut,
// which then closes the log like rewrite; titles-out writes the title list as タイトル出力
// does. The FILE "PRT" goes to standard output. post writes the reply draft of an item as 発言
// does, with the post type N (1-18, as the dialog lists them; else HatuTypeMode's) and into
// FILE (else the name the type proposes), and prints the draft's path; no editor is started.
// organize files each log as the batch run
// (-o, -p) does, into DIR or the organizing directory of the profile and environment file,
// and then treats the log as LogEndMode says; a file that cannot be opened or written is
// named on standard error and its item skipped, which keeps the log. It prints each file
// written with the number of items filed into it.
// run-command starts user command N (1-9 and A-F as the list names them, or 1-15) on the
// item as the log window does once it has shown the item, waiting for it unless the command
// says $w, and reports what the program did to the log; with --dry-run it prints the
// arguments it would start, one a line, the temporary file's $p and $P as they are written. A
// command whose line is to be edited first ($d) needs the window. The temporary file goes
// when kelmtool ends, so a command that does not wait for its program ($w) hands it a file
// that may be gone before the program reads it.
//
// Every command also takes --env FILE (the environment file; the profile's CFGfile when it
// exists) and --script PATH [--mode switch|add] (a script, in switch mode unless told).
//
// Exit status: 0, 1 when a log holds no log data, 2 for usage and open errors, for logs
// left out past the 500th, when a rewrite did not happen, when an output was not written
// in full, when a log was not organized in full and when a user command did not start.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "close_commands.h"
#include "command_line_output.h"
#include "command_line_post.h"
#include "console_user_interface.h"
#include "console_windows.h"
#include "document/environment_tables.h"
#include "document/item_text.h"
#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/open_log.h"
#include "document/settings.h"
#include "output/item_output.h"
#include "output/log_organizer.h"
#include "output/post.h"
#include "output/title_output.h"
#include "output/user_command.h"
#include "platform/instances.h"
#include "platform/platform.h"
#include "platform/posix_file_system.h"
#include "platform/posix_launcher.h"
#include "platform/posix_temporary_files.h"
#include "shell/closing_profile.h"
#include "shell/settings_io.h"
#include "shell/settings_profile.h"
#include "start_up.h"
#include "text/encoding.h"
#include "text/native_names.h"
#include "title_listing.h"
#include "user_commands.h"
#include "views/close_log.h"
#include "views/comment_tree.h"
#include "views/find_narrow.h"
#include "views/id_mode.h"
#include "views/search_state.h"
#include "views/view_context.h"

#ifdef KELM_TOOL_PRINT
#include "output/print_file.h"
#include "output/print_items.h"
#include "output/print_titles.h"
#include "pdf_printer.h"
#endif

namespace kelm {
namespace {

constexpr int kExitNoLogData = 1;
constexpr int kExitUsage = 2;
constexpr std::size_t kPostPathBytes = 160;

constexpr std::string_view kUsage =
    "usage: kelmtool titles [--all] [--quiet] [-x] [--tree | --id SENDERID] LOG...\n"
    "       kelmtool text LOG SEQNO\n"
    "       kelmtool search LOG PATTERN [--case] [--width] [--titles]\n"
    "       kelmtool rewrite LOG --delete SEQNO[,SEQNO...]\n"
    "       kelmtool read LOG --mark SEQNO[,SEQNO...]\n"
    "       kelmtool print LOG [SEQNO...] [--titles] --pdf FILE\n"
    "       kelmtool copy LOG [SEQNO...] --to FILE [--cut] [--overwrite] [--no-header]\n"
    "       kelmtool titles-out LOG --to FILE [--overwrite]\n"
    "       kelmtool post LOG SEQNO [--type N] [--to FILE]\n"
    "       kelmtool organize LOG... --mode coarse|detailed [--out DIR]\n"
    "       kelmtool run-command LOG SEQNO N [--dry-run]\n"
    "options: [--env FILE] [--script PATH [--mode switch|add]]\n";

StartOptions& startOptions() {
    static StartOptions options;
    return options;
}

int usage() {
    std::cerr << kUsage;
    return kExitUsage;
}

// Everything the program would have around one open.
class Tool {
public:
    explicit Tool(ConsoleUserInterface::Answer answer = ConsoleUserInterface::Answer::No)
        : m_ui(answer) {
        readSettings(m_profile, m_settings);
        m_ready = m_startUp.run(startOptions(), m_settings, m_profile, m_platform);
        m_output.emplace(ItemOutputServices{m_settings, m_startUp.environment(), m_destination,
                                            m_launcher, m_printer, m_temporaryFiles,
                                            m_startUp.script(), m_startUp.scriptMode()});
    }

    // False when start-up failed; its message has been shown.
    bool ready() const { return m_ready; }

    std::vector<OpenResult> open(const std::vector<std::string>& paths, bool oneDocument) {
        ChosenFiles chosen;
        for (const std::string& path : paths)
            chosen.insert({path, std::string(m_paths.fileName(path)), 0}, ChosenFiles::kAsChosen);
        m_filesLeftOut = chosen.leftOut() > 0;
        return openChosenFiles(context(), chosen, oneDocument, 0);
    }
    // True when the last open had more files than a list holds.
    bool filesLeftOut() const { return m_filesLeftOut; }

    const Settings& settings() const { return m_settings; }
    Settings& settings() { return m_settings; }
    const Platform& platform() const { return m_platform; }
    const EnvironmentTables& environment() const { return m_startUp.environment(); }

    CloseResult close(LogDocument& doc) {
        ProfileClosing profile(m_profile, m_settings, m_instances);
        ToolClosing closing(profile);
        return closeLog(doc, m_settings, {}, closing);
    }

    // Copy, cut and title output, answered as the command line says.
    ItemOutput& output(std::string name, bool overwrite, bool headers) {
        m_destination.set(std::move(name), overwrite, headers);
        return *m_output;
    }
    int errorsShown() const { return m_ui.errorsShown(); }

    // 発言 of the current item, answered by dialog.
    int post(LogDocument& doc, PostDialogs& dialog) {
        Posts posts({m_settings, m_startUp.environment(), dialog, m_launcher, m_clipboard,
                     m_temporaryFiles, m_startUp.script(), m_startUp.scriptMode()});
        TextSelection noMarks;
        return posts.post(doc, noMarks);
    }
    // Opens the log for a batch run of mode 1 (coarse) or 2 (detailed) by organizer.
    OpenResult organize(const std::string& path, int mode, BatchOrganizer& organizer,
                        std::string directory) {
        m_organizer = &organizer;
        m_organizeDirectory = std::move(directory);
        return openLog(context(), path, mode);
    }
    const ScriptFile* script() const { return m_startUp.script(); }
    ScriptMode scriptMode() const { return m_startUp.scriptMode(); }

    UserCommandServices commandServices(UserCommandDialogs& dialogs) {
        return {m_settings,         m_startUp.environment(), m_launcher, m_temporaryFiles, dialogs,
                m_startUp.script(), m_startUp.scriptMode()};
    }

private:
    OpenContext context() {
        return {m_platform,
                m_instances,
                m_windows,
                m_settings,
                [this](LogDocument& doc, LoaderState& loader) {
                    return m_startUp.recognizerFor(doc, loader, m_settings);
                },
                m_organizer,
                m_startUp.scriptMode(),
                false,
                m_organizeDirectory.empty() ? m_startUp.environment().logOutputDir
                                            : m_organizeDirectory};
    }

    PosixFileSystem m_files;
    SettingsProfile m_profile = openSettingsProfile(m_files);
    PosixPathRules m_paths;
    PosixClock m_clock;
    ConsoleUserInterface m_ui;
    Platform m_platform{m_ui, m_files, m_paths, m_clock};
    Settings m_settings;
    StartUp m_startUp;
    bool m_ready = false;
    bool m_filesLeftOut = false;
    SingleInstance m_instances;
    ConsoleWindows m_windows;
    CommandLineDestination m_destination;
    PosixLauncher m_launcher;
    ConsolePrinter m_printer;
    PosixTemporaryFiles m_temporaryFiles;
    NoClipboard m_clipboard;
    std::optional<ItemOutput> m_output;
    BatchOrganizer* m_organizer = nullptr;
    std::string m_organizeDirectory;
};

int exitStatusOf(const OpenResult& result) {
    if (result.outcome == OpenOutcome::Opened) return 0;
    return result.outcome == OpenOutcome::NoLogData ? kExitNoLogData : kExitUsage;
}

std::optional<std::vector<std::string>> logPaths(Tool& tool,
                                                 const std::vector<std::string_view>& names) {
    if (!tool.ready()) return std::nullopt;
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (std::string_view name : names) paths.push_back(cp932FromNative(name));
    return paths;
}

// The one log a command works on; when it did not open, the status to exit with.
struct OpenedLog {
    LogWindow* window = nullptr;
    int status = kExitUsage;
};

OpenedLog openOne(Tool& tool, std::string_view name) {
    std::optional<std::vector<std::string>> paths = logPaths(tool, {name});
    if (!paths) return {};
    std::vector<OpenResult> results = tool.open(*paths, false);
    if (results.empty()) return {};
    return {results.front().window, exitStatusOf(results.front())};
}

// The display mode a listing asks for: normal, comment tree, or one sender's items.
struct Arrangement {
    bool tree = false;
    std::optional<std::string> senderId;  // CP932
};

// Lists one sender's items as ID mode does from an item of that sender; false when the
// sender wrote nothing in the log.
bool arrangeById(LogDocument& doc, const Settings& settings, std::string_view senderId) {
    for (TitleNode* n = doc.firstNode; n; n = n->next) {
        if (n->seqNo == 0 || isHeading(n->kind) || senderIdOf(*n) != senderId) continue;
        doc.view.current = n;
        std::string shownId;
        return enterIdMode(doc, settings, shownId) == 1;
    }
    return false;
}

int arrange(LogDocument& doc, const Settings& settings, const EnvironmentTables& environment,
            const Arrangement& arrangement) {
    if (arrangement.tree) {
        enterCommentTree(doc, settings, environment.treeGlyphs, TreeEntry::Open);
    } else if (arrangement.senderId && !arrangeById(doc, settings, *arrangement.senderId)) {
        std::cerr << "kelmtool: no item of " << toUtf8(*arrangement.senderId) << '\n';
        return kExitNoLogData;
    }
    return 0;
}

int titles(const std::vector<std::string_view>& args) {
    bool all = false, quiet = false, oneDocument = false;
    Arrangement arrangement;
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--all")
            all = true;
        else if (arg == "--quiet")
            quiet = true;
        else if (arg == "-x")
            oneDocument = true;
        else if (arg == "--tree")
            arrangement.tree = true;
        else if (arg == "--id" && i + 1 < args.size())
            arrangement.senderId = fromUtf8(args[++i]);
        else if (arg.starts_with("-") && arg.size() > 1)
            return usage();
        else
            names.push_back(arg);
    }
    if (names.empty() || (arrangement.tree && arrangement.senderId)) return usage();
    Tool tool;
    // A tree listed with --all is the tree that shows every item.
    if (arrangement.tree && all) tool.settings().StartMode = combineStartMode({true, true});
    std::optional<std::vector<std::string>> paths = logPaths(tool, names);
    if (!paths) return kExitUsage;
    int status = 0;
    for (const OpenResult& result : tool.open(*paths, oneDocument)) {
        status = std::max(status, exitStatusOf(result));
        if (!result.window) continue;
        LogDocument& doc = result.window->document();
        status = std::max(status, arrange(doc, tool.settings(), tool.environment(), arrangement));
        if (quiet)
            writeSummary(std::cout, summarize(doc));
        else
            writeTitles(std::cout, doc, all);
        result.window->destroy();
    }
    return tool.filesLeftOut() ? kExitUsage : status;
}

TitleNode* listedNode(const LogDocument& doc, std::int32_t seqNo) {
    for (TitleNode* n = doc.firstNode; n; n = n->next)
        if (n->seqNo == seqNo) return n;
    return nullptr;
}

// Rows as the content screen holds them: a wrapped row ends without a line feed.
void writeText(const LogDocument& doc) {
    for (int i = 0; i < doc.itemText.lineCount(); ++i) {
        std::string_view row = doc.itemText.line(i);
        if (!row.empty() && row.back() == '\n') row.remove_suffix(1);
        std::cout << toUtf8(row) << '\n';
    }
}

int text(const std::vector<std::string_view>& args) {
    if (args.size() != 2) return usage();
    std::optional<std::int32_t> seqNo = parseSeqNo(args[1]);
    if (!seqNo) return usage();
    Tool tool;
    OpenedLog opened = openOne(tool, args[0]);
    if (!opened.window) return opened.status;
    LogWindow& window = *opened.window;
    LogDocument& doc = window.document();
    const TitleNode* node = listedNode(doc, *seqNo);
    if (!node) {
        std::cerr << "kelmtool: no item " << *seqNo << " in " << args[0] << '\n';
        window.destroy();
        return kExitUsage;
    }
    readItemText(doc, node, true, tool.settings());
    writeText(doc);
    window.destroy();
    return 0;
}

// The listed items whose titles hold the search string, with the count in each title.
std::vector<ItemHits> titlesWithHits(LogDocument& doc, const SearchState& state) {
    std::vector<ItemHits> found;
    for (TitleNode* n = doc.firstNode; n; n = n->next) {
        if (n->seqNo == 0) continue;
        int hits = state.pattern().count(n->title, std::string_view::npos);
        if (hits > 0) found.push_back({n, hits});
    }
    return found;
}

// The items a narrowing by AND would list (with --titles: the titles that hold the string),
// with their hit counts.
int search(const std::vector<std::string_view>& args) {
    SearchOptions options;
    std::vector<std::string_view> operands;
    for (std::string_view arg : args) {
        if (arg == "--case")
            options.distinguishCase = true;
        else if (arg == "--width")
            options.distinguishWidth = true;
        else if (arg == "--titles")
            options.titlesOnly = true;
        else if (arg.starts_with("--"))
            return usage();
        else
            operands.push_back(arg);
    }
    if (operands.size() != 2 || operands[1].empty()) return usage();
    Tool tool;
    OpenedLog opened = openOne(tool, operands[0]);
    if (!opened.window) return opened.status;
    LogWindow& window = *opened.window;
    options.narrowType = NarrowType::And;
    SearchState state;
    state.setOptions(options);
    state.setText(fromUtf8(operands[1]));
    std::vector<ItemHits> found =
        options.titlesOnly ? titlesWithHits(window.document(), state)
                           : findItemsWithHits(window.document(), state, tool.settings());
    for (const ItemHits& item : found)
        std::cout << item.node->seqNo << '\t' << item.hits << '\t' << toUtf8(item.node->title)
                  << '\n';
    std::cout << found.size() << " items\n";
    window.destroy();
    return 0;
}

using Marking = bool (*)(LogDocument&, const Settings&, const std::vector<std::int32_t>&);

// Marks the items and closes the log, every question answered Yes.
int markAndClose(const std::vector<std::string_view>& args, std::string_view option, Marking mark) {
    if (args.size() != 3 || args[1] != option) return usage();
    std::optional<std::vector<std::int32_t>> seqNos = parseSeqNos(args[2]);
    if (!seqNos) return usage();
    Tool tool(ConsoleUserInterface::Answer::Yes);
    OpenedLog opened = openOne(tool, args[0]);
    if (!opened.window) return opened.status;
    LogWindow& window = *opened.window;
    LogDocument& doc = window.document();
    int status = mark(doc, tool.settings(), *seqNos) ? 0 : kExitUsage;
    if (status == 0 && tool.close(doc) != CloseResult::Allowed) status = kExitUsage;
    window.destroy();
    return status;
}

int rewrite(const std::vector<std::string_view>& args) {
    return markAndClose(args, "--delete", markDeleted);
}

int read(const std::vector<std::string_view>& args) {
    return markAndClose(
        args, "--mark",
        [](LogDocument& doc, const Settings&, const std::vector<std::int32_t>& seqNos) {
            return markRead(doc, seqNos);
        });
}

#ifdef KELM_TOOL_PRINT
struct PrintRequest {
    std::string_view log;
    std::vector<std::int32_t> seqNos;
    bool titles = false;
    std::string pdf;  // CP932
};

std::optional<PrintRequest> printRequest(const std::vector<std::string_view>& args) {
    PrintRequest request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::int32_t> seqNo;
        if (arg == "--titles") {
            request.titles = true;
        } else if (arg == "--pdf" && i + 1 < args.size()) {
            request.pdf = cp932FromNative(args[++i]);
        } else if (arg.starts_with("-")) {
            return std::nullopt;
        } else if (request.log.empty()) {
            request.log = arg;
        } else if ((seqNo = parseSeqNo(arg))) {
            request.seqNos.push_back(*seqNo);
        } else {
            return std::nullopt;
        }
    }
    if (request.log.empty() || request.pdf.empty()) return std::nullopt;
    return request;
}

int printSelection(Tool& tool, LogDocument& doc, Printer& printer, bool titles) {
    PosixTemporaryFiles temporary;
    PrintOutcome outcome = PrintOutcome::NotPrinted;
    const std::string logPath = doc.filePath;
    const PrintTextFile print = [&](std::string_view path) {
        outcome = printFile(tool.platform(), printer, tool.settings(), path, logPath);
    };
    if (titles)
        printTitles(doc, tool.settings(), temporary, print);
    else
        printItems(doc, tool.settings(), tool.environment(), temporary, print);
    return outcome == PrintOutcome::Printed ? 0 : kExitUsage;
}

int print(const std::vector<std::string_view>& args) {
    std::optional<PrintRequest> request = printRequest(args);
    if (!request) return usage();
    Tool tool(ConsoleUserInterface::Answer::Yes);
    OpenedLog opened = openOne(tool, request->log);
    if (!opened.window) return opened.status;
    LogWindow& window = *opened.window;
    LogDocument& doc = window.document();
    doc.view.current = doc.arrangeCursor;
    int status = markSelected(doc, request->seqNos) ? 0 : kExitUsage;
    if (status == 0) {
        status = withPdfPrinter(
            tool.settings(), tool.platform().clock, request->pdf,
            [&](Printer& printer) { return printSelection(tool, doc, printer, request->titles); });
    }
    window.destroy();
    return status;
}
#endif
// What copy and titles-out were asked: the log, the items, the destination and its options.
struct OutputRequest {
    std::string_view log;
    std::vector<std::int32_t> seqNos;
    std::optional<std::string> to;  // in the system's bytes
    bool cut = false;
    bool overwrite = false;
    bool headers = true;
};

// LOG [SEQNO...] --to FILE with the options; items: whether SEQNOs, --cut and --no-header
// belong to the command. Nothing when the arguments are not that.
std::optional<OutputRequest> parseOutputRequest(const std::vector<std::string_view>& args,
                                                bool items) {
    OutputRequest request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::int32_t> seqNo;
        if (arg == "--to" && i + 1 < args.size())
            request.to = std::string(args[++i]);
        else if (arg == "--overwrite")
            request.overwrite = true;
        else if (items && arg == "--cut")
            request.cut = true;
        else if (items && arg == "--no-header")
            request.headers = false;
        else if (request.log.empty() && !arg.starts_with("-"))
            request.log = arg;
        else if (items && (seqNo = parseSeqNo(arg)))
            request.seqNos.push_back(*seqNo);
        else
            return std::nullopt;
    }
    if (request.log.empty() || !request.to) return std::nullopt;
    return request;
}

// An output that showed an error did not do what was asked, even where it reports writing.
int outputStatus(const Tool& tool, int errorsBefore, int result) {
    if (result == 0 && tool.errorsShown() == errorsBefore)
        std::cerr << "kelmtool: nothing to write\n";
    return result != 0 && tool.errorsShown() == errorsBefore ? 0 : kExitUsage;
}

// 複写, or 切り出し with --cut, of the named items, else of the current one; a cut then closes
// the log as rewrite does.
int copy(const std::vector<std::string_view>& args) {
    std::optional<OutputRequest> request = parseOutputRequest(args, true);
    if (!request) return usage();
    Tool tool(request->cut ? ConsoleUserInterface::Answer::Yes : ConsoleUserInterface::Answer::No);
    OpenedLog opened = openOne(tool, request->log);
    if (opened.window == nullptr) return opened.status;
    LogDocument& doc = opened.window->document();
    int status = kExitUsage;
    if (markSelected(doc, request->seqNos)) {
        const int errorsBefore = tool.errorsShown();
        ItemOutput& output =
            tool.output(cp932FromNative(*request->to), request->overwrite, request->headers);
        status = outputStatus(tool, errorsBefore, output.copyItems(doc, request->cut));
    }
    if (status == 0 && request->cut && tool.close(doc) != CloseResult::Allowed) status = kExitUsage;
    opened.window->destroy();
    return status;
}

// タイトル出力 of the listed titles.
int titlesOut(const std::vector<std::string_view>& args) {
    std::optional<OutputRequest> request = parseOutputRequest(args, false);
    if (!request) return usage();
    Tool tool;
    OpenedLog opened = openOne(tool, request->log);
    if (opened.window == nullptr) return opened.status;
    LogDocument& doc = opened.window->document();
    const int errorsBefore = tool.errorsShown();
    ItemOutput& output = tool.output(cp932FromNative(*request->to), request->overwrite, true);
    const int status =
        outputStatus(tool, errorsBefore, writeTitleList(doc, output.services(), output.choices()));
    opened.window->destroy();
    return status;
}

struct PostRequest {
    std::string_view log;
    std::int32_t seqNo = 0;
    std::optional<int> type;        // 0-based
    std::optional<std::string> to;  // CP932
};

std::optional<PostRequest> postRequest(const std::vector<std::string_view>& args) {
    PostRequest request;
    std::optional<std::int32_t> number;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--to" && i + 1 < args.size()) {
            request.to = cp932FromNative(args[++i]);
        } else if (arg == "--type" && i + 1 < args.size() && (number = parseSeqNo(args[++i])) &&
                   *number <= kPostTypeNames) {
            request.type = *number - 1;
        } else if (arg.starts_with("-")) {
            return std::nullopt;
        } else if (request.log.empty()) {
            request.log = arg;
        } else if (request.seqNo == 0 && (number = parseSeqNo(arg))) {
            request.seqNo = *number;
        } else {
            return std::nullopt;
        }
    }
    if (request.log.empty() || request.seqNo == 0) return std::nullopt;
    return request;
}

// 発言 of one item, written as the window writes it, without a dialog or an editor.
int post(const std::vector<std::string_view>& args) {
    std::optional<PostRequest> request = postRequest(args);
    if (!request) return usage();
    Tool tool;
    OpenedLog opened = openOne(tool, request->log);
    if (opened.window == nullptr) return opened.status;
    LogDocument& doc = opened.window->document();
    int status = kExitUsage;
    if (TitleNode* node = listedNode(doc, request->seqNo)) {
        doc.view.current = node;
        const int errorsBefore = tool.errorsShown();
        CommandLinePostDialog dialog(request->type, request->to);
        status = outputStatus(tool, errorsBefore, tool.post(doc, dialog));
        std::optional<std::string> path =
            tool.platform().paths.makeAbsolute(dialog.answered(), kPostPathBytes);
        if (status == 0 && path) std::cout << nativeFromCp932(*path) << '\n';
    } else {
        std::cerr << "kelmtool: no item " << request->seqNo << " in " << request->log << '\n';
    }
    opened.window->destroy();
    return status;
}

// No one to ask: the file is named and its item skipped.
class SkippingFailedOutput final : public FailedOutputDialog {
public:
    FailedOutputAnswer askAfterFailure(std::string_view name) override {
        std::cerr << "kelmtool: cannot write " << nativeFromCp932(name) << ", item skipped\n";
        return {FailedOutputChoice::Skip, {}};
    }
};

// ログ整理 of each log as a batch run does it.
int organize(const std::vector<std::string_view>& args, int mode) {
    std::vector<std::string_view> logs;
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size())
            out = cp932FromNative(args[++i]);
        else if (args[i].starts_with("-"))
            return usage();
        else
            logs.push_back(args[i]);
    }
    Tool tool;
    std::optional<std::vector<std::string>> paths = logPaths(tool, logs);
    if (mode == 0 || !paths || paths->empty()) return usage();
    SkippingFailedOutput failures;
    int status = 0;
    for (const std::string& path : *paths) {
        LogOrganizer organizer(
            {tool.settings(), tool.environment(), failures, tool.script(), tool.scriptMode()});
        const OpenResult result = tool.organize(path, mode, organizer, out);
        for (const FiledFile& file : organizer.filedFiles())
            std::cout << nativeFromCp932(file.path) << "\t" << file.items << "\n";
        if (result.window != nullptr) result.window->destroy();
        if (result.outcome == OpenOutcome::Organized ||
            (result.outcome == OpenOutcome::Opened && organizer.lastRunClean()))
            continue;
        status = std::max(status,
                          result.outcome == OpenOutcome::NoLogData ? kExitNoLogData : kExitUsage);
    }
    return status;
}

// --mode coarse|detailed is organize's own; --mode switch|add stays the script's.
int organizeMode(std::vector<std::string_view>& args) {
    int mode = 0;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--mode" || (args[i + 1] != "coarse" && args[i + 1] != "detailed")) continue;
        mode = args[i + 1] == "coarse" ? kOrganizeCoarse + 1 : kOrganizeDetailed + 1;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        break;
    }
    return mode;
}

// User command `command` on the item, as the window runs it once it has shown the item.
int commandOnItem(Tool& tool, LogDocument& doc, std::int32_t seqNo, int command, bool dryRun) {
    const std::string name(1, kCommandKeys[static_cast<std::size_t>(command)]);
    doc.view.current = listedNode(doc, seqNo);
    if (doc.view.current == nullptr) {
        std::cerr << "kelmtool: no item " << seqNo << '\n';
        return kExitUsage;
    }
    doc.view.contentLoaded = true;
    NoUserCommandDialogs dialogs;
    const UserCommandServices services = tool.commandServices(dialogs);
    const Settings& s = tool.settings();
    const UserCommandRequest request{
        &doc, command, {proposalDirectory(s.HatuDir, tool.platform()), s.KiriDir, s.TitleDir}};
    const UserCommandLine line = previewUserCommand(request, services);
    if (line.edit) {
        std::cerr << "kelmtool: user command " << name << " has its line edited ($d)\n";
        return kExitUsage;
    }
    if (line.arguments.empty()) {
        std::cerr << "kelmtool: user command " << name << " starts nothing\n";
        return kExitUsage;
    }
    if (dryRun) {
        writeArguments(std::cout, line.arguments);
        return 0;
    }
    const int errorsBefore = tool.errorsShown();
    if (runUserCommand(request, services).started) return 0;
    if (tool.errorsShown() == errorsBefore)
        std::cerr << "kelmtool: cannot start " << toUtf8(line.arguments.front()) << '\n';
    return kExitUsage;
}

#ifdef KELM_PRINT_HELPER
// print draws with Qt: the program beside this one that links it takes the verb over, with the
// same arguments.
int handPrintOver(int argc, char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string helper = (self.parent_path() / KELM_PRINT_HELPER).string();
    std::vector<char*> arguments(argv, argv + argc + 1);
    arguments[0] = const_cast<char*>(helper.c_str());
    if (!error) ::execv(helper.c_str(), arguments.data());
    std::cerr << "kelmtool: cannot start " << helper << "\n";
    return kExitUsage;
}
#endif

// 利用者コマンド N on item SEQNO of LOG; --dry-run prints what it would start.
int runCommand(const std::vector<std::string_view>& args) {
    bool dryRun = false;
    std::vector<std::string_view> operands;
    for (std::string_view arg : args) {
        if (arg == "--dry-run")
            dryRun = true;
        else if (arg.starts_with("-"))
            return usage();
        else
            operands.push_back(arg);
    }
    if (operands.size() != 3) return usage();
    const std::optional<std::int32_t> seqNo = parseSeqNo(operands[1]);
    const std::optional<int> command = parseUserCommand(operands[2]);
    if (!seqNo || !command) return usage();
    Tool tool;
    OpenedLog opened = openOne(tool, operands[0]);
    if (opened.window == nullptr) return opened.status;
    const int status = commandOnItem(tool, opened.window->document(), *seqNo, *command, dryRun);
    opened.window->destroy();
    return status;
}

}  // namespace
}  // namespace kelm

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) return kelm::usage();
    std::string_view command = args.front();
    args.erase(args.begin());
#ifdef KELM_PRINT_HELPER
    if (command == "print") return kelm::handPrintOver(argc, argv);
#endif
    const int organizeMode = command == "organize" ? kelm::organizeMode(args) : 0;
    if (!kelm::takeStartOptions(args, kelm::startOptions())) return kelm::usage();
    if (command == "titles") return kelm::titles(args);
    if (command == "text") return kelm::text(args);
    if (command == "search") return kelm::search(args);
    if (command == "rewrite") return kelm::rewrite(args);
    if (command == "read") return kelm::read(args);
#ifdef KELM_TOOL_PRINT
    if (command == "print") return kelm::print(args);
#endif
    if (command == "copy") return kelm::copy(args);
    if (command == "titles-out") return kelm::titlesOut(args);
    if (command == "post") return kelm::post(args);
    if (command == "organize") return kelm::organize(args, organizeMode);
    if (command == "run-command") return kelm::runCommand(args);
    return kelm::usage();
}

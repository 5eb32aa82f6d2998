#pragma once
// Loading over real files with a recognizer of a few plain shapes, so that the load loop
// and the opener are tested apart from the service's screens:
//   "H text"      a forum heading titled text
//   "M n text"    a forum message numbered n under the current heading
//   "R n text"    the same, already read
//   "ID name"     name becomes the current sender ID
//   "SKIP"        drop lines up to the next prompt
//   "PEND"        a screen heading is pending from here
//   "STOP"        a fatal failure; "EOF" the end of the file met while looking ahead

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "document/append_node.h"
#include "document/line_recognizer.h"
#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/log_window.h"
#include "document/open_log.h"
#include "document/settings.h"
#include "platform/instances.h"
#include "platform/posix_file_system.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm::test {

// What the load loop told the recognizer with one line.
struct OfferedLine {
    std::string line;
    std::int32_t lineStart;
    std::int32_t lineNo;
    std::int32_t nextLineStart;
    std::string prevLine;
    std::int32_t prevLineStart;
};

struct RecognizerLog {
    std::vector<OfferedLine> offered;
    int resets = 0;

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const OfferedLine& o : offered) out.push_back(o.line);
        return out;
    }
};

class ShapeRecognizer final : public LineRecognizer {
public:
    ShapeRecognizer(LogDocument& doc, LoaderState& loader, const Settings& settings,
                    RecognizerLog& log)
        : m_doc(doc), m_loader(loader), m_settings(settings), m_log(log) {}

    int recognizeLine(char* line) override {
        std::string_view text(line);
        m_log.offered.push_back({std::string(text), m_loader.lineStart, m_loader.lineNo,
                                 m_loader.nextLineStart, m_loader.prevLine,
                                 m_loader.prevLineStart});
        if (text == "STOP") return -1;
        if (text == "EOF") return -2;
        if (text == "SKIP") {
            m_doc.skipToPrompt = true;
            return 1;
        }
        if (text == "PEND") {
            m_loader.pendingKind = 4;
            m_loader.pendingStart = m_loader.lineStart;
            return 1;
        }
        if (text.starts_with("ID ")) {
            copyBounded(m_loader.senderId, sizeof m_loader.senderId, text.substr(3));
            return 1;
        }
        if (text.starts_with("H "))
            return appendHeading(m_doc, m_loader, m_settings, kKindForumHeading, text.substr(2));
        if (text.starts_with("M ") || text.starts_with("R ")) return appendMessage(text);
        return 0;
    }

    void resetForNextFile() override {
        ++m_log.resets;
        m_loader.senderId[0] = '\0';
    }

private:
    int appendMessage(std::string_view text) {
        std::size_t space = text.find(' ', 2);
        std::string_view title = space == text.npos ? "" : text.substr(space + 1);
        int rc = appendItem(m_doc, m_loader, m_settings, kKindForumMessage, title);
        if (rc != 1) return rc;
        m_doc.lastNode->msgNo = std::atoi(std::string(text.substr(2)).c_str());
        if (text[0] == 'R') m_doc.lastNode->flags |= NodeFlag::Read;
        return 1;
    }

    LogDocument& m_doc;
    LoaderState& m_loader;
    const Settings& m_settings;
    RecognizerLog& m_log;
};

// The windows a front end would show, kept in memory.
class TestWindows final : public LogWindowFactory {
public:
    class Window final : public LogWindow {
    public:
        Window(TestWindows& owner, std::unique_ptr<LogDocument> doc, std::string title, bool hidden)
            : title(std::move(title)), hidden(hidden), m_owner(owner), m_doc(std::move(doc)) {}

        LogDocument& document() override { return *m_doc; }
        void show() override { hidden = false; }
        void place() override { ++placed; }
        void destroy() override { m_owner.destroyed(this); }

        std::string title;  // UTF-8
        bool hidden;
        int placed = 0;

    private:
        TestWindows& m_owner;
        std::unique_ptr<LogDocument> m_doc;
    };

    LogWindow* createWindow(std::unique_ptr<LogDocument> doc, std::string_view title,
                            bool hidden) override {
        ++created;
        m_windows.push_back(std::make_unique<Window>(*this, std::move(doc), toUtf8(title), hidden));
        return m_windows.back().get();
    }

    std::size_t open() const { return m_windows.size(); }
    Window& window(std::size_t i) { return *m_windows.at(i); }

    int created = 0;

private:
    void destroyed(LogWindow* window) {
        std::erase_if(m_windows, [&](const auto& w) { return w.get() == window; });
    }

    std::vector<std::unique_ptr<Window>> m_windows;
};

// Other instances that show the paths a test names.
class FakeInstances final : public Instances {
public:
    bool isOpen(std::string_view path) override { return openPaths.contains(std::string(path)); }
    std::set<std::string> openPaths;
};

struct LoadHarness {
    PosixFileSystem files;
    PosixPathRules paths;
    ScriptedUserInterface ui;
    FixedClock clock;
    Platform platform{ui, files, paths, clock};
    Settings settings;
    RecognizerLog log;
    TempDir dir;
    TestWindows windows;
    FakeInstances instances;

    OpenContext context() {
        return {platform, instances, windows, settings,
                [this](LogDocument& doc, LoaderState& loader) {
                    return std::make_unique<ShapeRecognizer>(doc, loader, settings, log);
                }};
    }

    // A log of the given lines, each ended by a line feed.
    std::string writeLines(std::string_view name, const std::vector<std::string>& lines) {
        std::string bytes;
        for (const std::string& line : lines) bytes += line + "\n";
        return dir.write(name, bytes);
    }
};

inline std::string titleOf(const TitleNode& node) {
    return node.title;
}

inline std::vector<const TitleNode*> nodesOf(const LogDocument& doc) {
    std::vector<const TitleNode*> nodes;
    for (const TitleNode* n = doc.firstNode; n; n = n->next) nodes.push_back(n);
    return nodes;
}

inline std::vector<int> kindsOf(const LogDocument& doc) {
    std::vector<int> kinds;
    for (const TitleNode* n : nodesOf(doc)) kinds.push_back(n->kind);
    return kinds;
}

}  // namespace kelm::test

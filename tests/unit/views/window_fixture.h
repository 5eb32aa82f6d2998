#pragma once
// A log window's model over a built log, with recording hosts and a mouse table that a test
// fills, for driving the screens as a person would.

#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "built_log.h"
#include "document/environment_tables.h"
#include "scripted_find_dialogs.h"
#include "scripted_heading_dialog.h"
#include "support/recording_hosts.h"
#include "views/log_window_model.h"
#include "views/search_state.h"
#include "views/view_context.h"

namespace kelm::test {

class FixedMouseTable : public MouseTable {
public:
    std::map<std::tuple<int, MouseEvent, int>, MouseAction> actions;

    MouseAction actionFor(int pane, MouseEvent event, int shift) const override {
        auto found = actions.find({pane, event, shift});
        return found == actions.end() ? MouseAction{} : found->second;
    }
};

// The search history kept in memory, oldest first.
class MemorySearchHistory : public SearchHistoryStore {
public:
    std::vector<std::string> entries;

    std::vector<std::string> loadSearchHistory() override { return entries; }
    void saveSearchHistory(std::span<const std::string> saved) override {
        entries.assign(saved.begin(), saved.end());
    }
};

// Title and content fonts 16 pixels high and 8 wide, a parent-title font 16 high.
inline ViewFonts testFonts() {
    return {{16, 8}, {16, 8}, 16};
}

class WindowFixture {
public:
    explicit WindowFixture(const std::vector<LogRow>& rows) : log(rows) {}

    BuiltLog log;
    EnvironmentTables environment;
    SearchState search;
    FixedMouseTable mouseTable;
    MouseState mouse;
    TextSelection selection;
    ScriptedFindDialogs findDialogs;
    MemorySearchHistory searchHistory;
    ScriptedHeadingDialog headingDialog;
    ViewContext context{log.settings, environment, search,     mouseTable,
                        mouse,        selection,   testFonts()};
    RecordingWindowHost windowHost;
    RecordingPaneHost titleHost;
    RecordingPaneHost contentHost;
    ViewDialogs dialogs{findDialogs, searchHistory, headingDialog};
    LogWindowModel window{log.doc, context, windowHost, titleHost, contentHost, dialogs};
};

}  // namespace kelm::test

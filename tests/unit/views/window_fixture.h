#pragma once
// A log window's model over a built log, with recording hosts and a mouse table that a test
// fills, for driving the screens as a person would.

#include <map>
#include <tuple>
#include <vector>

#include "built_log.h"
#include "document/environment_tables.h"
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
    ViewContext context{log.settings, environment, search, mouseTable, mouse, selection,
                        testFonts()};
    RecordingWindowHost windowHost;
    RecordingPaneHost titleHost;
    RecordingPaneHost contentHost;
    LogWindowModel window{log.doc, context, windowHost, titleHost, contentHost};
};

}  // namespace kelm::test

#include "document/current_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/append_node.h"
#include "document/loader_state.h"
#include "document/settings.h"
#include "document_harness.h"

namespace kelm {
namespace {

// A list built from a plan: 'H' heading, 'r' read item, 'u' unread item, 'x' discarded
// stretch, 'E' the end node.
struct PlannedList {
    explicit PlannedList(std::string_view plan) {
        h.doc.currentFile = 1;
        for (char c : plan) {
            int kind = c == 'H'   ? kKindForumHeading
                       : c == 'x' ? kKindDiscarded
                       : c == 'E' ? kKindEnd
                                  : kKindForumMessage;
            if (isHeading(kind))
                appendHeading(h.doc, loader, settings, kind, "t");
            else
                appendItem(h.doc, loader, settings, kind, "t");
            if (c == 'r') h.doc.lastNode->flags |= NodeFlag::Read;
            nodes.push_back(h.doc.lastNode);
        }
    }

    const TitleNode* choose(int unreadMode, int scrollUp = 0) {
        h.doc.unreadMode = static_cast<std::uint8_t>(unreadMode);
        settings.ScrollUp = static_cast<std::int16_t>(scrollUp);
        chooseCurrentNode(h.doc, settings);
        return h.doc.view.current;
    }

    test::DocumentHarness h;
    LoaderState loader;
    Settings settings;
    std::vector<TitleNode*> nodes;
};

TEST(CurrentNodeTest, TheUnreadModeChoosesWhereTheLogOpens) {
    struct Case {
        std::string_view plan;
        int unreadMode;
        std::size_t current;  // index in the plan
    };
    const std::vector<Case> cases = {
        {"HrurxruuE", 0, 0}, {"HrurxruuE", 3, 0},  // the first listed node
        {"HrurxruuE", 1, 2},                       // the first unread item
        {"HrurxruuE", 2, 6},                       // the first unread item after the last read
        {"HuuE", 2, 1},      {"HrrHrE", 1, 5},     // everything read: the end node
        {"HrrHrE", 2, 5},    {"HruHrrHE", 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plan << " mode " << c.unreadMode);
        PlannedList list(c.plan);
        EXPECT_EQ(list.choose(c.unreadMode), list.nodes[c.current]);
        EXPECT_EQ(list.h.doc.view.titleTop, list.h.doc.view.current->seqNo - 1);
    }
}

TEST(CurrentNodeTest, TheTopStandsScrollUpListedNodesAboveTheCurrentOne) {
    PlannedList list("HrrHxruuE");
    for (auto [scrollUp, top] :
         std::vector<std::pair<int, std::size_t>>{{0, 6}, {1, 5}, {2, 3}, {3, 2}, {9, 0}}) {
        EXPECT_EQ(list.choose(2, scrollUp), list.nodes[6]);
        EXPECT_EQ(list.h.doc.view.titleTop, list.nodes[top]->seqNo - 1) << scrollUp;
    }
}

}  // namespace
}  // namespace kelm

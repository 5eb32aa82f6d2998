#pragma once
// A title screen of a given number of whole rows, 80 characters wide, over plain messages,
// for driving it with keys and the mouse.

#include <vector>

#include "views/list_steps.h"
#include "window_fixture.h"

namespace kelm::test {

class TitleScreen : public WindowFixture {
public:
    TitleScreen(int items, int rows) : WindowFixture(std::vector<LogRow>(items, LogRow{})) {
        title().setSize(640, rows * 16);
        titleHost.take();
    }

    TitleView& title() { return window.title(); }
    ViewState& view() { return log.doc.view; }
    int current() { return view().current->seqNo; }
    // Puts the cursor on item seqNo with the screen starting at top.
    void at(int seqNo, int top) {
        view().current = byOrdinal(log.doc, seqNo);
        view().titleTop = top;
    }
    // The seqNos of the selected items.
    std::vector<int> selected() {
        std::vector<int> found;
        for (const TitleNode* n = log.doc.firstNode; n != nullptr; n = n->next) {
            if (n->flags & NodeFlag::Selected) found.push_back(n->seqNo);
        }
        return found;
    }
};

}  // namespace kelm::test

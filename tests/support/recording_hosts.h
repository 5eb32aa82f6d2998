/*
 * Turns each request to a host into a short line of text and carries out none of them, so models
 * can run without a window. A test drives a model, calls take() for the lines of that step, and
 * starts the next step with an empty list. What a host has to answer comes from public fields that
 * the test sets beforehand. Tests compare the lines as text, so their wording and spacing are a
 * format to keep: a change here means changing the expected lines too.
 */
#pragma once
// Pane and window hosts that record what the models ask for, one line per request, so that a
// test can compare the requests of each step as text.

#include <algorithm>
#include <string>
#include <vector>

#include "views/pane_host.h"
#include "views/window_host.h"

namespace kelm::test {

using Requests = std::vector<std::string>;

// Matches the whole line, so "timer 1" does not find "timer 1 50"; hasRequestStarting does.
inline bool hasRequest(const Requests& requests, const std::string& request) {
    return std::find(requests.begin(), requests.end(), request) != requests.end();
}

// rfind with position 0 tries only the start of the line. The prefix need not end at a word, so
// "timer 1" also matches "timer 12 50"; a space at its end prevents that.
inline bool hasRequestStarting(const Requests& requests, const std::string& prefix) {
    return std::any_of(requests.begin(), requests.end(),
                       [&](const std::string& r) { return r.rfind(prefix, 0) == 0; });
}

// The requests that start with one of the prefixes, in order.
inline Requests requestsStarting(const Requests& requests, const Requests& prefixes) {
    Requests kept;
    for (const std::string& r : requests) {
        // Asking whether any prefix fits, and not looping over them, keeps a request once even
        // when several prefixes match it. With no prefixes nothing is kept.
        if (std::any_of(prefixes.begin(), prefixes.end(),
                        [&](const std::string& p) { return r.rfind(p, 0) == 0; }))
            kept.push_back(r);
    }
    return kept;
}

// Stands in for a pane. Signed amounts keep their sign in the text, so scrolling by minus two rows
// is recorded as "scroll -2".
class RecordingPaneHost : public PaneHost {
public:
    std::vector<std::string> requests;
    // What setTimer() answers. With false a test can see how a model copes without a timer; the
    // request is recorded all the same.
    bool timersAvailable = true;

    // The requests since the last call, and forgets them.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        // The swap leaves requests empty, so each line is handed out once.
        taken.swap(requests);
        return taken;
    }

    void repaintRows(int first, int last) override {
        requests.push_back("rows " + std::to_string(first) + "-" + std::to_string(last));
    }
    void repaintAll() override { requests.push_back("all"); }
    void scrollRows(int delta) override { requests.push_back("scroll " + std::to_string(delta)); }
    void scrollColumns(int delta) override {
        requests.push_back("columns " + std::to_string(delta));
    }
    void updateScrollBars() override { requests.push_back("bars"); }
    bool setTimer(int id, int milliseconds) override {
        requests.push_back("timer " + std::to_string(id) + " " + std::to_string(milliseconds));
        return timersAvailable;
    }
    void killTimer(int id) override { requests.push_back("kill " + std::to_string(id)); }
    void captureMouse() override { requests.push_back("capture"); }
    void releaseMouse() override { requests.push_back("release"); }
};

// Stands in for the window around the panes. Its list is separate from a pane host's, which
// matters for lines both can write: "bars" is refreshBars() here and updateScrollBars() there.
class RecordingWindowHost : public WindowHost {
public:
    std::vector<std::string> requests;

    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(requests);
        return taken;
    }

    // The code only when a binding gave one.
    void postFrameCommand(int command, int code) override {
        // Command 5 with code 0 gives "command 5", and with code 2 "command 5 code 2".
        requests.push_back("command " + std::to_string(command) +
                           (code != 0 ? " code " + std::to_string(code) : ""));
    }
    void postKey(int virtualKey) override {
        requests.push_back("key " + std::to_string(virtualKey));
    }
    void repaintStatusLine() override { requests.push_back("status"); }
    void repaintParentLine() override { requests.push_back("parent"); }
    void refreshMenus() override { requests.push_back("menus"); }

    bool shift = false;  // what shiftHeld() answers

    void placePanes(const PaneGeometry& panes) override {
        // A line reads like "place parent 0,0 640x20 title 0,20 640x200 content 0,220 640x260", so
        // one comparison covers all three rectangles.
        requests.push_back("place parent " + text(panes.parent) + " title " + text(panes.title) +
                           " content " + text(panes.content));
    }
    void showPanes(bool title, bool content) override {
        requests.push_back(std::string("show ") + (title && content ? "both"
                                                   : title          ? "title"
                                                   : content        ? "content"
                                                                    : "none"));
    }
    void focusPane(int pane) override { requests.push_back("focus " + paneName(pane)); }
    void focusWindow() override { requests.push_back("focus window"); }
    void setPaneBackground(int pane, bool focused) override {
        requests.push_back("background " + paneName(pane) + (focused ? " focused" : " unfocused"));
    }
    void refreshBars() override { requests.push_back("bars"); }
    void repaintWindow() override { requests.push_back("repaint window"); }
    // Leaves no line, since it is a question and not a request; the answer stays as set across
    // calls of take().
    bool shiftHeld() const override { return shift; }
    void setBorderCursor(BorderCursor cursor) override {
        requests.push_back(std::string("cursor ") + (cursor == BorderCursor::Horizontal
                                                         ? "horizontal"
                                                     : cursor == BorderCursor::Vertical ? "vertical"
                                                                                        : "none"));
    }
    void captureMouse() override { requests.push_back("capture"); }
    void releaseMouse() override { requests.push_back("release"); }
    void movePointer(int x, int y) override {
        requests.push_back("pointer " + std::to_string(x) + "," + std::to_string(y));
    }
    void xorBorderLine(bool horizontal, int position) override {
        // A horizontal line is placed by its y and a vertical one by its x, so true with 120 gives
        // "xor y 120".
        requests.push_back(std::string(horizontal ? "xor y " : "xor x ") +
                           std::to_string(position));
    }

    // "left,top widthxheight"
    static std::string text(const PaneRect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
               std::to_string(r.width) + "x" + std::to_string(r.height);
    }

private:
    // Pane 0 is the title pane; any other number is written as content.
    static std::string paneName(int pane) { return pane == 0 ? "title" : "content"; }
};

}  // namespace kelm::test

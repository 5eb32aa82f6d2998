#include "views/content_view.h"

namespace kelm {

ContentView::ContentView(LogWindowModel& window, PaneHost& host)
    : m_window(window), m_host(host) {}

void ContentView::setSize(int, int) {}

void ContentView::load() {}

void ContentView::keyDown(int) {}

void ContentView::scrollVertical(const ScrollRequest&) {}

void ContentView::scrollHorizontal(const ScrollRequest&) {}

void ContentView::armAutoDisplayTimer() {}

void ContentView::stopAutoDisplayTimer() {}

}  // namespace kelm

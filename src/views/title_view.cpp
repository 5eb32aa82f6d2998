#include "views/title_view.h"

namespace kelm {

TitleView::TitleView(LogWindowModel& window, PaneHost& host) : m_window(window), m_host(host) {}

void TitleView::setSize(int, int) {}

void TitleView::keyDown(int) {}

void TitleView::scrollVertical(const ScrollRequest&) {}

void TitleView::scrollHorizontal(const ScrollRequest&) {}

void TitleView::showCurrent(int, bool) {}

StepResult TitleView::step(StepDirection, bool) { return {}; }

}  // namespace kelm

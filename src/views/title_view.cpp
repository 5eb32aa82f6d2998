#include "views/title_view.h"

namespace kelm {

TitleView::TitleView(LogWindowModel& window, PaneHost& host) : m_window(window), m_host(host) {}

}  // namespace kelm

#include "views/content_view.h"

namespace kelm {

ContentView::ContentView(LogWindowModel& window, PaneHost& host) : m_window(window), m_host(host) {}

}  // namespace kelm

#include "views/log_window_model.h"

namespace kelm {

LogWindowModel::LogWindowModel(LogDocument& doc, ViewContext& context, WindowHost& host,
                               PaneHost& titleHost, PaneHost& contentHost)
    : m_doc(doc),
      m_context(context),
      m_host(host),
      m_title(*this, titleHost),
      m_content(*this, contentHost) {}

void LogWindowModel::setActivePane(int) {}

void LogWindowModel::loadCurrentIntoContent() {}

void LogWindowModel::stopAutoDisplay() {}

void LogWindowModel::pauseOrResumeAutoDisplay() {}

void LogWindowModel::refreshParentLine() {}

void LogWindowModel::invalidateParentLine() {}

}  // namespace kelm

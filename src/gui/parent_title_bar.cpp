/*
 * Fills a one-row bar with a line worked out from the log window's document, and turns a left
 * click on it into a command posted to the frame. Text and colours are fetched anew at each paint,
 * so the widget keeps only the model pointer and the font. That pointer is null until attach, and
 * both event handlers test it first.
 */
#include "gui/parent_title_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include "gui/cell_painter.h"
#include "gui/pane_fonts.h"
#include "gui/pane_widget.h"
#include "views/log_window_model.h"
#include "views/parent_title_line.h"
#include "views/view_context.h"
#include "views/window_host.h"

namespace kelm {

ParentTitleBar::ParentTitleBar(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background, so each path through paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ParentTitleBar::attach(LogWindowModel& window) {
    m_window = &window;
}

void ParentTitleBar::setBarFont(const QFont& font) {
    m_font = font;
    update();
}

void ParentTitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_window == nullptr) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    const Settings& settings = m_window->context().settings;
    const std::optional<ParentTitleLine> line = paintParentTitleLine(m_window->document());
    painter.fillRect(rect(), colorItem(settings, line ? line->background : kColorParentLine));
    if (!line) return;
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    CellPainter cells(painter, {cellWidth(m_font), metrics.height(), metrics.ascent()});
    cells.paintRow(0, line->text, 0, colorItem(settings, line->foreground));
}

void ParentTitleBar::mousePressEvent(QMouseEvent* event) {
    if (m_window == nullptr || event->button() != Qt::LeftButton) return;
    // Zero means the click has no command here, and nothing is posted.
    const int command = parentTitleLineClick(m_window->document());
    if (command != 0) m_window->host().postFrameCommand(command, 0);
}

}  // namespace kelm

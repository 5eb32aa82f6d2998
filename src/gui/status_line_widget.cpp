/*
 * Paints the status line from the cells that statusLineCells returns and passes mouse clicks on to
 * the active log window. Both handlers ask m_activeWindow at the moment they run, so no window
 * pointer is kept between events, and a null one is allowed. Command help lives in m_helpCode,
 * which a paint uses up.
 */
#include "gui/status_line_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "document/settings.h"
#include "gui/cell_painter.h"
#include "gui/pane_fonts.h"
#include "gui/pane_widget.h"
#include "shell/command_table.h"
#include "views/log_window_model.h"
#include "views/status_line.h"

namespace kelm {

StatusLineWidget::StatusLineWidget(const Settings& settings,
                                   std::function<LogWindowModel*()> activeWindow,
                                   std::function<int()> shiftState, QWidget* parent)
    : QWidget(parent),
      m_settings(settings),
      m_activeWindow(std::move(activeWindow)),
      m_shiftState(std::move(shiftState)) {
    // Qt does not erase the background before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    applyFont();
}

void StatusLineWidget::applyFont() {
    m_font = paneFont(m_settings.StsFontName, m_settings.StsFontSize, m_settings.StsBold);
    m_charWidth = statusCellWidth(m_font, m_settings.StsBold);
    // The size hint depends on the font, so the layout must ask for it again.
    updateGeometry();
    update();
}

void StatusLineWidget::showCommandHelp(int code) {
    m_helpCode = code;
    update();
}

void StatusLineWidget::endCommandHelp() {
    m_helpCode.reset();
    update();
}

QSize StatusLineWidget::sizeHint() const {
    // Room for 80 characters, plus one pixel above and below the text.
    return {m_charWidth * 80, QFontMetrics(m_font).height() + 2};
}

void StatusLineWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colorItem(m_settings, kColorStatusBackground));
    LogWindowModel* window = m_activeWindow();
    std::optional<std::string_view> help;
    if (m_helpCode) help = commandName(*m_helpCode);
    const std::vector<StatusCell> cells =
        statusLineCells(window != nullptr ? &window->document() : nullptr, m_shiftState(), help);
    // Shown once: the next paint gives the normal line again.
    m_helpCode.reset();

    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    const int y = (height() - metrics.height()) / 2;
    CellPainter cellPainter(painter, {m_charWidth, metrics.height(), metrics.ascent()});
    for (const StatusCell& cell : cells) {
        // The width counts bytes, one cell each: with 8-pixel cells, a 5-byte text at column 10
        // covers x = 80 to 119.
        const int width = static_cast<int>(cell.text.size());
        if (cell.background != kColorStatusBackground) {
            painter.fillRect(cell.column * m_charWidth, 0, width * m_charWidth, height(),
                             colorItem(m_settings, cell.background));
        }
        // The row starts at the cell's column: shifting the text left by -column puts it there.
        cellPainter.paintRow(y, cell.text, -cell.column, colorItem(m_settings, cell.foreground));
    }
}

void StatusLineWidget::mousePressEvent(QMouseEvent* event) {
    const bool right = event->button() == Qt::RightButton;
    if (!right && event->button() != Qt::LeftButton) return;
    LogWindowModel* window = m_activeWindow();
    // The click is resolved from x and the character width used in painting, so it has to stay the
    // same value in both.
    const StatusClick click =
        statusLineClick(window != nullptr, event->position().toPoint().x(), m_charWidth, right);
    if (window != nullptr && click.kind != StatusClick::Kind::None)
        performStatusClick(*window, click);
}

}  // namespace kelm

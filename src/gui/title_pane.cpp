/*
 * Paints the title screen one row at a time from what the window model's title view composes.
 * paintEvent turns the damaged pixels into a range of rows, asks for those rows, and draws each in
 * layers: bar, text with its coloured spans, tree lines. spansOf and paintTreeLines each work from
 * a single TitleRow. Once the rows are drawn, the title view is told which ones were painted.
 */
#include "gui/title_pane.h"

#include <QPaintEvent>
#include <QPainter>
#include <vector>

#include "document/log_document.h"
#include "gui/cell_painter.h"
#include "gui/color_items.h"
#include "views/emphasis_colors.h"
#include "views/log_window_model.h"
#include "views/view_context.h"

namespace kelm {

namespace {

// Emphasis words set just the text colour and leave the background unset, while search hits set
// both. Hits follow the emphasis words in the list.
std::vector<CellSpan> spansOf(const TitleRow& row, const Settings& settings) {
    std::vector<CellSpan> spans;
    for (const TextSpan& span : row.emphasis) {
        spans.push_back(
            {span.start, span.length, toQColor(emphasisColor(span.color)), std::nullopt});
    }
    for (const TextSpan& span : row.hits) {
        spans.push_back({span.start, span.length, colorItem(settings, kColorTitleFocused),
                         colorItem(settings, kColorSearchHit)});
    }
    return spans;
}

void paintTreeLines(QPainter& painter, const TitleRow& row, const PaneFont& font, int titleColumn,
                    int y, const QColor& colour) {
    if (row.treeCodes.empty()) return;
    QPen pen(colour);
    pen.setWidth(treePenWidth(font));
    // Qt's default square cap would run half the pen's width past each end point; a flat cap stops
    // at it.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (const TreeStroke& stroke : treeStrokes(row.treeCodes, font, titleColumn, y)) {
        painter.drawLine(stroke.x1, stroke.y1, stroke.x2, stroke.y2);
    }
}

}  // namespace

TitlePane::TitlePane(QWidget* parent) : PaneWidget(kTitlePane, parent) {}

void TitlePane::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    LogWindowModel* model = window();
    if (model == nullptr) {
        painter.fillRect(area, palette().base());
        return;
    }
    const Settings& settings = model->context().settings;
    const ViewState& view = model->document().view;
    const PaneFont& font = model->context().fonts.title;
    const QColor background = colorItem(settings, titleBackgroundItem(view));
    // Filled before the early returns below, so that an area without rows still gets the
    // background.
    painter.fillRect(area, background);

    // QRect's right() and bottom() name the last pixel inside, so 1 is added to pass the ends as
    // exclusive: an area 100 wide from 0 has right() 99 and passes 100.
    const TitlePaintRange range =
        model->title().paintRange(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    if (range.empty()) return;
    const std::vector<TitleRow> rows = model->title().rows(range.firstRow, range.lastRow);
    if (rows.empty()) return;
    painter.setFont(paneFont());
    const CellGeometry cell{font.charWidth, font.lineHeight, QFontMetrics(paneFont()).ascent()};
    CellPainter cells(painter, cell);
    const int width = viewport()->width();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TitleRow& row = rows[i];
        const int y = (range.firstRow + static_cast<int>(i)) * font.lineHeight;
        const QColor state = colorItem(settings, row.colorItem);
        if (row.bar) painter.fillRect(0, y, width, font.lineHeight, state);
        const QColor text = row.bar ? colorItem(settings, kColorTitleFocused) : state;
        const std::vector<CellSpan> spans = spansOf(row, settings);
        cells.paintRow(y, row.text, view.titleColumn, text, spans);
        // On the bar the lines are drawn like its text: in the tree's colour they may not show.
        paintTreeLines(painter, row, font, view.titleColumn, y,
                       row.bar ? text : colorItem(settings, kColorTreeLine));
    }
    // The last row is counted from the rows received, not taken from the range asked for: 5 rows
    // from 3 on give 3 to 7.
    model->title().rowsPainted(range.firstRow, range.firstRow + static_cast<int>(rows.size()) - 1);
}

}  // namespace kelm

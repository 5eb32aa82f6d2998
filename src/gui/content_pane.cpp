/*
 * Paints the exposed part of the content screen from the window's model. The model turns the
 * exposed rectangle into a plan of first and last line; for each line contentRow gives text and
 * spans, spansOf turns the spans into colours, and the break mark goes on top of the painted text.
 * Apart from the mark's bitmap nothing here is kept between paints, so a repaint shows the model's
 * current state.
 */
#include "gui/content_pane.h"

#include <QBitmap>
#include <QPaintEvent>
#include <QPainter>
#include <array>
#include <vector>

#include "document/log_document.h"
#include "gui/cell_painter.h"
#include "gui/color_items.h"
#include "views/content_line.h"
#include "views/emphasis_colors.h"
#include "views/log_window_model.h"
#include "views/search_state.h"
#include "views/view_context.h"

namespace kelm {

namespace {

// The line-break mark: a return arrow, stretched to one character cell when drawn.
const QBitmap& breakMarkBitmap() {
    // Built on first use and then shared, because a QBitmap must not be created before the
    // QGuiApplication exists.
    static const QBitmap bitmap = [] {
        constexpr std::array<const char*, 12> kRows = {
            "........", "........", "......#.", "......#.", "......#.", "..#...#.",
            ".##...#.", "#######.", ".##.....", "..#.....", "........", "........",
        };
        QImage image(8, static_cast<int>(kRows.size()), QImage::Format_MonoLSB);
        image.setColor(0, qRgb(255, 255, 255));
        // Index 1 is black, which a QBitmap takes as a set bit; those are the bits later drawn in
        // the pen's colour.
        image.setColor(1, qRgb(0, 0, 0));
        // A new QImage holds uninitialised pixels, and the loop below sets just the marked ones.
        image.fill(0);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (kRows[static_cast<std::size_t>(y)][x] == '#') image.setPixel(x, y, 1);
            }
        }
        return QBitmap::fromImage(image);
    }();
    return bitmap;
}

// Keeps the order of the row's spans. Emphasis changes the text colour and leaves the last field
// empty, while hits and selection fill both.
std::vector<CellSpan> spansOf(const ContentRow& row, const Settings& settings) {
    std::vector<CellSpan> spans;
    for (const ContentSpan& span : row.spans) {
        switch (span.kind) {
            case ContentSpan::Kind::Emphasis:
                spans.push_back(
                    {span.start, span.length, toQColor(emphasisColor(span.colour)), {}});
                break;
            case ContentSpan::Kind::SearchHit:
                spans.push_back({span.start, span.length, colorItem(settings, kColorContentFocused),
                                 colorItem(settings, kColorSearchHit)});
                break;
            case ContentSpan::Kind::Selection:
                // The selection swaps the screen's colours: the focused background becomes the
                // text colour and the text colour the background.
                spans.push_back({span.start, span.length, colorItem(settings, kColorContentFocused),
                                 colorItem(settings, kColorContentText)});
                break;
        }
    }
    return spans;
}

}  // namespace

ContentPane::ContentPane(QWidget* parent) : PaneWidget(kContentPane, parent) {}

void ContentPane::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    LogWindowModel* model = window();
    if (model == nullptr) {
        painter.fillRect(area, palette().base());
        return;
    }
    const ViewContext& context = model->context();
    const Settings& settings = context.settings;
    const ViewState& view = model->document().view;
    // QRect's right() and bottom() are inclusive: an area from 0 with width 100 passes 99.
    const ContentPaint plan =
        model->content().paint(area.left(), area.top(), area.right(), area.bottom());
    const int backgroundItem = plan.draw                         ? plan.background
                               : view.activePane == kContentPane ? kColorContentFocused
                                                                 : kColorContentUnfocused;
    // Filled before the early return, so an area with nothing to draw is still cleared, in the
    // colour for an active or inactive pane.
    painter.fillRect(area, colorItem(settings, backgroundItem));
    if (!plan.draw) return;

    const PaneFont& font = context.fonts.content;
    painter.setFont(paneFont());
    CellPainter cells(painter,
                      {font.charWidth, font.lineHeight, QFontMetrics(paneFont()).ascent()});
    const ContentRowContext rowContext{settings, context.environment, context.search,
                                       context.selection};
    const QColor text = colorItem(settings, kColorContentText);
    const QColor mark = colorItem(settings, kColorBreakMark);
    for (int line = plan.firstLine; line <= plan.lastLine; ++line) {
        const ContentRow row = contentRow(model->document(), rowContext, line);
        const int y = (line - view.contentTop) * font.lineHeight;
        cells.paintRow(y, row.line.text, view.contentColumn, text, spansOf(row, settings));
        // A negative breakMark means that the line has no mark.
        if (row.line.breakMark >= 0) {
            // The pen is set for each mark because paintRow works on the same painter. A QBitmap
            // is drawn in the pen's colour, and the transparent mode leaves the cell's background
            // around the arrow as it is.
            painter.setPen(mark);
            painter.setBackgroundMode(Qt::TransparentMode);
            painter.drawPixmap(QRect(model->content().breakMarkX(row.line.breakMark), y,
                                     font.charWidth, font.lineHeight),
                               breakMarkBitmap());
        }
    }
}

}  // namespace kelm

#pragma once
// Paints a row of CP932 bytes one cell per byte, so that byte columns of the models are screen
// columns: a double-byte character covers its two cells, a half-width katakana one. Spans
// recolour cells (marks, emphasis words, search hits, a selection).

#include <QColor>
#include <optional>
#include <span>
#include <string_view>

class QFontMetrics;
class QPainter;

namespace kelm {

struct CellGeometry {
    int width = 8;  // one byte's cell
    int height = 16;
    int ascent = 12;

    // The cell of a fixed-pitch font: its average character width.
    static CellGeometry of(const QFontMetrics& metrics);
};

struct CellSpan {
    int first = 0;  // byte column in the row
    int count = 0;
    QColor text;
    std::optional<QColor> background;  // none: the row's background shows through
};

class CellPainter {
public:
    CellPainter(QPainter& painter, CellGeometry geometry);

    // Fills count cells from screen cell first on the row at y.
    void fillCells(int y, int first, int count, const QColor& color);

    // Draws bytes on the row at y, starting at byte column firstColumn (the horizontal
    // scroll position). Later spans win where spans overlap. Control bytes and a lead byte
    // without its trail byte show as blanks.
    void paintRow(int y, std::string_view bytes, int firstColumn, const QColor& text,
                  std::span<const CellSpan> spans = {});

private:
    QPainter& m_painter;
    CellGeometry m_geometry;
};

}  // namespace kelm

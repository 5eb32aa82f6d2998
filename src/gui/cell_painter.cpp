#include "gui/cell_painter.h"

#include <QFontMetrics>
#include <QPainter>

#include "gui/qt_text.h"
#include "text/sjis.h"

namespace kelm {

namespace {

bool isBlank(std::string_view character) {
    const auto first = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return first < 0x20 || first == 0x7F || isLeadByte(first);
    return false;
}

}  // namespace

CellGeometry CellGeometry::of(const QFontMetrics& metrics) {
    return {std::max(1, metrics.averageCharWidth()), metrics.height(), metrics.ascent()};
}

CellPainter::CellPainter(QPainter& painter, CellGeometry geometry)
    : m_painter(painter), m_geometry(geometry) {}

void CellPainter::fillCells(int y, int first, int count, const QColor& color) {
    if (count <= 0) return;
    m_painter.fillRect(first * m_geometry.width, y, count * m_geometry.width, m_geometry.height,
                       color);
}

void CellPainter::paintRow(int y, std::string_view bytes, int firstColumn, const QColor& text,
                           std::span<const CellSpan> spans) {
    for (const CellSpan& span : spans) {
        if (span.background) {
            fillCells(y, span.first - firstColumn, span.count, *span.background);
        }
    }
    const int baseline = y + m_geometry.ascent;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t length = isDoubleByteAt(bytes, i) ? 2 : 1;
        const int column = static_cast<int>(i) - firstColumn;
        const std::string_view character = bytes.substr(i, length);
        i += length;
        // A character cut by the left edge still shows its visible half.
        if (column + static_cast<int>(length) <= 0 || isBlank(character)) continue;
        QColor color = text;
        for (const CellSpan& span : spans) {
            if (column + firstColumn >= span.first &&
                column + firstColumn < span.first + span.count) {
                color = span.text;
            }
        }
        m_painter.setPen(color);
        m_painter.drawText(column * m_geometry.width, baseline, toQString(character));
    }
}

}  // namespace kelm

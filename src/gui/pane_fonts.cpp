/*
 * Turns the font settings into Qt fonts and measures them as character cells. paneFonts() builds
 * the set, and viewFonts() reduces it to the line heights and cell widths the views count in.
 * Measured sizes are kept at 1 or more, so they can serve as divisors.
 */
#include "gui/pane_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

#include "document/settings.h"
#include "gui/qt_text.h"

namespace kelm {

namespace {

// An empty name, FixedSys in any letter case and a family that is not installed all give the
// fallback.
QString familyFor(const std::string& name) {
    QString family = toQString(name).trimmed();
    if (family.isEmpty() || family.compare(QStringLiteral("FixedSys"), Qt::CaseInsensitive) == 0 ||
        !QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
        return QString::fromLatin1(kFallbackFontFamily);
    }
    return family;
}

}  // namespace

QFont paneFont(const std::string& name, int pointSize, int bold) {
    QFont font(familyFor(name));
    // A size of -12 becomes 12, and 0 becomes 1, as Qt needs a size above zero.
    font.setPointSize(std::max(1, std::abs(pointSize)));
    font.setBold((bold & 1) != 0);
    font.setItalic((bold & 2) != 0);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    // Kerning or ligatures would move a glyph off its cell.
    font.setKerning(false);
    return font;
}

PaneFontSet paneFonts(const Settings& settings) {
    // The order must match the fields of PaneFontSet: parent, title, content, status.
    return {paneFont(settings.OyaFontName, settings.OyaFontSize, settings.OyaBold),
            paneFont(settings.FontName, settings.FontSize, settings.Bold),
            paneFont(settings.FontName2, settings.FontSize2, settings.Bold2),
            paneFont(settings.StsFontName, settings.StsFontSize, settings.StsBold)};
}

int cellWidth(const QFont& font) {
    return std::max(1, QFontMetrics(font).horizontalAdvance(QLatin1Char('0')));
}

int spacedLineHeight(const QFont& font, int lineSize) {
    const int height = std::max(1, QFontMetrics(font).height());
    switch (lineSize) {
        case 1:
            // Whole-number division rounds the extra down: a height of 17 gives 17 + 8 = 25 here
            // and 17 + 3 = 20 for case 2.
            return height + height / 2;
        case 2:
            return height + height / 5;
        default:
            return height;
    }
}

int statusCellWidth(const QFont& font, int stsBold) {
    // A bold cell of 8 counts as 7, while a cell of 1 stays 1.
    return std::max(1, cellWidth(font) - ((stsBold & 1) != 0 ? 1 : 0));
}

ViewFonts viewFonts(const PaneFontSet& fonts, const Settings& settings) {
    ViewFonts view;
    view.title = {spacedLineHeight(fonts.title, settings.Linesize), cellWidth(fonts.title)};
    view.content = {spacedLineHeight(fonts.content, settings.Linesize2), cellWidth(fonts.content)};
    view.parentHeight = std::max(1, QFontMetrics(fonts.parent).height());
    return view;
}

}  // namespace kelm

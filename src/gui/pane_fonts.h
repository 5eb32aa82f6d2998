#pragma once
// The four fonts of the settings (parent-title line, title screen, content screen, status
// line) and the cell metrics the views lay out with. "FixedSys" and fonts this machine does
// not have become a fixed-pitch Japanese font, so that one byte stays one cell.

#include <QFont>
#include <string>

#include "views/view_context.h"

namespace kelm {

struct Settings;

// What stands in for FixedSys and for missing faces.
inline constexpr const char* kFallbackFontFamily = "IPAGothic";

// name in CP932, size in points (a negative size counts as its magnitude), bold bit 0 bold and
// bit 1 italic.
QFont paneFont(const std::string& name, int pointSize, int bold);

struct PaneFontSet {
    QFont parent;
    QFont title;
    QFont content;
    QFont status;
};

PaneFontSet paneFonts(const Settings& settings);

// One character cell of a font: the width of a half-width character.
int cellWidth(const QFont& font);
// The font's height with the extra spacing of Linesize / Linesize2 (0 none, 1 a half, 2 a
// fifth).
int spacedLineHeight(const QFont& font, int lineSize);
// The status line's character width: one less when bit 0 of StsBold asks for bold.
int statusCellWidth(const QFont& font, int stsBold);

ViewFonts viewFonts(const PaneFontSet& fonts, const Settings& settings);

}  // namespace kelm

#pragma once
// Colours for the panes by number, for files that also see the views' own colour-item
// constants (which share names with color_items.h).

#include <QColor>

namespace kelm {

struct Settings;

// A colour item of the settings, and an emphasis word's colour code.
QColor paneColour(const Settings& settings, int item);
QColor emphasisColour(int code);

}  // namespace kelm

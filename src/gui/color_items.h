#pragma once
// The 24 colour items of the settings as Qt colours, by their fixed numbers.

#include <QColor>

#include "document/settings.h"
#include "views/color_items.h"

namespace kelm {

// Components above 255 (a hand-edited profile) are taken as 255.
QColor toQColor(const Rgb& rgb);
Rgb toRgb(const QColor& color);

// An item outside 0-23 gives the text colour of the content screen.
QColor colorItem(const Settings& settings, int item);

}  // namespace kelm

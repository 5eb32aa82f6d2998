/*
 * Looks up pane colours by number and returns them as QColor values for painting.
 */
#include "gui/pane_colours.h"

#include "gui/color_items.h"
#include "views/emphasis_colors.h"

namespace kelm {

QColor paneColour(const Settings& settings, int item) {
    return colorItem(settings, item);
}

QColor emphasisColour(int code) {
    return toQColor(emphasisColor(code));
}

}  // namespace kelm

/*
 * Converts colours between the settings' 16-bit components and Qt, clamping on the way to Qt.
 */
#include "gui/color_items.h"

#include <algorithm>

namespace kelm {

QColor toQColor(const Rgb& rgb) {
    auto component = [](std::uint16_t c) { return std::min<int>(c, 255); };
    return QColor(component(rgb.red), component(rgb.green), component(rgb.blue));
}

Rgb toRgb(const QColor& color) {
    return {static_cast<std::uint16_t>(color.red()), static_cast<std::uint16_t>(color.green()),
            static_cast<std::uint16_t>(color.blue())};
}

QColor colorItem(const Settings& settings, int item) {
    // Color is indexed below, so -1 or kColorItems itself must be replaced here, before the cast.
    if (item < 0 || static_cast<std::size_t>(item) >= kColorItems)
        item = static_cast<int>(kColorContentText);
    return toQColor(settings.Color[static_cast<std::size_t>(item)]);
}

}  // namespace kelm

/*
 * Builds the icon on the first call and returns copies of it.
 */
#include "gui/program_icon.h"

namespace kelm {

QIcon programIcon() {
    static const QIcon icon(QStringLiteral(":/icons/kelm.svg"));
    return icon;
}

}  // namespace kelm

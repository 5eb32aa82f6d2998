#pragma once
// The program's own icon (resources/icons/kelm.svg, built into the program), for the frame and
// the log windows.

#include <QIcon>

namespace kelm {

QIcon programIcon();

}  // namespace kelm

#pragma once
// The pictures of the speed bar, drawn for this program: the icon strips (icons 1-26 side by
// side) and the button faces, in the normal and the large size.

#include <QPixmap>
#include <QSize>

namespace kelm {

QSize speedIconSize(bool large);    // 18 × 16 or 27 × 24
QSize speedButtonSize(bool large);  // 24 × 22 or 32 × 29

// Icon n (1-26) lies at x = (n − 1) × the icon width.
QPixmap speedIconStrip(bool large);
QPixmap speedButtonFace(bool large, bool down);

// The three pictures one bar draws with, made when the bar is made.
struct SpeedBarArt {
    explicit SpeedBarArt(bool large)
        : large(large),
          strip(speedIconStrip(large)),
          up(speedButtonFace(large, false)),
          down(speedButtonFace(large, true)) {}

    bool large;
    QPixmap strip;
    QPixmap up;
    QPixmap down;
};

}  // namespace kelm

/*
 * Draws the speed bar's pictures with QPainter. Small helpers draw recurring shapes in grid units,
 * the lambdas of kPictures combine them into one picture per icon, and speedIconStrip runs that
 * table in order, moving and scaling the painter so that a picture knows neither its place nor the
 * bar size. speedButtonFace draws the bevelled face separately, without an icon. Helpers leave the
 * painter's pen and brush changed, so a picture sets its own before drawing directly.
 */
#include "gui/speed_icon_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>

#include "shell/speed_icons.h"

namespace kelm {

namespace {

// Every picture is drawn on an 18 × 16 grid and scaled for the large bar.
constexpr double kLargeScale = 1.5;

const QColor kInk(0x20, 0x20, 0x20);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kFolder(0xe8, 0xc0, 0x40);
const QColor kArrow(0x10, 0x60, 0xd0);
const QColor kTree(0x00, 0x80, 0x00);
const QColor kRed(0xd0, 0x20, 0x20);
const QColor kUnread(0xe0, 0x60, 0x00);

enum class Way { Up, Down, Left, Right };

// The head is a triangle as long as size and twice as wide at its base; the shaft is a line ending
// 2 × size behind the tip. It starts at 0.4 of that, inside the head, so no gap shows. With the
// tip at (12, 1), Up and size 3, the base lies at y = 4 and the shaft runs from y = 3.4 to 7.
void arrow(QPainter& p, QPointF tip, Way way, double size, const QColor& color) {
    const double s = size;
    QPolygonF head;
    switch (way) {
        case Way::Up:
            head << tip << tip + QPointF(-s, s) << tip + QPointF(s, s);
            break;
        case Way::Down:
            head << tip << tip + QPointF(-s, -s) << tip + QPointF(s, -s);
            break;
        case Way::Left:
            head << tip << tip + QPointF(s, -s) << tip + QPointF(s, s);
            break;
        case Way::Right:
            head << tip << tip + QPointF(-s, -s) << tip + QPointF(-s, s);
            break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(head);
    const QPointF shaft = way == Way::Up     ? QPointF(0, 2 * s)
                          : way == Way::Down ? QPointF(0, -2 * s)
                          : way == Way::Left ? QPointF(2 * s, 0)
                                             : QPointF(-2 * s, 0);
    p.setPen(QPen(color, 2));
    p.drawLine(tip + shaft * 0.4, tip + shaft);
}

// Text lines start 3 below the top and repeat every 2.5 while they stay more than 1 above the
// bottom. A page from y = 1 to 11 gets lines at 4, 6.5 and 9; one only 4 high gets none.
void page(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
    for (int line = 0; r.top() + 3 + line * 2.5 < r.bottom() - 1; ++line) {
        const double y = r.top() + 3 + line * 2.5;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

void folder(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kFolder);
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top());
    path.lineTo(r.left() + r.width() * 0.4, r.top());
    path.lineTo(r.left() + r.width() * 0.5, r.top() + 2);
    path.lineTo(r.right(), r.top() + 2);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
}

void magnifier(QPainter& p, QPointF centre, double radius) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(0xc0, 0xe0, 0xff));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
    // 0.7 of the radius on both axes is about one radius along the diagonal, so the handle starts
    // on the rim.
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7),
               centre + QPointF(radius * 1.7, radius * 1.7));
}

void tree(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kTree, 1.5));
    const double x = r.left() + 2;
    p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom() - 1));
    // Branches come every 4 units from 3 below the top: a tree from y = 1 to 15 has them at 4, 8
    // and 12.
    for (int branch = 0; r.top() + 3 + branch * 4 < r.bottom(); ++branch) {
        const double y = r.top() + 3 + branch * 4;
        p.drawLine(QPointF(x, y), QPointF(x + 4, y));
        p.fillRect(QRectF(x + 5, y - 1, r.right() - x - 5, 2), kInk);
    }
}

void person(QPainter& p, QPointF head, double size) {
    p.setPen(Qt::NoPen);
    p.setBrush(kArrow);
    p.drawEllipse(head, size * 0.35, size * 0.35);
    // Qt measures chord angles in sixteenths of a degree, so this is the upper half of the circle,
    // cut flat: the shoulders.
    p.drawChord(QRectF(head.x() - size * 0.6, head.y() + size * 0.4, size * 1.2, size * 1.2), 0,
                180 * 16);
}

void list(QPainter& p, const QRectF& r) {
    for (int row = 0; r.top() + 1 + row * 3 < r.bottom(); ++row) {
        const double y = r.top() + 1 + row * 3;
        p.fillRect(QRectF(r.left(), y, 2, 2), kTree);
        p.fillRect(QRectF(r.left() + 3, y, r.width() - 3, 2), kInk);
    }
}

void headingBar(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kFolder);
    p.drawRect(r);
}

void unreadDot(QPainter& p, QPointF centre) {
    p.setPen(Qt::NoPen);
    p.setBrush(kUnread);
    p.drawEllipse(centre, 2.5, 2.5);
}

using Picture = void (*)(QPainter&);

// Icons 1-26 in their order.
constexpr std::array<Picture, kSpeedIcons - 1> kPictures = {{
    [](QPainter& p) {  // 読み込み
        folder(p, {1, 5, 14, 10});
        arrow(p, {12, 1}, Way::Up, 3, kArrow);
    },
    [](QPainter& p) {  // 一括整理
        page(p, {1, 1, 8, 10});
        for (int i = 0; i < 3; ++i) folder(p, {10, 1.0 + 5 * i, 7, 4});
    },
    [](QPainter& p) {  // 発言
        page(p, {1, 1, 11, 14});
        p.setPen(QPen(kRed, 2.5));
        p.drawLine(QPointF(8, 13), QPointF(16, 3));
    },
    [](QPainter& p) {  // 複写
        page(p, {1, 1, 9, 11});
        // The second page is filled with white, so drawn last it covers the first where they
        // overlap.
        page(p, {7, 4, 9, 11});
    },
    [](QPainter& p) {  // 切り出し
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(5, 12), 2.5, 2.5);
        p.drawEllipse(QPointF(13, 12), 2.5, 2.5);
        p.drawLine(QPointF(6.5, 10), QPointF(13, 1));
        p.drawLine(QPointF(11.5, 10), QPointF(5, 1));
    },
    [](QPainter& p) {  // 削除
        p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 3), QPointF(14, 13));
        p.drawLine(QPointF(14, 3), QPointF(4, 13));
    },
    [](QPainter& p) {  // 選択
        p.setPen(QPen(kTree, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{{3, 8}, {7, 12}, {15, 3}});
    },
    [](QPainter& p) {
        magnifier(p, {7, 6}, 4.5);
    },                 // 検索
    [](QPainter& p) {  // 前検索
        magnifier(p, {10, 6}, 4);
        arrow(p, {1, 13}, Way::Left, 2.5, kArrow);
    },
    [](QPainter& p) {  // 次検索
        magnifier(p, {7, 6}, 4);
        arrow(p, {17, 13}, Way::Right, 2.5, kArrow);
    },
    [](QPainter& p) {  // 先頭行へ
        p.fillRect(QRectF(3, 1, 12, 2), kInk);
        arrow(p, {9, 4}, Way::Up, 4, kArrow);
    },
    [](QPainter& p) {  // 最終行へ
        p.fillRect(QRectF(3, 13, 12, 2), kInk);
        arrow(p, {9, 12}, Way::Down, 4, kArrow);
    },
    [](QPainter& p) {
        tree(p, {2, 1, 14, 14});
    },  // コメントツリーモード
    [](QPainter& p) {
        person(p, {9, 4}, 7);
    },                 // ＩＤモード
    [](QPainter& p) {  // コメント＋ＩＤモード
        tree(p, {1, 1, 9, 14});
        person(p, {13, 5}, 5);
    },
    [](QPainter& p) {
        list(p, {3, 2, 12, 13});
    },                 // ノーマルモード
    [](QPainter& p) {  // 自動モード
        p.setPen(Qt::NoPen);
        p.setBrush(kTree);
        p.drawPolygon(QPolygonF{{5, 2}, {15, 8}, {5, 14}});
    },
    [](QPainter& p) {  // 印刷
        page(p, {5, 1, 8, 6});
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0xa0, 0xa0, 0xa0));
        p.drawRect(QRectF(2, 7, 14, 6));
        // Drawn after the grey body so that the sheet lies over its lower edge: the body spans y =
        // 7 to 13, the sheet 11 to 15.
        page(p, {5, 11, 8, 4});
    },
    [](QPainter& p) {  // ウィンドウ切替え
        headingBar(p, {1, 1, 10, 3});
        page(p, {1, 4, 10, 7});
        headingBar(p, {7, 6, 10, 3});
        page(p, {7, 9, 10, 6});
    },
    [](QPainter& p) {  // 前の未読項目へ
        arrow(p, {2, 8}, Way::Left, 4, kArrow);
        unreadDot(p, {14, 8});
    },
    [](QPainter& p) {  // 次の未読項目へ
        unreadDot(p, {4, 8});
        arrow(p, {16, 8}, Way::Right, 4, kArrow);
    },
    [](QPainter& p) {  // 親ﾀｲﾄﾙへ移動
        headingBar(p, {2, 1, 14, 4});
        arrow(p, {9, 6}, Way::Up, 4, kArrow);
    },
    [](QPainter& p) {  // 前の親ﾀｲﾄﾙへ
        headingBar(p, {6, 6, 11, 4});
        arrow(p, {3, 2}, Way::Up, 2.5, kArrow);
        arrow(p, {3, 9}, Way::Up, 2.5, kArrow);
    },
    [](QPainter& p) {  // 次の親ﾀｲﾄﾙへ
        headingBar(p, {6, 6, 11, 4});
        arrow(p, {3, 8}, Way::Down, 2.5, kArrow);
        arrow(p, {3, 15}, Way::Down, 2.5, kArrow);
    },
    [](QPainter& p) {  // 前の親ｺﾒﾝﾄ項目へ
        tree(p, {7, 1, 10, 14});
        arrow(p, {3, 2}, Way::Up, 3, kArrow);
    },
    [](QPainter& p) {  // 次の親ｺﾒﾝﾄ項目へ
        tree(p, {7, 1, 10, 14});
        arrow(p, {3, 14}, Way::Down, 3, kArrow);
    },
}};

}  // namespace

// The large size is the 18 × 16 grid times kLargeScale, 27 × 24; the two must change together or
// the pictures no longer fit their cells.
QSize speedIconSize(bool large) {
    return large ? QSize(27, 24) : QSize(18, 16);
}

QSize speedButtonSize(bool large) {
    return large ? QSize(32, 29) : QSize(24, 22);
}

QPixmap speedIconStrip(bool large) {
    const QSize icon = speedIconSize(large);
    QPixmap strip(icon.width() * (kSpeedIcons - 1), icon.height());
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = large ? kLargeScale : 1.0;
    // Entry i is icon i + 1. The array has a fixed size, so an entry left out at its end would be
    // a null pointer called here.
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        painter.save();
        // The clip is set before translating and scaling, so it is in strip pixels and stops thick
        // strokes from running into the neighbouring icon. For icon 3 in the large size the cell
        // starts at x = 54, and grid point (16, 3) lands at (78, 4.5).
        painter.setClipRect(QRect(QPoint(icon.width() * static_cast<int>(i), 0), icon));
        painter.translate(icon.width() * static_cast<double>(i), 0);
        painter.scale(scale, scale);
        kPictures[i](painter);
        painter.restore();
    }
    return strip;
}

QPixmap speedButtonFace(bool large, bool down) {
    const QSize size = speedButtonSize(large);
    QPixmap face(size);
    face.fill(QColor(0xc0, 0xc0, 0xc0));
    QPainter painter(&face);
    // A one-pixel outline reaches one pixel past the rectangle's size, so the rectangle is made
    // one smaller to keep it inside the pixmap.
    const QRect outer(QPoint(0, 0), size - QSize(1, 1));
    painter.setPen(Qt::black);
    painter.drawRect(outer);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    // Pressed, the upper and left edges turn grey while the lower and right ones take the face
    // colour and vanish, which makes the button look sunken.
    const QColor light = down ? QColor(0x80, 0x80, 0x80) : Qt::white;
    const QColor dark = down ? QColor(0xc0, 0xc0, 0xc0) : QColor(0x80, 0x80, 0x80);
    painter.setPen(light);
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    // Drawn last, so the two corners shared by both pairs of lines take this colour.
    painter.setPen(dark);
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
    return face;
}

}  // namespace kelm

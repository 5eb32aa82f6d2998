/*
 * Lays out one button for each filled icon slot and turns a click into a frame command. A click
 * runs from Qt's clicked signal to buttonClicked, which looks up the state of the button's slot,
 * posts the command or may beep, and hands the focus back through the host. Slot states are
 * computed once at construction and then replaced from outside by updateBarStates. Hovering or
 * pressing shows the command's help through the same host, and m_helpShown lets a button end only
 * help it has shown.
 */
#include "gui/speed_bar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "gui/bar_host.h"
#include "gui/speed_icon_art.h"
#include "shell/command_table.h"

namespace kelm {

namespace {

// Pixel measures for one bar size. The steps are the button size plus a one-pixel gap: a normal
// button is 24 × 22, giving 25 across and 23 down.
struct BarGeometry {
    int topStep;
    int rightStep;
    int columnStep;
    int rowStep;
    int topHeight;
    int rightWidth;
    QSize popUp;
};

constexpr BarGeometry kNormal{25, 23, 25, 23, 28, 30, {55, 327}};
constexpr BarGeometry kLarge{33, 30, 33, 30, 35, 38, {71, 418}};

const BarGeometry& geometryOf(bool large) {
    return large ? kLarge : kNormal;
}

}  // namespace

SpeedButton::SpeedButton(int slot, int icon, const SpeedBarArt& art, BarHost& host, QWidget* parent)
    : QAbstractButton(parent), m_slot(slot), m_icon(icon), m_art(art), m_host(host) {
    setFocusPolicy(Qt::NoFocus);
    resize(speedButtonSize(art.large));
}

QSize SpeedButton::sizeHint() const {
    return speedButtonSize(m_art.large);
}

void SpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, isDown() ? m_art.down : m_art.up);
    // Unavailable buttons look the same: a click on them only beeps.
    const QSize icon = speedIconSize(m_art.large);
    const QPoint at = isDown() ? QPoint(4, 3) : QPoint(3, 2);
    // Pictures start at icon 1, so icon 3 in the normal size is cut from x = (3 − 1) × 18 = 36.
    painter.drawPixmap(QRect(at, icon), m_art.strip,
                       QRect(QPoint((m_icon - 1) * icon.width(), 0), icon));
}

void SpeedButton::showHelp() {
    // The command table is indexed by the icon number itself, without the strip's offset of one.
    m_host.showCommandHelp(
        codeOfFrameCommand(kSpeedIconTable[static_cast<std::size_t>(m_icon)].command));
    m_helpShown = true;
}

void SpeedButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    // A hover shows no help while the application has no active window; a left press still does.
    if (QApplication::activeWindow() != nullptr) showHelp();
}

void SpeedButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    if (!m_helpShown) return;
    m_helpShown = false;
    m_host.endCommandHelp();
}

void SpeedButton::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) showHelp();
}

void SpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton && m_helpShown) {
        // The help ends before the base class emits clicked, so before a command is posted.
        // Clearing the flag keeps leaveEvent from ending it again.
        m_helpShown = false;
        m_host.endCommandHelp();
    }
    QAbstractButton::mouseReleaseEvent(event);
    // A click returns the focus itself; a press dragged off the button must as well.
    if (event->button() == Qt::LeftButton && !inside) m_host.returnFocus();
}

SpeedBar::SpeedBar(const Settings& settings, BarHost& host, QWidget* frame)
    : QWidget(frame),
      m_settings(settings),
      m_host(host),
      m_choice(splitSpeadIcon(settings.SpeadIcon)),
      m_icons(settings.Icon),
      m_art(m_choice.large) {
    setObjectName(QStringLiteral("DriveBarClass"));
    const BarGeometry& geometry = geometryOf(m_choice.large);
    switch (m_choice.position) {
        case kSpeedBarTop:
            setFixedHeight(geometry.topHeight);
            break;
        case kSpeedBarRight:
            setFixedWidth(geometry.rightWidth);
            break;
        case kSpeedBarPopUp:
            setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
            setWindowTitle(QStringLiteral("スピードバー"));
            setFixedSize(geometry.popUp);
            move(0, 0);
            break;
        default:
            hide();
            break;
    }
    for (std::size_t slot = 0; slot < kIconSlots; ++slot) {
        const int icon = speedIconOf(settings.Icon[slot]);
        if (icon == 0) continue;
        auto* button = new SpeedButton(static_cast<int>(slot), icon, m_art, host, this);
        // The position counts the buttons made so far, not the slots, so empty slots leave no gap:
        // with slots 0 and 2 filled, the second button stands at index 1.
        place(button, static_cast<int>(m_buttons.size()));
        connect(button, &QAbstractButton::clicked, this,
                [this, button] { buttonClicked(*button); });
        m_buttons.push_back(button);
    }
    updateBarStates(speedSlotStates(m_icons, std::nullopt, settings));
}

void SpeedBar::place(SpeedButton* button, int index) {
    const BarGeometry& geometry = geometryOf(m_choice.large);
    switch (m_choice.position) {
        case kSpeedBarTop:
            button->move(8 + index * geometry.topStep, 2);
            break;
        case kSpeedBarRight:
            button->move(2, 4 + index * geometry.rightStep);
            break;
        default:  // the pop-up bar, and the hidden one: two per row
            // Index 5 in the normal size is column 1 of row 2, at x = 2 + 25 = 27 and y = 4 + 2 ×
            // 23 = 50.
            button->move(2 + index % 2 * geometry.columnStep, 4 + index / 2 * geometry.rowStep);
            break;
    }
}

void SpeedBar::updateBarStates(const SlotStates& states) {
    m_states = states;
}

void SpeedBar::buttonClicked(const SpeedButton& button) {
    if (state(button.slot()) == SlotState::Available) {
        m_host.postFrameCommand(kSpeedIconTable[static_cast<std::size_t>(button.icon())].command,
                                0);
    } else if (m_settings.BuzzerMode != 0) {
        m_host.beep();
    }
    m_host.returnFocus();
}

}  // namespace kelm

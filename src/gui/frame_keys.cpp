/*
 * Sorts the key events of a filtered object into ones it consumes and ones it lets pass. Both
 * presses and releases first bring the shared shift state up to date; a press is then translated
 * with the bindings and the caller's context, and the kind of the result decides between a posted
 * command, a key or scroll for the screen, silence, or the widget's normal handling.
 */
#include "gui/frame_keys.h"

#include <QKeyEvent>

#include "document/settings.h"
#include "gui/virtual_key_map.h"
#include "shell/key_shift_state.h"

namespace kelm {

namespace {

KeyEvent keyEventOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    KeyEvent key;
    key.virtualKey = virtualKeyOf(event);
    key.systemKey = modifiers.testFlag(Qt::AltModifier);
    key.shiftHeld = modifiers.testFlag(Qt::ShiftModifier);
    key.ctrlHeld = modifiers.testFlag(Qt::ControlModifier);
    return key;
}

}  // namespace

FrameKeys::FrameKeys(const BindingTables& bindings, const Settings& settings, KeyShiftState& shift,
                     std::function<KeyContext()> context,
                     std::function<void(int command, int code)> post,
                     std::function<void(const KeyTranslation&)> toScreen, QObject* parent)
    : QObject(parent),
      m_bindings(bindings),
      m_settings(settings),
      m_shift(shift),
      m_context(std::move(context)),
      m_post(std::move(post)),
      m_toScreen(std::move(toScreen)) {}

bool FrameKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const KeyEvent key = keyEventOf(static_cast<QKeyEvent&>(*event));
    const bool sticky = m_settings.KeyShiftMode != 0;
    if (event->type() == QEvent::KeyRelease) {
        // A release is never translated; it updates the shift state and goes on to the widget.
        m_shift.keyUp(key, sticky);
        return false;
    }
    // Comes before state() is read below, so that a shift key's own press already counts in the
    // context.
    m_shift.keyDown(key, sticky);
    // A key without a virtual key has nothing to look up, and the widget gets it.
    if (key.virtualKey == 0) return false;
    KeyContext context = m_context();
    context.shiftState = m_shift.state();
    const KeyTranslation translation = translateKey(m_bindings, key, context);
    switch (translation.kind) {
        case KeyTranslation::Kind::Command:
            m_post(translation.value, translation.code);
            return true;
        case KeyTranslation::Kind::Drop:
            return true;
        case KeyTranslation::Kind::Key:
        case KeyTranslation::Kind::ViewKey:
        case KeyTranslation::Kind::Scroll:
            m_toScreen(translation);
            return true;
        case KeyTranslation::Kind::Pass:
            return false;
    }
    return false;
}

}  // namespace kelm

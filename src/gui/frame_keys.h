#pragma once
// The key translation every key-down of the frame's window passes before a widget sees it:
// a key bound to a frame command posts that command (while its menu item is enabled), one bound
// to another key, a screen's private key or a scroll goes to the active screen as that, and
// neither goes further. Dialogs have windows of their own and keep their keys.

#include <QObject>
#include <functional>

#include "shell/key_translation.h"

namespace kelm {

class BindingTables;
class KeyShiftState;
struct Settings;

class FrameKeys final : public QObject {
    Q_OBJECT
public:
    // context: the active log window's screen and state at the moment of the key; toScreen:
    // a Key, ViewKey or Scroll translation for the active screen.
    FrameKeys(const BindingTables& bindings, const Settings& settings, KeyShiftState& shift,
              std::function<KeyContext()> context, std::function<void(int command, int code)> post,
              std::function<void(const KeyTranslation&)> toScreen, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const BindingTables& m_bindings;
    const Settings& m_settings;
    KeyShiftState& m_shift;
    std::function<KeyContext()> m_context;
    std::function<void(int command, int code)> m_post;
    std::function<void(const KeyTranslation&)> m_toScreen;
};

}  // namespace kelm

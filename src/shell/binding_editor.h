#pragma once
// The binding dialog "KeySet" (キー＆マウスの設定) without its widgets: the 86 rows (80 keys,
// then 6 mouse actions) of the shown screen and shift state over copies of both screens'
// bindings, and what its OK stores and writes.

#include <array>
#include <cstddef>
#include <string>

#include "document/settings.h"
#include "shell/binding_tables.h"
#include "shell/command_table.h"
#include "shell/key_slots.h"
#include "shell/settings_profile.h"

namespace kelm {

inline constexpr std::size_t kBindingRows = kKeySlots + kMouseActions;

class BindingEditor {
public:
    // Opens in shift state none on screen (kTitlePane or kContentPane).
    BindingEditor(const Settings& settings, int screen);

    int screen() const { return m_screen; }
    // Each screen keeps its own shift state while the other is shown.
    void showScreen(int screen);
    int state() const { return m_states[static_cast<std::size_t>(m_screen)]; }
    void setShift(bool on);
    void setCtrl(bool on);

    // "name:long name of the bound code", CP932.
    std::string rowText(std::size_t row) const;
    int rowCode(std::size_t row) const;
    // False, and nothing changes, for a code a key row cannot have (フォーカス移動, 画面切替え).
    bool bind(std::size_t row, int code);
    void unbind(std::size_t row) { bind(row, kCodeUnbound); }

    bool ownDoubleClick() const { return m_copy.DClick != 0; }
    void setOwnDoubleClick(bool on) { m_copy.DClick = on ? 1 : 0; }

    const Settings& copy() const { return m_copy; }

private:
    // The copy's binding of a row in the shown screen and state.
    template <typename S>
    static auto& slot(S& copy, int screen, int state, std::size_t row);
    void setState(int state) { m_states[static_cast<std::size_t>(m_screen)] = state; }

    Settings m_copy;
    int m_screen;
    std::array<int, 2> m_states{};
};

// OK: the ten binding lists and DClick from the copy, the lookup tables rebuilt, the binding
// keys written.
bool confirmBindings(const Settings& copy, Settings& settings, BindingTables& tables,
                     SettingsProfile& profile);

}  // namespace kelm

/*
 * Edits key and mouse bindings in a private copy of the settings. Row reads and writes both go
 * through slot, which picks the list from the shown screen and its current shift state, so
 * showScreen, setShift and setCtrl change what a row number refers to. The live settings stay
 * untouched until confirmBindings is given the copy.
 */
#include "shell/binding_editor.h"

#include "shell/command_table.h"
#include "shell/settings_io.h"

namespace kelm {

namespace {

// This and the next code are positions in the command table's action list and must change with it.
constexpr int kCodeFocusMove = 78;     // フォーカス移動
constexpr int kCodeSwitchScreen = 79;  // 画面切替え

bool mouseOnly(int code) {
    return code == kCodeFocusMove || code == kCodeSwitchScreen;
}

}  // namespace

BindingEditor::BindingEditor(const Settings& settings, int screen)
    : m_copy(settings), m_screen(screen == kContentPane ? kContentPane : kTitlePane) {}

void BindingEditor::showScreen(int screen) {
    m_screen = screen == kContentPane ? kContentPane : kTitlePane;
}

void BindingEditor::setShift(bool on) {
    // Keeps the Ctrl bit and replaces the Shift bit, so the two modifiers switch independently.
    setState((state() & kShiftCtrl) | (on ? kShiftShift : 0));
}

void BindingEditor::setCtrl(bool on) {
    setState((state() & kShiftShift) | (on ? kShiftCtrl : 0));
}

// A template so that the const rowCode and the non-const bind share one mapping; the deduced
// return type means it must stay above both. Mouse rows follow the keys: row kKeySlots + 2 in
// state 2 is entry 2 * 6 + 2 = 14.
template <typename S>
auto& BindingEditor::slot(S& copy, int screen, int state, std::size_t row) {
    if (row < kKeySlots) return keyBindingsOf(copy, screen, state)[row];
    const std::size_t action = row - kKeySlots;
    return mouseBindingsOf(copy, screen)[static_cast<std::size_t>(state) * kMouseActions + action];
}

std::string BindingEditor::rowText(std::size_t row) const {
    const std::string& name = row < kKeySlots ? keySlotName(static_cast<int>(row))
                                              : mouseActionName(static_cast<int>(row - kKeySlots));
    return name + ":" + commandName(rowCode(row));
}

int BindingEditor::rowCode(std::size_t row) const {
    return row < kBindingRows ? slot(m_copy, m_screen, state(), row) : kCodeUnbound;
}

bool BindingEditor::bind(std::size_t row, int code) {
    // Checked before the narrowing to uint8_t below, where 256 would become 0.
    if (row >= kBindingRows || code < 0 || code >= static_cast<int>(kCommandCodes)) return false;
    if (row < kKeySlots && mouseOnly(code)) return false;
    slot(m_copy, m_screen, state(), row) = static_cast<std::uint8_t>(code);
    return true;
}

bool confirmBindings(const Settings& copy, Settings& settings, BindingTables& tables,
                     SettingsProfile& profile) {
    for (int screen : {kTitlePane, kContentPane}) {
        for (int state = 0; state < kShiftStates; ++state)
            keyBindingsOf(settings, screen, state) = keyBindingsOf(copy, screen, state);
        mouseBindingsOf(settings, screen) = mouseBindingsOf(copy, screen);
    }
    settings.DClick = copy.DClick;
    // Rebuilt before writing, so lookups follow the new bindings even when the write returns
    // false.
    tables.rebuild(settings);
    return writeBindings(profile, settings);
}

}  // namespace kelm

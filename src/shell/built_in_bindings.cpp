/*
 * Holds the default bindings as short lists of key and code and expands them into the full binding
 * lists of the settings. builtInKeyBindings picks the list for a shift state and places its codes
 * by key slot; setBuiltInBindings does this for the four states, adds the mouse list and gives
 * both screens the same result. Whatever the lists held before is overwritten.
 */
#include "shell/built_in_bindings.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "shell/key_slots.h"
#include "views/virtual_keys.h"

namespace kelm {

namespace {

struct BuiltInKey {
    int virtualKey;
    std::uint8_t code;
};

// A code may sit on several keys: 25 is on 'E' and 'T', and a search by ascending key code finds
// 'E' first. Letters use their upper-case character as the virtual key.
constexpr BuiltInKey kPlainKeys[] = {
    {kVkF1, 7},      {kVkF1 + 1, 28}, {kVkF1 + 2, 29}, {kVkF1 + 3, 61}, {kVkF1 + 4, 13},
    {kVkF1 + 5, 14}, {kVkF1 + 6, 12}, {kVkF1 + 7, 41}, {kVkF1 + 8, 39}, {kVkF1 + 9, 38},
    {kVkUp, 70},     {kVkDown, 71},   {kVkLeft, 72},   {kVkRight, 73},  {kVkReturn, 74},
    {kVkSpace, 15},  {kVkEscape, 75}, {kVkBack, 77},   {kVkInsert, 12}, {kVkDelete, 14},
    {kVkHome, 28},   {kVkEnd, 29},    {kVkPrior, 68},  {kVkNext, 69},   {'D', 7},
    {'E', 25},       {'O', 23},       {'P', 24},       {'T', 25},
};

constexpr BuiltInKey kShiftKeys[] = {
    {kVkF1 + 1, 30}, {kVkF1 + 2, 31}, {kVkF1 + 4, 18}, {kVkF1 + 5, 19}, {kVkF1 + 6, 20},
    {kVkF1 + 7, 33}, {kVkF1 + 8, 34}, {kVkF1 + 9, 10}, {kVkUp, 28},     {kVkDown, 29},
    {kVkLeft, 30},   {kVkRight, 31},  {kVkPrior, 68},  {kVkNext, 69},
};

constexpr BuiltInKey kCtrlKeys[] = {
    {kVkF1 + 1, 4},  {kVkF1 + 2, 26}, {kVkF1 + 3, 27}, {kVkF1 + 4, 5},
    {kVkF1 + 5, 23}, {kVkF1 + 6, 24}, {kVkF1 + 8, 6},  {kVkF1 + 9, 43},
};

constexpr BuiltInKey kShiftCtrlKeys[] = {
    {kVkF1, 8},      {kVkF1 + 1, 35}, {kVkF1 + 2, 36}, {kVkF1 + 3, 37},
    {kVkF1 + 4, 21}, {kVkF1 + 5, 22}, {kVkF1 + 8, 40}, {kVkF1 + 9, 11},
};

// Indexed by shift state; spans, because the lists differ in length.
constexpr std::span<const BuiltInKey> kKeysOfState[kShiftStates] = {kPlainKeys, kShiftKeys,
                                                                    kCtrlKeys, kShiftCtrlKeys};

// Right click, left click and left double click without shift, right click with Shift, right
// and left click with Ctrl; state × 6 + action.
constexpr std::pair<std::size_t, std::uint8_t> kMouse[] = {
    {0, 31},
    {1, 78},
    {4, 79},
    {kMouseActions + 0, 30},
    {2 * kMouseActions + 0, 15},
    {2 * kMouseActions + 1, 32},
};

}  // namespace

KeyBindings builtInKeyBindings(int state) {
    // Slots that the list does not name stay 0, and an unknown state returns with all of them 0.
    KeyBindings codes{};
    if (state < 0 || state >= kShiftStates) return codes;
    // The result of keySlotOf is used as an index unchecked, so a key added to the lists above
    // must have a slot.
    for (const BuiltInKey& k : kKeysOfState[state])
        codes[static_cast<std::size_t>(keySlotOf(k.virtualKey))] = k.code;
    return codes;
}

MouseBindings builtInMouseBindings() {
    MouseBindings codes{};
    // With six actions per state, slot 2 * kMouseActions + 1 is entry 13: left click with Ctrl
    // gets code 32.
    for (const auto& [slot, code] : kMouse) codes[slot] = code;
    return codes;
}

void setBuiltInBindings(Settings& s) {
    s.Key = s.Key2 = builtInKeyBindings(kShiftNone);
    s.SKery = s.SKery2 = builtInKeyBindings(kShiftShift);
    s.CKey = s.CKey2 = builtInKeyBindings(kShiftCtrl);
    s.SCKey = s.SCKey2 = builtInKeyBindings(kShiftBoth);
    s.Mouse = s.Mouse2 = builtInMouseBindings();
}

}  // namespace kelm

/*
 * Checks the way from a key press to an action. KeyShiftState first turns Shift and Ctrl into a
 * state from 0 to 3; translateKey then uses the screen and that state to pick a row of the
 * BindingTables, reads the code bound to the key there and says what becomes of the press. The
 * state tables below and the translation tables share that numbering: 0 plain, 1 Shift, 2 Ctrl, 3
 * both.
 */
#include "shell/key_translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/built_in_bindings.h"
#include "shell/key_slots.h"
#include "views/virtual_keys.h"

namespace kelm {
namespace {

// Puts a result into one string, so that a failed comparison shows kind and numbers together. A
// command shows its code as well as its number.
std::string describe(const KeyTranslation& t) {
    // Indexed by the numeric value of t.scroll, so the order has to follow that enumeration.
    static const char* const kScrolls[] = {"line up", "line down", "page up", "page down",
                                           "thumb",   "top",       "bottom"};
    using Kind = KeyTranslation::Kind;
    switch (t.kind) {
        case Kind::Pass:
            return "pass";
        case Kind::Key:
            return "key " + std::to_string(t.value);
        case Kind::ViewKey:
            return "view key " + std::to_string(t.value);
        case Kind::Scroll:
            return std::string("scroll ") + kScrolls[static_cast<int>(t.scroll)];
        case Kind::Command:
            return "command " + std::to_string(t.value) + " code " + std::to_string(t.code);
        case Kind::Drop:
            return "drop " + std::to_string(t.value);
    }
    return "?";
}

constexpr int kF1 = kVkF1;
constexpr int kF10 = kVkF1 + 9;

// The built-in bindings, with a few keys of the title screen bound to what the built-in
// set does not reach, and one key of the content screen bound differently.
Settings testBindings() {
    Settings s;
    // The built-in set goes in first, so that the assignments below replace single slots of it.
    setBuiltInBindings(s);
    s.Key[static_cast<std::size_t>(keySlotOf('A'))] = 72;     // ←
    s.Key[static_cast<std::size_t>(keySlotOf('B'))] = 109;    // ｽｸﾛｰﾙTop
    s.Key[static_cast<std::size_t>(keySlotOf('C'))] = 80;     // 範囲選択
    s.Key[static_cast<std::size_t>(keySlotOf('F'))] = 89;     // コマンド３
    // Same key as above but in the row for state 3: B scrolls to the top in state 0 and a page
    // down in state 3.
    s.SCKey[static_cast<std::size_t>(keySlotOf('B'))] = 114;  // ｽｸﾛｰﾙPageDwn
    // Key2 belongs to the content screen. E gives code 27 there, while the title screen keeps its
    // built-in code 25.
    s.Key2[static_cast<std::size_t>(keySlotOf('E'))] = 27;    // 次検索
    return s;
}

struct TranslationCase {
    const char* name;
    int screen;
    int state;
    KeyEvent event;
    std::string expected;
    bool keysToWindow = false;
    // 0 disables nothing, since none of the commands expected here has that number.
    int disabledCommand = 0;
};

TEST(KeyTranslation, BoundKeysBecomeWhatTheirCodeDoes) {
    const BindingTables tables(testBindings());
    // Pass and Drop differ: an unbound key passes, but a bound key whose command is disabled is
    // dropped. Code 72 on A arrives as key 37, just as if Left had been pressed. Of the system
    // keys here only F10 is translated; F1 with the same flag passes although it is bound.
    const TranslationCase cases[] = {
        {"F1 closes the log in the title screen", kTitlePane, 0, {kF1}, "command 1008 code 7"},
        {"F1 closes the log in the content screen", kContentPane, 0, {kF1}, "command 1008 code 7"},
        {"Space selects", kTitlePane, 0, {kVkSpace}, "command 2007 code 15"},
        {"Space is dropped while selecting is disabled",
         kTitlePane,
         0,
         {kVkSpace},
         "drop 2007",
         false,
         2007},
        {"other commands stay enabled", kTitlePane, 0, {kF1}, "command 1008 code 7", false, 2007},
        {"a key bound to ← arrives as Left", kTitlePane, 0, {'A'}, "key 37"},
        {"the built-in ↑ stays Up", kContentPane, 0, {kVkUp}, "key 38"},
        {"Shift+↑ goes to the top item", kTitlePane, 1, {kVkUp}, "command 3004 code 28"},
        {"ｽｸﾛｰﾙTop scrolls to the top", kTitlePane, 0, {'B'}, "scroll top"},
        {"the state selects the row", kTitlePane, 3, {'B'}, "scroll page down"},
        {"範囲選択 is a view key", kTitlePane, 0, {'C'}, "view key 102"},
        {"a user command carries its code", kTitlePane, 0, {'F'}, "command 1007 code 89"},
        {"each screen has its own set", kContentPane, 0, {'A'}, "pass"},
        {"the content screen's own binding", kContentPane, 0, {'E'}, "command 3003 code 27"},
        {"the title screen keeps its binding", kTitlePane, 0, {'E'}, "command 3001 code 25"},
        {"an unbound key passes", kTitlePane, 0, {'Q'}, "pass"},
        {"an unbound state passes", kTitlePane, 2, {kF1}, "pass"},
        {"a key outside the slots passes", kTitlePane, 0, {0xBA}, "pass"},
        {"automatic display or a border move keeps every key", kTitlePane, 0, {kF1}, "pass", true},
        {"system F10 is translated", kTitlePane, 1, {kF10, true}, "command 2001 code 10"},
        {"other system keys pass", kTitlePane, 0, {kF1, true}, "pass"},
    };
    for (const TranslationCase& c : cases) {
        SCOPED_TRACE(c.name);
        int disabled = c.disabledCommand;
        KeyContext context{c.screen, c.keysToWindow, c.state,
                           [disabled](int command) { return command != disabled; }};
        EXPECT_EQ(describe(translateKey(tables, c.event, context)), c.expected);
    }
}

// The empty braces leave the menu test unset. It must not be called then, and the command counts
// as enabled.
TEST(KeyTranslation, AContextWithoutAMenuTestPostsTheCommand) {
    const BindingTables tables(testBindings());
    EXPECT_EQ(describe(translateKey(tables, {kVkSpace}, {kTitlePane, false, 0, {}})),
              "command 2007 code 15");
}

// One key event with the state and repaint answer expected after it. The event's flags are, in
// order, system key, Shift held and Ctrl held.
struct ShiftStep {
    KeyEvent event;
    bool up;
    int state;
    bool repaint;
};

// Runs the steps through a shift state, checking the state and the repaint after each.
void runSteps(KeyShiftState& shift, bool sticky, const std::vector<ShiftStep>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const ShiftStep& s = steps[i];
        // The caller's object is changed, so a later runSteps call goes on from the state the last
        // one left.
        bool repaint = s.up ? shift.keyUp(s.event, sticky) : shift.keyDown(s.event, sticky);
        EXPECT_EQ(shift.state(), s.state);
        EXPECT_EQ(repaint, s.repaint);
    }
}

// Each press of Shift or Ctrl moves the state on by one, whichever of the two it is: 0, 1, 2, 3
// and back to 0. Releasing the key changes nothing and asks for no repaint.
TEST(KeyShiftState, StickyShiftAndCtrlStepThroughTheStates) {
    const BindingTables tables(testBindings());
    KeyShiftState shift;
    const KeyEvent shiftDown{kVkShift, false, true, false};
    runSteps(shift, true,
             {{shiftDown, false, 1, true},
              {shiftDown, true, 1, false},
              {{kVkControl, false, false, true}, false, 2, true}});
    // The held keys do not count; the sticky state selects Ctrl+F10, 自動モード.
    KeyEvent f10{kF10, false, true, false};
    ASSERT_FALSE(shift.keyDown(f10, true));
    EXPECT_EQ(describe(translateKey(tables, f10, {kTitlePane, false, shift.state(), {}})),
              "command 4007 code 43");
    runSteps(shift, true, {{shiftDown, false, 3, true}, {shiftDown, false, 0, true}});
    // The sticky state, by now 0, counts for the mouse too, although both keys are given as held.
    EXPECT_EQ(shift.mouseState(true, true, true), 0);
}

TEST(KeyShiftState, WithoutKeyShiftModeTheStateFollowsTheHeldKeys) {
    KeyShiftState shift;
    // The held flags set the state, and a repaint is asked for just when it changes: releasing
    // Ctrl with Shift still held goes from 3 to 1. Alt+A leaves the state at 1 although its flags
    // show nothing held, while F10 is taken into account and brings it to 0.
    runSteps(shift, false,
             {{{kVkShift, false, true, false}, false, 1, true},
              {{kVkControl, false, true, true}, false, 3, true},
              {{kF1, false, true, true}, false, 3, false},
              {{kVkControl, false, true, false}, true, 1, true},
              {{'A', true, false, false}, false, 1, false},  // Alt+A is not translated
              {{kF10, true, false, false}, false, 0, true},
              {{kVkShift, false, false, false}, true, 0, false}});
    // The state was left at 0, so the 2 comes from the held keys passed in.
    EXPECT_EQ(shift.mouseState(false, true, false), 2);
}

TEST(KeyShiftState, ConfirmingTheOperationSettingsClearsIt) {
    KeyShiftState shift;
    // The event's own Shift flag is false; in sticky mode the press itself counts.
    shift.keyDown({kVkShift}, true);
    ASSERT_EQ(shift.state(), 1);
    shift.reset();
    EXPECT_EQ(shift.state(), 0);
}

}  // namespace
}  // namespace kelm

/*
 * Checks how Qt key codes and modifiers turn into the virtual key numbers and shift states that
 * key bindings use. A table test calls virtualKeyOf with a code and modifiers, and a second test
 * collects what the mapping can produce and looks for each key of kKeySlotKeys in it. The last
 * test sends key events through a widget, so that the overload taking a QKeyEvent and shiftStateOf
 * are exercised together. A result of 0 means that the key has no virtual key.
 */
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include "gui/virtual_key_map.h"
#include "shell/key_slots.h"

namespace kelm {

namespace {

// Records what the real key events of a widget map to.
class KeyRecorder : public QWidget {
public:
    // Both start at -1, which is neither the 0 of an unmapped key nor the 0 of a press without
    // modifiers, so a press that never arrives can't pass for either.
    int virtualKey = -1;
    int state = -1;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        virtualKey = virtualKeyOf(*event);
        state = shiftStateOf(event->modifiers());
    }
};

}  // namespace

class VirtualKeyMapTest : public QObject {
    Q_OBJECT
private slots:
    void mapsQtKeysToVirtualKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("expected");
        QTest::newRow("F1") << int(Qt::Key_F1) << false << 112;
        QTest::newRow("F12") << int(Qt::Key_F12) << false << 123;
        QTest::newRow("Up") << int(Qt::Key_Up) << false << 38;
        QTest::newRow("Down") << int(Qt::Key_Down) << false << 40;
        QTest::newRow("Left") << int(Qt::Key_Left) << false << 37;
        QTest::newRow("Right") << int(Qt::Key_Right) << false << 39;
        QTest::newRow("Return") << int(Qt::Key_Return) << false << 13;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << 13;
        QTest::newRow("Space") << int(Qt::Key_Space) << false << 32;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false << 27;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false << 8;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << false << 45;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << false << 46;
        QTest::newRow("Home") << int(Qt::Key_Home) << false << 36;
        QTest::newRow("End") << int(Qt::Key_End) << false << 35;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << false << 33;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << false << 34;
        QTest::newRow("keypad Home") << int(Qt::Key_Home) << true << 36;
        QTest::newRow("0") << int(Qt::Key_0) << false << 48;
        QTest::newRow("9") << int(Qt::Key_9) << false << 57;
        // With Shift held Qt reports the character and not the digit, so ! has to lead back to the
        // 1 key (48 + 1 = 49) and * to the 8 key (48 + 8 = 56).
        QTest::newRow("Shift+1 as !") << int(Qt::Key_Exclam) << false << 49;
        QTest::newRow("Shift+8 as *") << int(Qt::Key_Asterisk) << false << 56;
        // Keypad digits have a range of their own, 96 plus the digit, so 9 gives 105. The keypad
        // modifier alone tells them from the main row, just as it makes * 106 here and 56 above.
        QTest::newRow("keypad 0") << int(Qt::Key_0) << true << 96;
        QTest::newRow("keypad 9") << int(Qt::Key_9) << true << 105;
        QTest::newRow("keypad /") << int(Qt::Key_Slash) << true << 111;
        QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << true << 106;
        QTest::newRow("keypad -") << int(Qt::Key_Minus) << true << 109;
        QTest::newRow("keypad +") << int(Qt::Key_Plus) << true << 107;
        QTest::newRow("keypad .") << int(Qt::Key_Period) << true << 110;
        QTest::newRow("A") << int(Qt::Key_A) << false << 65;
        QTest::newRow("Z") << int(Qt::Key_Z) << false << 90;
        QTest::newRow("Cancel") << int(Qt::Key_Cancel) << false << 3;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << false << 9;
        // Qt has a separate code for Tab with Shift; it maps to the same 9 as Tab, and the Shift
        // is left to the shift state.
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << false << 9;
        QTest::newRow("Execute") << int(Qt::Key_Execute) << false << 43;
        QTest::newRow("Shift") << int(Qt::Key_Shift) << false << 16;
        QTest::newRow("Control") << int(Qt::Key_Control) << false << 17;
        // Minus and slash map only on the keypad (109 and 111); without the keypad modifier they
        // give 0.
        QTest::newRow("main-keyboard minus") << int(Qt::Key_Minus) << false << 0;
        QTest::newRow("main-keyboard slash") << int(Qt::Key_Slash) << false << 0;
        QTest::newRow("unknown") << int(Qt::Key_VolumeUp) << false << 0;
    }
    void mapsQtKeysToVirtualKeys() {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(int, expected);
        const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
        QCOMPARE(virtualKeyOf(key, modifiers), expected);
    }

    // Guards against a slot in kKeySlotKeys that no key press could reach. It gathers the virtual
    // keys from several groups of Qt keys, and duplicates do no harm because the list is only
    // searched. A key newly added to kKeySlotKeys may need its Qt key added to one of the groups.
    void everyBindableKeyHasAQtKey() {
        QList<int> reached;
        // Qt gives printable Latin-1 keys their character code, so this range covers letters,
        // digits and signs. Zeros are left out, as they would only stand for unmapped keys.
        for (int key = 0; key <= 0xFF; ++key) {
            if (virtualKeyOf(key, {}) != 0) reached << virtualKeyOf(key, {});
        }
        const int special[] = {Qt::Key_Return, Qt::Key_Space,    Qt::Key_Escape, Qt::Key_Backspace,
                               Qt::Key_Insert, Qt::Key_Delete,   Qt::Key_Home,   Qt::Key_End,
                               Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up,     Qt::Key_Down,
                               Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Cancel, Qt::Key_Tab,
                               Qt::Key_Execute};
        for (int key : special) reached << virtualKeyOf(key, {});
        // Qt numbers the function keys in sequence, so Key_F1 + 11 is Key_F12.
        for (int f = 0; f < 12; ++f) reached << virtualKeyOf(Qt::Key_F1 + f, {});
        for (int key : {Qt::Key_0, Qt::Key_5, Qt::Key_9, Qt::Key_Slash, Qt::Key_Asterisk,
                        Qt::Key_Minus, Qt::Key_Plus, Qt::Key_Period}) {
            reached << virtualKeyOf(key, Qt::KeypadModifier);
        }
        // Fills in the digits 1 to 8 between the 0 and 9 of the loop above; 5 comes twice.
        for (int d = 1; d < 9; ++d) reached << virtualKeyOf(Qt::Key_0 + d, Qt::KeypadModifier);
        for (int slotKey : kKeySlotKeys)
            QVERIFY2(reached.contains(slotKey), qPrintable(QString::number(slotKey)));
    }

    void realKeyEventsCarryTheShiftState_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("state");
        QTest::newRow("none") << int(Qt::NoModifier) << 0;
        QTest::newRow("Shift") << int(Qt::ShiftModifier) << 1;
        QTest::newRow("Ctrl") << int(Qt::ControlModifier) << 2;
        QTest::newRow("Shift+Ctrl") << int(Qt::ShiftModifier | Qt::ControlModifier) << 3;
        // Only Shift (1) and Ctrl (2) add to the state, so both together make 3 and Alt leaves it
        // at 0.
        QTest::newRow("Alt is not a state") << int(Qt::AltModifier) << 0;
    }
    void realKeyEventsCarryTheShiftState() {
        QFETCH(int, modifiers);
        QFETCH(int, state);
        KeyRecorder recorder;
        recorder.show();
        // QTest sends a press of the modifier key itself before F10. The recorder keeps only the
        // latest press, so the values compared are those of F10.
        QTest::keyClick(&recorder, Qt::Key_F10, Qt::KeyboardModifiers(modifiers));
        // F1 is 112, so F10 is 112 + 9 = 121.
        QCOMPARE(recorder.virtualKey, 121);
        QCOMPARE(recorder.state, state);
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::VirtualKeyMapTest)
#include "virtual_key_map_test.moc"

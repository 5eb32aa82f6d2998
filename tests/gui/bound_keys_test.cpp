/*
 * Checks that keys bound anew in the settings act as the key or command they are bound to. Each
 * test builds a settings text with changed bindings, starts a frame on one log with it, sends key
 * presses to the frame's window and reads the outcome from the document's view state.
 */
#include <QApplication>
#include <QTest>
#include <QWindow>

#include "frame_fixture.h"
#include "shell/built_in_bindings.h"
#include "shell/key_slots.h"
#include "shell/settings_lists.h"

namespace kelm {

using test::FrameFixture;

namespace {

constexpr int kCodeDown = 71;          // ↓
constexpr int kCodeScrollTop = 109;    // the title screen's top
constexpr int kCodeScrollDown = 112;   // a line down
constexpr int kCodeSwitchScreen = 79;  // 画面切替え
constexpr int kCodeRangeSelect = 80;   // 範囲選択

// The built-in title-screen bindings with J, Q and W bound anew.
std::string profileBindings() {
    Settings settings;
    setBuiltInBindings(settings);
    settings.Key[static_cast<std::size_t>(keySlotOf('J'))] = kCodeDown;
    settings.Key[static_cast<std::size_t>(keySlotOf('Q'))] = kCodeScrollTop;
    settings.Key[static_cast<std::size_t>(keySlotOf('W'))] = kCodeScrollDown;
    settings.Key[static_cast<std::size_t>(keySlotOf('R'))] = kCodeRangeSelect;
    // V goes into both lists because it is pressed once while the title pane shows and once while
    // the content pane shows.
    settings.Key[static_cast<std::size_t>(keySlotOf('V'))] = kCodeSwitchScreen;
    settings.Key2[static_cast<std::size_t>(keySlotOf('V'))] = kCodeSwitchScreen;
    // Each line ends in CR LF, so a test can put further settings lines in front, as is done with
    // Display=2.
    return "Key=" + bindingListText(settings.Key) + "\r\nKey2=" + bindingListText(settings.Key2) +
           "\r\n";
}

// The clicks go to the window, not to a chosen widget, so the focus decides who gets them. Posted
// events are worked off before the caller looks at the state.
void press(FrameWindow& frame, Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(frame.windowHandle(), key);
    QApplication::processEvents();
}

}  // namespace

class BoundKeysTest : public QObject {
    Q_OBJECT
private slots:
    void aKeyBoundToAnotherKeyOrAScrollActsAsThat() {
        FrameFixture f(0, profileBindings());
        FrameWindow& frame = f.start({f.log("A.LOG")});
        // A reference, so later reads see the moved state, while first keeps the starting node for
        // the +1 and +2 comparisons.
        ViewState& view = frame.activeLogWindow()->document().view;
        const TitleNode* first = view.current;

        press(frame, Qt::Key_J);
        QCOMPARE(view.current->seqNo, first->seqNo + 1);
        press(frame, Qt::Key_Down);
        QCOMPARE(view.current->seqNo, first->seqNo + 2);

        press(frame, Qt::Key_W, 3);
        QTRY_COMPARE(view.titleTop, 3);
        press(frame, Qt::Key_Q);
        QTRY_COMPARE(view.titleTop, 0);
    }

    // The view keys as keys: 範囲選択 marks the current item, 画面切替え goes to the content
    // screen and back as Enter does in each.
    void aKeyBoundToAViewKeyActsInTheScreen() {
        FrameFixture f(0, "Display=2\r\n" + profileBindings());
        FrameWindow& frame = f.start({f.log("A.LOG")});
        LogDocument& doc = frame.activeLogWindow()->document();
        press(frame, Qt::Key_R);
        QVERIFY((doc.view.current->flags & NodeFlag::Selected) != 0);
        QCOMPARE(doc.selectedCount, 1);
        // R toggles: the second press takes the mark off, and the count goes from 1 back to 0.
        press(frame, Qt::Key_R);
        QCOMPARE(doc.selectedCount, 0);

        press(frame, Qt::Key_V);
        QTRY_COMPARE(doc.view.shownPane, std::int16_t{kContentPane});
        QCOMPARE(doc.view.contentItem, doc.view.current);
        press(frame, Qt::Key_V);
        QTRY_COMPARE(doc.view.shownPane, std::int16_t{kTitlePane});
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::BoundKeysTest)
#include "bound_keys_test.moc"

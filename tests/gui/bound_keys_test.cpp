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

constexpr int kCodeDown = 71;         // ↓
constexpr int kCodeScrollTop = 109;   // the title screen's top
constexpr int kCodeScrollDown = 112;  // a line down

// The built-in title-screen bindings with J, Q and W bound anew.
std::string profileBindings() {
    Settings settings;
    setBuiltInBindings(settings);
    settings.Key[static_cast<std::size_t>(keySlotOf('J'))] = kCodeDown;
    settings.Key[static_cast<std::size_t>(keySlotOf('Q'))] = kCodeScrollTop;
    settings.Key[static_cast<std::size_t>(keySlotOf('W'))] = kCodeScrollDown;
    return "Key=" + bindingListText(settings.Key) + "\r\n";
}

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
};

}  // namespace kelm

QTEST_MAIN(kelm::BoundKeysTest)
#include "bound_keys_test.moc"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include "frame_fixture.h"
#include "gui/log_window_widget.h"
#include "shell/main_menu.h"

namespace kelm {

using test::FrameFixture;

namespace {

// The window list as the ｳｨﾝﾄﾞｳ menu shows it when it opens: which entries carry the tick.
std::vector<bool> windowListTicks(FrameWindow& frame) {
    emit frame.menus().menu(kWindowMenuIndex)->aboutToShow();
    std::vector<bool> ticks;
    for (int n = 0; QAction* entry = frame.menus().action(kFirstWindowListCommand + n); ++n)
        ticks.push_back(entry->isCheckable() && entry->isChecked());
    return ticks;
}

}  // namespace

// The log windows in the frame's area.
class LogWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowListTicksTheActiveLogWindow() {
        FrameFixture f;
        FrameWindow& frame = f.startActive({f.log("A.LOG"), f.log("B.LOG")});
        QCOMPARE(frame.activeLogWindow(), frame.logWindows()[1]);
        QCOMPARE(windowListTicks(frame), (std::vector<bool>{false, true}));
        frame.runCommand(kFirstWindowListCommand);
        QCOMPARE(frame.activeLogWindow(), frame.logWindows()[0]);
        QCOMPARE(windowListTicks(frame), (std::vector<bool>{true, false}));
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::LogWindowsTest)
#include "log_windows_test.moc"

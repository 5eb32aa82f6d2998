/*
 * Checks where the frame puts its log windows and how it presents them: captions, places on
 * opening, cascading, the row of minimised windows, the place kept in the profile and the ticks in
 * the window list. A test opens logs through a FrameFixture, runs menu commands by number and
 * compares the subwindows with the viewport of the MDI area or with the menu entries. Where a
 * command's effect may still be in the queue, pending events are processed before the result is
 * read.
 */
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include "frame_fixture.h"
#include "gui/log_window_widget.h"
#include "shell/main_menu.h"
#include "views/window_commands.h"

namespace kelm {

using test::FrameFixture;

namespace {

// Subwindow geometry is relative to the viewport, not to the area widget around it, so this
// rectangle starts at 0,0 and can be compared directly.
QRect areaOf(FrameWindow& frame) {
    return frame.mdiArea().viewport()->rect();
}

// Creation order does not change with activation or stacking, so an index keeps meaning the same
// log whichever window is in front.
QList<QMdiSubWindow*> subWindows(FrameWindow& frame) {
    return frame.mdiArea().subWindowList(QMdiArea::CreationOrder);
}

// The window list as the ｳｨﾝﾄﾞｳ menu shows it when it opens: which entries carry the tick.
std::vector<bool> windowListTicks(FrameWindow& frame) {
    // Emitted by hand, so the list is brought up to date without a popup opening and blocking the
    // test.
    emit frame.menus().menu(kWindowMenuIndex)->aboutToShow();
    std::vector<bool> ticks;
    // The entries have consecutive command numbers and the first number without an action ends the
    // list: two logs give two flags.
    for (int n = 0; QAction* entry = frame.menus().action(kFirstWindowListCommand + n); ++n)
        ticks.push_back(entry->isCheckable() && entry->isChecked());
    return ticks;
}

}  // namespace

// Where log windows go in the frame's area: as they open, when cascaded, and where a closed
// one comes back.
class LogWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // A list document's caption names the file its current item was read from.
    void theCaptionFollowsTheFileOfAListDocument() {
        FrameFixture f(0, "Display=0\r\n");
        const std::string first = f.log("A.LOG");
        const std::string second = f.log("B.LOG");
        // With -X both files end up in one window, which the file count of 2 confirms.
        FrameWindow& frame = f.startActive({"-X", first, second});
        LogWindowWidget& window = *frame.activeLogWindow();
        QCOMPARE(window.document().fileCount, 2);
        // One item back from the last line is still in B.LOG, and the first line is in A.LOG, so
        // the caption has to change between the two checks.
        frame.runCommand(kCmdLastLine);
        frame.runCommand(kCmdPreviousItem);
        QApplication::processEvents();
        QCOMPARE(window.windowTitle(), QString::fromStdString(second));
        frame.runCommand(kCmdFirstLine);
        QApplication::processEvents();
        QCOMPARE(window.windowTitle(), QString::fromStdString(first));
    }

    void newLogWindowsOpenInsideTheArea() {
        FrameFixture f;
        FrameWindow& frame =
            f.startActive({f.log("A.LOG"), f.log("B.LOG"), f.log("C.LOG"), f.log("D.LOG")});
        const QRect area = areaOf(frame);
        const QList<QMdiSubWindow*> windows = subWindows(frame);
        QCOMPARE(windows.size(), 4);
        for (QMdiSubWindow* window : windows) {
            QVERIFY2(area.contains(window->geometry()), qPrintable(QString("%1,%2 %3x%4")
                                                                       .arg(window->x())
                                                                       .arg(window->y())
                                                                       .arg(window->width())
                                                                       .arg(window->height())));
            // Lying inside the area is not enough, as a tiny window would too; half the area each
            // way is the least size accepted.
            QVERIFY(window->width() >= area.width() / 2);
            QVERIFY(window->height() >= area.height() / 2);
        }
        // Each one below and right of the one before, so that every caption can be seen.
        for (int i = 1; i < windows.size(); ++i)
            QVERIFY(windows[i]->geometry().topLeft() != windows[i - 1]->geometry().topLeft());
    }

    // From tiled windows, and from maximised ones as a log opens with WindowMDI state 1.
    void cascadedWindowsKeepAUsableSize() {
        const struct {
            int count;
            const char* profile;
        } cases[] = {{1, ""}, {3, ""}, {2, "WindowMDI=0,0,600,400,1\r\n"}};
        for (const auto& c : cases) {
            const int count = c.count;
            FrameFixture f(0, c.profile);
            std::vector<std::string> logs;
            for (int i = 0; i < count; ++i) logs.push_back(f.log("L" + std::to_string(i) + ".LOG"));
            FrameWindow& frame = f.startActive(logs);
            // A case without profile text is tiled first. The one with WindowMDI skips this and is
            // cascaded straight from its maximised windows.
            if (std::string(c.profile).empty()) frame.runCommand(6002);
            frame.runCommand(6001);
            QApplication::processEvents();
            const QRect area = areaOf(frame);
            const QList<QMdiSubWindow*> windows = subWindows(frame);
            QCOMPARE(windows.size(), count);
            // The offset is measured from the first two windows instead of being fixed here. A
            // single window has none and must fill the area.
            const int step = count > 1 ? windows[1]->y() - windows[0]->y() : 0;
            for (int i = 0; i < count; ++i) {
                // With three windows and a step of 25, the middle one must start at 25,25 and end
                // 25 short of the area's right and bottom edges, while the last starts at 50,50
                // and reaches the corner.
                const QRect place = windows[i]->geometry();
                QVERIFY(area.contains(place));
                QCOMPARE(place.topLeft(), QPoint(i * step, i * step));
                // As large as the area allows with the offsets of the ones in front.
                QCOMPARE(place.bottomRight(), area.bottomRight() - QPoint((count - 1 - i) * step,
                                                                          (count - 1 - i) * step));
            }
            // With a step of 0 windows lying exactly on top of each other would pass the loop
            // above, so a real offset is demanded separately.
            if (count > 1) QVERIFY(step > 10);
            // The active window is in front, its caption below the others'.
            QCOMPARE(frame.mdiArea().activeSubWindow(), windows.back());
        }
    }

    void minimisedWindowsLineUpAlongTheBottom() {
        FrameFixture f;
        FrameWindow& frame = f.startActive({f.log("A.LOG"), f.log("B.LOG"), f.log("C.LOG")});
        const QList<QMdiSubWindow*> windows = subWindows(frame);
        // Recorded before anything is minimised, to compare with after the command.
        const QRect normal = windows[2]->geometry();
        windows[0]->showMinimized();
        windows[1]->showMinimized();
        // Moved away from where the area put them.
        windows[0]->move(200, 40);
        windows[1]->move(10, 100);
        frame.runCommand(6003);
        const QRect area = areaOf(frame);
        QCOMPARE(windows[0]->geometry().bottomLeft(), QPoint(0, area.bottom()));
        // QRect::right() is the last column inside the rectangle: a window 200 wide at 0 ends at
        // 199, so its neighbour starts at 200.
        QCOMPARE(windows[1]->geometry().bottomLeft(),
                 QPoint(windows[0]->geometry().right() + 1, area.bottom()));
        // A window that is not minimised stays where it is.
        QCOMPARE(windows[2]->geometry(), normal);
    }

    void aClosedLogWindowsPlaceIsKeptAndTheNextOneOpensThere() {
        // The kept text holds left, top, width, height and whether the window was maximised. The
        // first four are the normal place in both cases, even if the window filled the area when
        // it was closed.
        const struct {
            bool maximisedAtClose;
            const char* kept;
        } cases[] = {{false, "WindowMDI=20,30,400,300,0"}, {true, "WindowMDI=20,30,400,300,1"}};
        for (const auto& c : cases) {
            FrameFixture f;
            FrameWindow& frame = f.startActive({f.log("A.LOG")});
            QMdiSubWindow* window = subWindows(frame).front();
            // Moved and resized before being maximised, so that this is the normal place the
            // window remembers.
            window->move(20, 30);
            window->resize(400, 300);
            if (c.maximisedAtClose) window->showMaximized();
            frame.runCommand(1008);
            QVERIFY2(f.profileText().find(c.kept) != std::string::npos, f.profileText().c_str());
            // The menu is announced as if it were being opened, before its first history entry is
            // run.
            emit frame.menus().menu(0)->aboutToShow();
            frame.runCommand(1101);
            QCOMPARE(frame.logWindows().size(), std::size_t{1});
            QMdiSubWindow* reopened = frame.logWindows().front()->subWindow();
            QCOMPARE(reopened->isMaximized(), c.maximisedAtClose);
            // Leaving the maximised state brings out the normal place beneath it, so both cases
            // can be compared with the same rectangle.
            reopened->showNormal();
            QCOMPARE(reopened->geometry(), QRect(20, 30, 400, 300));
        }
    }

    void theWindowListTicksTheActiveLogWindow() {
        FrameFixture f;
        FrameWindow& frame = f.startActive({f.log("A.LOG"), f.log("B.LOG")});
        // The log opened last is the active one. logWindows() and the window list share the same
        // order, so the flags can be read by the same index.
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

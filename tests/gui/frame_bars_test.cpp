/*
 * Drives a real frame window and checks its speed bar and function-key bar: their places, labels
 * and button states, and the commands that clicks on them run. A test builds a BarsFrame from
 * profile lines, calls start() to run the program start and show the window, then acts by mouse,
 * key event or runCommand() and compares geometry, text or display mode. start() has to come
 * before anything that goes through the frame, because the window does not exist until then.
 * Effects that may arrive through the event loop are awaited with the QTRY macros; where nothing
 * should happen, the test waits a short fixed time and then looks.
 */
#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "document/display_mode.h"
#include "gui/frame_bars.h"
#include "gui/frame_menus.h"
#include "gui/frame_window.h"
#include "gui/function_key_bar.h"
#include "gui/log_window_widget.h"
#include "gui/speed_bar.h"
#include "gui/status_line_widget.h"
#include "platform/posix_file_system.h"
#include "shell/command_table.h"
#include "shell/program_start.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"

namespace kelm {

namespace {

// The data table carries these as int, and the layout test switches on that int.
enum Place { kTop, kRight, kPopUp, kHidden };

// The speed bar's icons that switch the display mode: ＩＤモード, and the function key F9
// that the built-in bindings give the same command.
constexpr int kIdModeIcon = 14;
constexpr int kIdModeKey = 8;
// Button positions count from zero, so F10 is 9, F1 is 0 and F9 above is 8.
constexpr int kF10 = 9;
constexpr int kF1 = 0;

// Shift pressed or let go, carrying the modifiers from before the key as the window system
// does (QTest would add a second Shift event of its own).
void shiftKey(FrameWindow& frame, bool press) {
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                    press ? Qt::NoModifier : Qt::ShiftModifier);
    // Sent to the native window rather than to a widget, so the key takes the way a real one
    // takes. windowHandle() is null until the window has been created, so start() must have run.
    QApplication::sendEvent(frame.windowHandle(), &event);
}

}  // namespace

// A real frame over a profile in a fresh directory, shown at a fixed size and active, with
// or without the sample log open.
class BarsFrame {
public:
    // profileLines: further "key=value\r\n" lines; adjust: changes to the settings read.
    explicit BarsFrame(const std::string& profileLines,
                       const std::function<void(Settings&)>& adjust = {}) {
        // The member initialisers have already run here, so m_program was given the path before
        // the file existed; the file must be complete before start() is called. The caller's lines
        // come last and so fall into the same section.
        m_dir.write("dazedur.ini",
                    "[DazeDur Setup]\r\nDazeDur Version=120\r\nEndMode=0\r\nCFGfile=" +
                        m_dir.file("none.cfg") + "\r\n" + profileLines);
        m_adjust = adjust;
    }

    // Brings the program up in its real order: program start, window, activation, start files.
    // Without a log the argument list stays empty and no document is active, so displayMode() must
    // not be used then.
    FrameWindow& start(bool withLog) {
        std::vector<std::string> arguments;
        if (withLog) arguments.push_back(m_dir.write("A.LOG", test::sampleLog()));
        if (startProgram(m_program, m_platform, arguments) != StartOutcome::Run)
            qFatal("start-up ended");
        // After the program start, so that reading the profile cannot undo the changes, and before
        // the window is built, so that its bars are made from them.
        if (m_adjust) m_adjust(m_program.settings);
        m_frame = std::make_unique<FrameWindow>(m_program, m_platform);
        m_frame->resize(800, 600);
        m_frame->show();
        m_frame->activateWindow();
        // Focus and key handling depend on an active window; going on without one would make later
        // failures hard to read, so the run is aborted.
        if (!QTest::qWaitForWindowActive(m_frame.get())) qFatal("no active window");
        m_frame->openStartFiles();
        // Handles what showing and opening have posted, such as layout requests, so that tests can
        // read geometry at once.
        QApplication::processEvents();
        return *m_frame;
    }

    // The live settings, not a copy. A change made after start() reaches the bars through
    // rebuild().
    Settings& settings() { return m_program.settings; }
    SpeedBar& speedBar() const { return m_frame->bars().speedBar(); }
    FunctionKeyBar& keys() const { return m_frame->bars().functionKeyBar(); }

    // Looks the button up by icon number, because its position depends on which icons the settings
    // list. qFatal() does not return, so no value is needed after it.
    SpeedButton& speedButton(int icon) const {
        for (SpeedButton* button : speedBar().buttons())
            if (button->icon() == icon) return *button;
        qFatal("no button for the icon");
    }

    std::uint8_t displayMode() const { return m_frame->activeLogWindow()->document().displayMode; }

private:
    // The order of these members matters: m_platform is built from the four objects before it and
    // m_program from the directory and the file system. Destruction runs backwards, so the window
    // goes before the program and platform it was built with, and the directory goes last.
    test::TempDir m_dir;
    test::ScriptedUserInterface m_ui;
    PosixFileSystem m_files;
    PosixPathRules m_paths;
    test::FixedClock m_clock;
    Platform m_platform{m_ui, m_files, m_paths, m_clock};
    ProgramState m_program{SettingsProfile(m_files, m_dir.file("dazedur.ini"))};
    std::function<void(Settings&)> m_adjust;
    std::unique_ptr<FrameWindow> m_frame;
};

// QTest runs the private slots as tests; a slot ending in _data fills the table for its namesake,
// which then runs once for each row.
class FrameBarsTest : public QObject {
    Q_OBJECT
private slots:
    // In these rows SpeadIcon 1, 2 and 3 mean top, right and pop-up, and 10 more means the large
    // size: 1 gives a bar 28 high, 11 one of 35. 0 hides the bar. FunctionKey 0 hides the
    // function-key bar, while 1 and 2 both show it.
    void theBarsSitWhereTheSettingsPutThem_data() {
        QTest::addColumn<int>("speadIcon");
        QTest::addColumn<int>("functionKey");
        QTest::addColumn<int>("place");
        QTest::addColumn<QSize>("size");  // the bar's height, width, or window size
        QTest::newRow("top") << 1 << 1 << int(kTop) << QSize(0, 28);
        QTest::newRow("top, large") << 11 << 2 << int(kTop) << QSize(0, 35);
        QTest::newRow("right") << 2 << 1 << int(kRight) << QSize(30, 0);
        QTest::newRow("right, large") << 12 << 0 << int(kRight) << QSize(38, 0);
        QTest::newRow("pop-up") << 3 << 1 << int(kPopUp) << QSize(55, 327);
        QTest::newRow("pop-up, large") << 13 << 1 << int(kPopUp) << QSize(71, 418);
        QTest::newRow("hidden") << 0 << 0 << int(kHidden) << QSize();
    }
    void theBarsSitWhereTheSettingsPutThem() {
        QFETCH(int, speadIcon);
        QFETCH(int, functionKey);
        QFETCH(int, place);
        QFETCH(QSize, size);
        BarsFrame f(QString("SpeadIcon=%1\r\nFunctionKey=%2\r\n")
                        .arg(speadIcon)
                        .arg(functionKey)
                        .toStdString());
        FrameWindow& frame = f.start(false);
        // The docked bars are measured against this rectangle, which starts at 0,0. The pop-up bar
        // is a window of its own with screen coordinates, so its size is compared and its position
        // is not.
        const QRect central = frame.centralWidget()->rect();
        const QRect area = frame.mdiArea().geometry();
        const QRect bar = f.speedBar().geometry();
        switch (place) {
            case kTop:
                QCOMPARE(bar, QRect(0, 0, central.width(), size.height()));
                // QRect::bottom() is the last row inside the rectangle: a bar 28 high covers rows
                // 0 to 27, and the area must start at 28. The other sums with 1 below have the
                // same reason.
                QCOMPARE(area.top(), bar.bottom() + 1);
                QCOMPARE(area.width(), central.width());
                break;
            case kRight:
                QCOMPARE(bar.width(), size.width());
                QCOMPARE(bar.right(), central.right());
                QCOMPARE(area.right() + 1, bar.left());
                QCOMPARE(area.top(), 0);
                QCOMPARE(bar.top(), 0);
                QCOMPARE(bar.height(), area.height());
                break;
            case kPopUp:
                QVERIFY(f.speedBar().isWindow());
                QVERIFY(f.speedBar().isVisible());
                QCOMPARE(f.speedBar().size(), size);
                QCOMPARE(area.width(), central.width());
                QCOMPARE(area.top(), 0);
                break;
            case kHidden:
                QVERIFY(!f.speedBar().isVisible());
                QCOMPARE(area.width(), central.width());
                QCOMPARE(area.top(), 0);
                break;
        }
        // The function-key bar at the very bottom, below the status line.
        const QRect status = frame.statusLine().geometry();
        // From top to bottom the order is log area, status line, function keys. With the keys
        // hidden, the status line moves down to the edge and leaves no gap.
        if (functionKey == 0) {
            QVERIFY(!f.keys().isVisible());
            QCOMPARE(status.bottom(), central.bottom());
        } else {
            const QRect keys = f.keys().geometry();
            QVERIFY(f.keys().isVisible());
            QCOMPARE(keys.top(), status.bottom() + 1);
            QCOMPARE(keys.bottom(), central.bottom());
            QCOMPARE(area.bottom() + 1, status.top());
        }
    }

    void theBarsAreMadeAgainFromChangedSettings() {
        BarsFrame f("SpeadIcon=1\r\nFunctionKey=1\r\n");
        FrameWindow& frame = f.start(true);
        f.settings().SpeadIcon = 12;
        f.settings().FunctionKey = 0;
        // Two icons listed must give exactly two buttons, which is checked after the rebuild.
        f.settings().Icon = {3, 4};
        // Bars and geometry are fetched after this call, so nothing taken from the former bars is
        // used.
        frame.bars().rebuild();
        QApplication::processEvents();
        const QRect central = frame.centralWidget()->rect();
        const QRect bar = f.speedBar().geometry();
        QCOMPARE(bar.width(), 38);
        QCOMPARE(bar.right(), central.right());
        QCOMPARE(frame.mdiArea().geometry().top(), 0);
        QCOMPARE(f.speedBar().buttons().size(), std::size_t{2});
        QVERIFY(!f.keys().isVisible());
        QCOMPARE(frame.statusLine().geometry().bottom(), central.bottom());
    }

    void theFunctionKeyLabelsFollowShift_data() {
        QTest::addColumn<int>("keyShiftMode");
        QTest::addColumn<bool>("shiftedAfterRelease");
        QTest::newRow("held") << 0 << false;
        QTest::newRow("sticky") << 1 << true;
    }
    void theFunctionKeyLabelsFollowShift() {
        QFETCH(int, keyShiftMode);
        QFETCH(bool, shiftedAfterRelease);
        BarsFrame f("FunctionKey=1\r\nKeyShiftMode=" + std::to_string(keyShiftMode) + "\r\n");
        FrameWindow& frame = f.start(true);
        // The label that "held" must return to once Shift is let go.
        const QString plain = f.keys().button(kF10)->text();
        QCOMPARE(f.keys().button(0)->text(), QString::fromUtf8("終了"));

        shiftKey(frame, true);
        QTRY_COMPARE(f.keys().button(kF10)->text(), QString::fromUtf8("発言"));
        QCOMPARE(f.keys().button(0)->text(), QString("F1"));

        shiftKey(frame, false);
        // With KeyShiftMode 1 the shifted labels stay after the release; with 0 the plain ones
        // come back.
        const QString released = shiftedAfterRelease ? QString::fromUtf8("発言") : plain;
        QTRY_COMPARE(f.keys().button(kF10)->text(), released);
        // In the sticky case the label is already right when Shift goes up, so the first
        // comparison passes at once. This pause and the second comparison catch a label that
        // changes late.
        QTest::qWait(10);
        QCOMPARE(f.keys().button(kF10)->text(), released);
    }

    void theFunctionKeyLabelsFollowTheFocusedScreen() {
        BarsFrame f("FunctionKey=1\r\n", [](Settings& settings) {
            // Index 11 is F12, counted from zero. Key2 serves the content screen, Key the title
            // screen.
            settings.Key2[11] = 53;  // the content screen's F12: ｷｰ&ﾏｳｽの設定
        });
        FrameWindow& frame = f.start(true);
        const QString title = f.keys().button(11)->text();
        frame.activeLogWindow()->model().setActivePane(kContentPane);
        // The ampersand is doubled because Qt would take a single one in a button's text as the
        // mark of a shortcut letter.
        QCOMPARE(f.keys().button(11)->text(), QString::fromUtf8("ｷｰ&&ﾏｳｽ"));
        frame.activeLogWindow()->model().setActivePane(kTitlePane);
        QCOMPARE(f.keys().button(11)->text(), title);
    }

    // Both bars run ＩＤモード, and a function key bound to the cursor key moves the title
    // screen's current item.
    void aClickedButtonRunsItsCommand() {
        BarsFrame f("FunctionKey=1\r\n", [](Settings& settings) {
            settings.Key[10] = 71;  // F11: ↓
        });
        FrameWindow& frame = f.start(true);
        QCOMPARE(f.displayMode(), kModeNormal);
        QTest::mouseClick(&f.speedButton(kIdModeIcon), Qt::LeftButton);
        QTRY_COMPARE(f.displayMode(), kModeId);
        // The menu's check mark has to follow as well, although the click came from the speed bar.
        QVERIFY(frame.menus().action(4002)->isChecked());

        // Back to the normal mode, as otherwise the function key's click could not be told from
        // the speed button's.
        frame.runCommand(4006);
        QCOMPARE(f.displayMode(), kModeNormal);
        QTest::mouseClick(f.keys().button(kIdModeKey), Qt::LeftButton);
        QTRY_COMPARE(f.displayMode(), kModeId);

        // Held by reference, so that the awaited condition below sees the current item move.
        const ViewState& view = frame.activeLogWindow()->document().view;
        const TitleNode* before = view.current;
        QVERIFY(before != nullptr);
        QTest::mouseClick(f.keys().button(10), Qt::LeftButton);
        QTRY_VERIFY(view.current != before);
        // Exactly one step down; the wait above would accept a move to any other item.
        QCOMPARE(view.current, before->next);
    }

    void speedButtonStatesFollowTheMenus() {
        BarsFrame none("");
        none.start(false);
        for (std::size_t slot = 0; slot < kIconSlots; ++slot) {
            // With no log open, just slots 0 and 1 are available.
            const SlotState expected = slot < 2 ? SlotState::Available : SlotState::Unavailable;
            QCOMPARE(none.speedBar().state(static_cast<int>(slot)), expected);
        }

        BarsFrame one("");
        one.start(true);
        for (std::size_t slot = 0; slot < kIconSlots; ++slot) {
            // 前検索 and 次検索 wait for a search string.
            const bool search = slot == 8 || slot == 9;
            const SlotState expected = search ? SlotState::Unavailable : SlotState::Available;
            QCOMPARE(one.speedBar().state(static_cast<int>(slot)), expected);
        }
    }

    // During automatic display every command is greyed: neither bar switches the mode, and
    // F1's ログ閲覧の終了, which the log window would carry out, closes nothing.
    void greyedCommandsDoNotRunFromTheBars() {
        BarsFrame f("FunctionKey=1\r\n");
        FrameWindow& frame = f.start(true);
        // Starts the automatic display, which the next line confirms; without it the clicks below
        // would prove nothing.
        frame.runCommand(4007);
        QCOMPARE(f.displayMode(), kModeAutoRunning);
        for (std::size_t slot = 0; slot < kIconSlots; ++slot)
            QCOMPARE(f.speedBar().state(static_cast<int>(slot)), SlotState::Unavailable);
        QTest::mouseClick(&f.speedButton(kIdModeIcon), Qt::LeftButton);
        QTest::mouseClick(f.keys().button(kIdModeKey), Qt::LeftButton);
        QTest::mouseClick(f.keys().button(kF1), Qt::LeftButton);
        // There is no event to wait for when nothing should happen, so a wrongly run command gets
        // 20 ms to show itself.
        QTest::qWait(20);
        QCOMPARE(frame.logWindows().size(), std::size_t{1});
        // Running and paused both pass; a switch to the ID mode would fail.
        QVERIFY(f.displayMode() == kModeAutoRunning || f.displayMode() == kModeAutoPaused);
    }

    // The pointer over a speed button, or a function key held down, shows the command's
    // name on the status line instead of its normal text; leaving or letting go ends it.
    void theCommandUnderThePointerShowsOnTheStatusLine() {
        BarsFrame f("FunctionKey=1\r\n");
        FrameWindow& frame = f.start(true);
        StatusLineWidget& status = frame.statusLine();
        // The checks compare pictures of the status line pixel by pixel, so the text itself never
        // has to be read out.
        const QImage normal = status.grab().toImage();
        status.showCommandHelp(codeOfFrameCommand(4002));
        const QImage help = status.grab().toImage();
        QVERIFY(help != normal);

        SpeedButton& button = f.speedButton(kIdModeIcon);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&button, &enter);
        QCOMPARE(status.grab().toImage(), help);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        QCOMPARE(status.grab().toImage(), normal);

        QPushButton& key = *f.keys().button(kIdModeKey);
        QTest::mousePress(&key, Qt::LeftButton);
        QCOMPARE(status.grab().toImage(), help);
        // Let go outside the button, which Qt does not count as a click: the help text ends and
        // the command does not run.
        QTest::mouseRelease(&key, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(status.grab().toImage(), normal);
    }
};

}  // namespace kelm

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(kelm::FrameBarsTest)
#include "frame_bars_test.moc"

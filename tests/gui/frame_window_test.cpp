/*
 * Starts the main frame through a fixture with command line arguments and checks what becomes of
 * its log windows, menus, captions, history and profile. Input comes as command numbers, keys,
 * dropped files or the close box. The outcome is read from logWindows(), the MDI area's
 * sub-windows, the menu actions and the fixture's records. Every test builds its own fixture, so
 * no history or profile carries over. Where a close asks a question, the answer has to be set
 * before the action. Posted commands and sub-window removal need the event loop, hence the QTRY
 * checks.
 */
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <memory>

#include "document/display_mode.h"
#include "frame_fixture.h"
#include "gui/qt_text.h"

namespace kelm {

using test::FrameFixture;

class FrameWindowTest : public QObject {
    Q_OBJECT
private slots:
    void theLogOnTheCommandLineOpensInASubWindowCaptionedWithItsPath() {
        FrameFixture f;
        const std::string path = f.log("A.LOG");
        FrameWindow& frame = f.start({path});
        QCOMPARE(frame.windowTitle(), QString("KELM for Windows (NIFTY-Serve)"));
        // The braces give the expected value the type that size() returns, so both sides compare
        // as one type.
        QCOMPARE(frame.logWindows().size(), std::size_t{1});
        QCOMPARE(frame.mdiArea().subWindowList().size(), 1);
        QMdiSubWindow* subWindow = frame.mdiArea().subWindowList().front();
        QVERIFY(subWindow->isVisible());
        QCOMPARE(subWindow->windowTitle(), toQString(path));
        QCOMPARE(frame.activeLogWindow(), frame.logWindows().front());
        QVERIFY(frame.logWindows().front()->document().itemCount > 0);
    }

    void theFrameAndItsLogWindowsShowTheProgramsIcon() {
        FrameFixture f;
        FrameWindow& frame = f.start({f.log("A.LOG")});
        // QIcon has no equality operator, so the icons are rendered at one size and compared as
        // images. The null check keeps a missing resource from matching an equally empty window
        // icon.
        const QImage icon = QIcon(QStringLiteral(":/icons/kelm.svg")).pixmap(32).toImage();
        QVERIFY(!icon.isNull());
        QCOMPARE(frame.windowIcon().pixmap(32).toImage(), icon);
        QCOMPARE(frame.mdiArea().subWindowList().front()->windowIcon().pixmap(32).toImage(), icon);
    }

    void withMinusXTheNamedLogsAreOneDocument() {
        FrameFixture f;
        const std::string a = f.log("A.LOG");
        // The switch is what joins the files: two paths without it open two windows, as the window
        // command test below relies on.
        FrameWindow& frame = f.start({"-x", a, f.log("B.LOG")});
        QCOMPARE(frame.logWindows().size(), std::size_t{1});
        const LogDocument& doc = frame.logWindows().front()->document();
        QCOMPARE(doc.fileCount, std::int16_t{2});
        QCOMPARE(doc.fileNames.front(), a);
        QCOMPARE(frame.mdiArea().subWindowList().front()->windowTitle(), toQString(doc.filePath));
    }

    // Qt Test finds this by its _data suffix and then runs the test of the same name once for each
    // row. QFETCH there must use the column names and types declared here.
    void aLogOpensInTheCommentTreeWhenStartModeOrTheCommandLineAsks_data() {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("displayMode");
        // int{} turns the mode into the column's declared type; a value streamed with another type
        // would not match it.
        QTest::newRow("StartMode 0") << "StartMode=0"
                                     << "" << int{kModeNormal};
        QTest::newRow("StartMode 1") << "StartMode=1"
                                     << "" << int{kModeCommentTree};
        // StartMode 3 opens normally although it is not zero, so the program cannot simply treat
        // any non-zero value as a wish for the comment tree.
        QTest::newRow("StartMode 3") << "StartMode=3"
                                     << "" << int{kModeNormal};
        // The option wins over StartMode=0, and in the next row the small letter does the same.
        QTest::newRow("-C") << "StartMode=0"
                            << "-C" << int{kModeCommentTree};
        QTest::newRow("-c") << "StartMode=0"
                            << "-c" << int{kModeCommentTree};
    }
    void aLogOpensInTheCommentTreeWhenStartModeOrTheCommandLineAsks() {
        QFETCH(QString, profile);
        QFETCH(QString, option);
        QFETCH(int, displayMode);
        FrameFixture f(0, profile.toStdString() + "\r\n");
        std::vector<std::string> arguments;
        // With no option in the row nothing is pushed; an empty string would otherwise stand as an
        // argument before the log's path.
        if (!option.isEmpty()) arguments.push_back(option.toStdString());
        arguments.push_back(f.log("A.LOG"));
        FrameWindow& frame = f.start(arguments);
        const LogDocument& doc = frame.logWindows().front()->document();
        QCOMPARE(int{doc.displayMode}, displayMode);
        QCOMPARE(frame.menus().action(4001)->isChecked(), displayMode == kModeCommentTree);
    }

    void theMenusFollowWhetherALogIsOpen() {
        const int logCommands[] = {1003, 1006, 1008, 2007, 3001, 4006, 6001, 6005};
        // These run against the log commands: usable while no log is open, greyed once one is.
        const int settingsWithoutLog[] = {5001, 5003, 5004, 5007};
        FrameFixture none;
        none.start({});
        for (int command : logCommands) QVERIFY(none.greyed(command));
        for (int command : settingsWithoutLog) QVERIFY(!none.greyed(command));
        QVERIFY(!none.greyed(1001));
        // 4006 is also among the log commands, so here it is checked and greyed at once. The mark
        // does not depend on the command being usable.
        QVERIFY(none.checked(4006));

        FrameFixture one;
        one.start({one.log("A.LOG")});
        for (int command : logCommands) QVERIFY(!one.greyed(command));
        for (int command : settingsWithoutLog) QVERIFY(one.greyed(command));
        // No search string yet.
        QVERIFY(one.greyed(3002));
        QVERIFY(one.greyed(3003));
        QVERIFY(one.checked(4006));
        QVERIFY(!one.checked(4001));
    }

    void menuTextsCarryTheMnemonicAndTheBoundKey() {
        FrameFixture f;
        FrameWindow& frame = f.start({});
        // D and F1 both close the log with the built-in bindings; D has the lower key code.
        QCOMPARE(frame.menus().action(1008)->text(), QString::fromUtf8("ログ閲覧の終了(&E)\tD"));
        QCOMPARE(frame.menus().action(1001)->text(), QString::fromUtf8("読み込み(&O)..."));
        QCOMPARE(frame.menus().menu(0)->title(), QString::fromUtf8("ﾌｧｲﾙ(&F)"));
    }

    void windowCommandsArrangeSwitchAndCloseTheLogWindows() {
        FrameFixture f;
        FrameWindow& frame = f.start({f.log("A.LOG"), f.log("B.LOG")});
        QCOMPARE(frame.logWindows().size(), std::size_t{2});
        frame.resize(800, 600);
        frame.runCommand(6002);
        const QList<QMdiSubWindow*> windows = frame.mdiArea().subWindowList();
        // subWindowList() gives creation order by default, so the window created first must be the
        // left one. QRect::right() is left + width - 1: windows 400 wide at 0 and 400 give 399 <
        // 400, so touching edges pass and an overlap of one pixel fails.
        QCOMPARE(windows[0]->geometry().top(), windows[1]->geometry().top());
        QVERIFY(windows[0]->geometry().right() < windows[1]->geometry().left());

        LogWindowWidget* before = frame.activeLogWindow();
        frame.runCommand(6005);
        QVERIFY(frame.activeLogWindow() != before);
        QVERIFY(frame.activeLogWindow() != nullptr);

        frame.runCommand(6004);
        QVERIFY(frame.logWindows().empty());
        // The frame's own list is empty as soon as the command returns, but the sub-windows may go
        // only when the event loop runs, so this check waits for them.
        QTRY_COMPARE(frame.mdiArea().subWindowList().size(), 0);
        QVERIFY(f.greyed(1008));
        QCOMPARE(f.history().size(), std::size_t{2});
    }

    void closingALogPutsItInTheHistoryMenu() {
        FrameFixture f;
        const std::string path = f.log("A.LOG");
        FrameWindow& frame = f.start({path});
        frame.runCommand(1008);
        QVERIFY(frame.logWindows().empty());
        QCOMPARE(f.history(), std::vector<std::string>{path});
        // The history part is read again when the menu opens.
        QVERIFY(frame.menus().action(1101) == nullptr);
        // Emitting the signal by hand has the effect of opening the menu without popping it up.
        // Until then action 1101 does not exist, even though the history already holds the path.
        emit frame.menus().menu(0)->aboutToShow();
        QAction* entry = frame.menus().action(1101);
        QVERIFY(entry != nullptr);
        QCOMPARE(entry->text(), "&1:" + toQString(path));

        // No log is open at this point, so the one window counted next can only come from the
        // history entry.
        frame.runCommand(1101);
        QCOMPARE(frame.logWindows().size(), std::size_t{1});
        QCOMPARE(frame.logWindows().front()->document().filePath, path);
    }

    void reloadOpensTheSameLogAgain() {
        FrameFixture f;
        const std::string path = f.log("A.LOG");
        FrameWindow& frame = f.start({path});
        LogWindowWidget* before = frame.activeLogWindow();
        frame.runCommand(1003);
        QCOMPARE(frame.logWindows().size(), std::size_t{1});
        // Only the address is compared. The old window may already be destroyed, so before must
        // not be dereferenced here.
        QVERIFY(frame.logWindows().front() != before);
        QCOMPARE(frame.logWindows().front()->document().filePath, path);
    }

    void closingTheFrameClosesTheLogsAndSavesItsPlace() {
        FrameFixture f;
        const std::string path = f.log("A.LOG");
        FrameWindow& frame = f.start({path});
        frame.setGeometry(30, 40, 640, 480);
        QVERIFY(frame.close());
        QVERIFY(frame.logWindows().empty());
        QCOMPARE(f.history(), std::vector<std::string>{path});
        QVERIFY(f.profileText().find("Window=") != std::string::npos);
        // The text searched for begins at the width, so the size set above is checked but the
        // position 30,40 is not.
        QVERIFY(f.profileText().find(",640,480,0") != std::string::npos);
    }

    void aMinimisedLogWindowIsCaptionedWithTheFileName() {
        FrameFixture f;
        const std::string path = f.log("A.LOG");
        FrameWindow& frame = f.start({path});
        QMdiSubWindow* subWindow = frame.mdiArea().subWindowList().front();
        subWindow->showMinimized();
        // Read straight after the state change, with no wait between, so the caption has to be
        // updated within the call itself.
        QCOMPARE(subWindow->windowTitle(), QString("A.LOG"));
        subWindow->showNormal();
        QCOMPARE(subWindow->windowTitle(), toQString(path));
    }

    void theCloseBoxRunsTheCloseProcedureWhichMayRefuse() {
        // With 1 as the fixture's first argument, closing a log asks first.
        FrameFixture f(1);
        FrameWindow& frame = f.start({f.log("A.LOG")});
        QMdiSubWindow* subWindow = frame.mdiArea().subWindowList().front();
        f.ui().answer(false);
        subWindow->close();
        QCOMPARE(frame.logWindows().size(), std::size_t{1});
        // Comparing the whole list shows that the refused close asked exactly once, and that the
        // question names the file without its directory.
        QCOMPARE(f.ui().questions(),
                 std::vector<std::string>{"A.LOG ﾛｸﾞﾌｧｲﾙを終了してもいいですか"});
        f.ui().answer(true);
        subWindow->close();
        QVERIFY(frame.logWindows().empty());
    }

    void aRefusedLogCloseKeepsTheFrameOpen() {
        FrameFixture f(1);
        FrameWindow& frame = f.start({f.log("A.LOG")});
        f.ui().answer(false);
        // The log's refusal has to reach the frame's own close event, which makes close() return
        // false. The missing Window= entry shows that the frame's place is not saved on a refused
        // close.
        QVERIFY(!frame.close());
        QCOMPARE(frame.logWindows().size(), std::size_t{1});
        QVERIFY(f.profileText().find("Window=") == std::string::npos);
    }

    void aDiscardingCloseWritesNothing() {
        FrameFixture f;
        const std::string path = f.log("A.LOG");
        FrameWindow& frame = f.start({path});
        LogDocument& doc = frame.logWindows().front()->document();
        // Goes past the nodes whose seqNo is 0 to the first numbered item. The loop has no end
        // check, so it depends on the sample log holding such an item.
        TitleNode* item = doc.firstNode;
        while (item->seqNo == 0) item = item->next;
        // The deletion is set up by hand, so the flag on the node and the document's count have to
        // be changed together. The file must still match the sample after the close.
        item->flags |= NodeFlag::Deleted;
        doc.deletedCount = 1;
        frame.runCommand(1009);
        QVERIFY(frame.logWindows().empty());
        QCOMPARE(f.read("A.LOG"), test::sampleLog());
        QVERIFY(f.history().empty());
    }

    void droppedFilesOpenInTheOrderDropped() {
        FrameFixture f;
        FrameWindow& frame = f.start({});
        const std::string a = f.log("A.LOG");
        const std::string b = f.log("B.LOG");
        // The events keep only a pointer to this object, so it has to outlive both of them.
        QMimeData data;
        // B comes before A, so opening the files in name order would fail the checks below.
        data.setUrls({QUrl::fromLocalFile(toQString(b)), QUrl::fromLocalFile(toQString(a))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        // sendEvent() delivers directly and returns once the frame has handled the event, so the
        // result can be checked without waiting.
        QApplication::sendEvent(&frame, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &drop);
        QCOMPARE(frame.logWindows().size(), std::size_t{2});
        QCOMPARE(frame.logWindows()[0]->document().filePath, b);
        QCOMPARE(frame.logWindows()[1]->document().filePath, a);
    }

    // The URL of a name that is not UTF-8 carries its bytes percent-encoded.
    void aDroppedFileNamedInCp932OnDiskOpens() {
        FrameFixture f;
        FrameWindow& frame = f.start({});
        const std::string native = f.nativeLog(test::cp932(u8"日記.LOG"));
        QMimeData data;
        // The bytes are encoded one by one, with "/" left as it is: 日, 93 FA in CP932, becomes
        // %93%FA. QUrl::fromLocalFile() takes a QString and could not carry such bytes.
        data.setUrls({QUrl::fromEncoded("file://" +
                                        QByteArray::fromStdString(native).toPercentEncoding("/"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&frame, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &drop);
        QCOMPARE(frame.logWindows().size(), std::size_t{1});
        QCOMPARE(frame.logWindows()[0]->windowTitle(),
                 QString::fromStdString(f.directory() + "/日記.LOG"));
    }

    void aBoundKeyPostsItsFrameCommand() {
        FrameFixture f;
        FrameWindow& frame = f.start({f.log("A.LOG"), f.log("B.LOG")});
        QCOMPARE(frame.logWindows().size(), std::size_t{2});
        QTest::keyClick(frame.windowHandle(), Qt::Key_F1);
        // The key posts its command instead of running it, so the window closes on a later turn of
        // the event loop.
        QTRY_COMPARE(frame.logWindows().size(), std::size_t{1});
        // During the automatic display the keys are the log window's: F1 closes nothing, and
        // Enter ends the display.
        frame.runCommand(4007);
        QTest::keyClick(frame.windowHandle(), Qt::Key_F1);
        // Gives a wrongly posted close the time to run; without the wait the next check would pass
        // even if F1 had posted one.
        QTest::qWait(10);
        QCOMPARE(frame.logWindows().size(), std::size_t{1});
        QTest::keyClick(frame.windowHandle(), Qt::Key_Return);
        // No wait is needed here: the log window handles Enter itself, within the key event.
        QCOMPARE(frame.logWindows().front()->document().displayMode, kModeNormal);
        QTest::keyClick(frame.windowHandle(), Qt::Key_D);
        QTRY_VERIFY(frame.logWindows().empty());
        QCOMPARE(f.history().size(), std::size_t{2});
        QVERIFY(f.greyed(1008));
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::FrameWindowTest)
#include "frame_window_test.moc"

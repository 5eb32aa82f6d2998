#include <QMdiSubWindow>
#include <QTest>

#include "frame_fixture.h"
#include "gui/content_pane.h"
#include "gui/log_window_widget.h"
#include "gui/qt_text.h"
#include "gui/title_pane.h"
#include "views/status_line.h"
#include "views/window_commands.h"

namespace kelm {

using test::FrameFixture;

namespace {

// Whole rows of `lineHeight` in the part of `pane` the user sees, once its layout is done.
int wholeRows(const PaneWidget& pane, int lineHeight) {
    return pane.viewport()->height() / lineHeight;
}

}  // namespace

// The panes of a log window in the real frame, as a person sees them.
class FramePanesTest : public QObject {
    Q_OBJECT
private slots:
    // The switch layout shows the title screen; the content screen behind it has the same
    // place, and the status line counts its lines as they will show.
    void theStatusLineCountsTheHiddenContentScreensLines() {
        FrameFixture f(0, "Display=2\r\n");
        FrameWindow& frame = f.startActive({f.log("A.LOG")});
        LogWindowWidget& window = *frame.activeLogWindow();
        const ViewState& view = window.document().view;
        QCOMPARE(view.layout, kLayoutSwitch);
        QCOMPARE(view.shownPane, std::int16_t{kTitlePane});
        const QString shown = toQString(statusText(window.document(), 0));

        window.model().setActivePane(kContentPane);
        QApplication::processEvents();
        QVERIFY(window.contentPane().isVisible());
        const int rows =
            wholeRows(window.contentPane(), window.model().context().fonts.content.lineHeight);
        const int count = view.contentLineCount;
        QVERIFY(count > 1);
        const QString lines = QString::asprintf(" %4d/%4d", std::min(1 + rows, count), count) +
                              QString::fromUtf8("ﾗｲﾝ");
        QVERIFY2(shown.contains(lines), qPrintable(shown + " / " + lines));
    }

    // Display's tens digit: a new log opens in its content screen, the current item's text
    // loaded and the keys going there; in a split layout both screens stay in sight.
    void aLogStartsInItsContentScreenWhenDisplayAsks_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("activePane");
        QTest::addColumn<bool>("titleShown");
        QTest::newRow("switch, title screen") << "2" << int{kTitlePane} << true;
        QTest::newRow("switch, content screen") << "12" << int{kContentPane} << false;
        QTest::newRow("split, content screen") << "10" << int{kContentPane} << true;
    }
    void aLogStartsInItsContentScreenWhenDisplayAsks() {
        QFETCH(QString, display);
        QFETCH(int, activePane);
        QFETCH(bool, titleShown);
        FrameFixture f(0, "Display=" + display.toStdString() + "\r\n");
        FrameWindow& frame = f.startActive({f.log("A.LOG")});
        LogWindowWidget& window = *frame.activeLogWindow();
        QApplication::processEvents();
        const ViewState& view = window.document().view;
        QCOMPARE(int{view.activePane}, activePane);
        QCOMPARE(window.titlePane().isVisible(), titleShown);
        QVERIFY(window.contentPane().isVisible() || activePane == kTitlePane);
        QCOMPARE(window.contentPane().hasFocus(), activePane == kContentPane);
        if (activePane == kContentPane) QCOMPARE(view.contentItem, view.current);
    }

    // At once after the layout changes, before anything else can use them.
    void theRowsAPaneReportsAreTheRowsFullyShown() {
        const int commands[] = {kCmdHorizontalSplit, kCmdVerticalSplit, kCmdSwitchScreens,
                                kCmdParentLine, kCmdHorizontalSplit};
        FrameFixture f(0, "Line=14\r\nDisplay=2\r\n");
        FrameWindow& frame = f.startActive({f.log("A.LOG")});
        LogWindowWidget& window = *frame.activeLogWindow();
        const ViewState& view = window.document().view;
        const ViewFonts& fonts = window.model().context().fonts;
        for (int command : commands) {
            frame.runCommand(command);
            const int titleRows = view.titleRows;
            const int contentRows = view.contentRows;
            QApplication::processEvents();
            if (window.titlePane().isVisible())
                QCOMPARE(titleRows, wholeRows(window.titlePane(), fonts.title.lineHeight));
            if (window.contentPane().isVisible())
                QCOMPARE(contentRows, wholeRows(window.contentPane(), fonts.content.lineHeight));
        }
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::FramePanesTest)
#include "frame_panes_test.moc"

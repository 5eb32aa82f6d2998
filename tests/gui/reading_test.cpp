// Reading a log in the real program: the frame started on a log from the command line, keys
// and commands through it, what the screens and the status line show, the questions it asks
// answered in their own boxes, and a large log loaded under the progress dialog.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>

#include "document/display_mode.h"
#include "gui/color_items.h"
#include "gui/content_pane.h"
#include "gui/frame_menus.h"
#include "gui/frame_window.h"
#include "gui/progress_dialog.h"
#include "gui/qt_text.h"
#include "gui/qt_user_interface.h"
#include "gui/status_line_widget.h"
#include "gui/title_pane.h"
#include "log_generator.h"
#include "modal_answer.h"
#include "platform/posix_file_system.h"
#include "shell/program_start.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "views/status_line.h"
#include "views/title_row.h"

namespace kelm {

namespace {

// Answers the next message box with the button whose text starts with `button` and records
// the question.
void answerBox(const QString& button, QString* question = nullptr) {
    // The handler runs later, so question must point to something that outlives the box. A prefix
    // is enough for the button, so a caption that goes on after はい still matches. A modal widget
    // that is not a message box is left unanswered.
    test::whenModal([button, question](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) return;
        if (question != nullptr) *question = box->text();
        for (QAbstractButton* b : box->buttons()) {
            if (b->text().startsWith(button)) {
                b->click();
                return;
            }
        }
    });
}

// Lets the widget paint itself into an image and stops at the first pixel of the colour.
// QColor::rgb() has an alpha of 0xff, so the alpha bits are set on the pixel as well and only red,
// green and blue decide.
bool anyPixel(QWidget& widget, const QColor& colour) {
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) | 0xff000000u) == colour.rgb()) return true;
        }
    }
    return false;
}

// What the screen shows of widget now, which is not always what it would paint now.
QImage onScreen(QWidget& widget) {
    // grabWindow counts from the corner of the window, so the widget's origin is mapped to it
    // first. The pixels come from the screen without a repaint, which leaves outdated ones visible
    // to the caller. The window must have been shown, or it has no window handle.
    QWidget& window = *widget.window();
    const QPoint at = widget.mapTo(&window, QPoint(0, 0));
    return window.windowHandle()
        ->screen()
        ->grabWindow(window.winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Uses the same format as onScreen, so the two images can be compared with ==.
QImage painted(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// The program over a profile, an empty environment file and logs in a fresh directory, with
// the real message boxes and progress dialog.
class ReadingFixture {
public:
    // m_program has already been built with the profile's path when this body writes the file.
    // Line=8 is the number of title lines that the border test counts from.
    explicit ReadingFixture(int endMode = 0) {
        m_dir.write("empty.cfg", "");
        m_dir.write("dazedur.ini",
                    "[DazeDur Setup]\r\nDazeDur Version=120\r\nEndMode=" + std::to_string(endMode) +
                        "\r\nCFGfile=" + m_dir.file("empty.cfg") + "\r\nLine=8\r\n");
    }

    std::string log(const std::string& name) { return m_dir.write(name, test::sampleLog()); }
    std::string path(const std::string& name) const { return m_dir.file(name); }

    // Must come before frame(), window() and the other accessors, which dereference m_frame. The
    // program state is set up first, the frame is built on it and made known to the user
    // interface, and only then are the logs opened, since loading them needs the progress dialog.
    FrameWindow& start(const std::vector<std::string>& arguments) {
        if (startProgram(m_program, m_platform, arguments) != StartOutcome::Run)
            qFatal("start-up ended");
        m_frame = std::make_unique<FrameWindow>(m_program, m_platform);
        m_ui.setFrame(m_frame.get());
        m_frame->resize(900, 700);
        m_frame->show();
        if (!QTest::qWaitForWindowActive(m_frame.get())) qWarning("the frame is not active");
        m_frame->openStartFiles();
        // The progress dialog had the focus while the logs loaded.
        m_frame->activateWindow();
        if (!QTest::qWaitForWindowActive(m_frame.get())) qWarning("the frame is not active");
        QApplication::processEvents();
        return *m_frame;
    }

    FrameWindow& frame() { return *m_frame; }
    // Valid only while a log is open. Tests that close the log look at the frame's list of windows
    // afterwards.
    LogWindowWidget& window() { return *m_frame->logWindows().front(); }
    LogDocument& doc() { return window().document(); }
    ViewState& view() { return doc().view; }
    QtUserInterface& ui() { return m_ui; }
    void key(Qt::Key key) {
        // Sent to the window and not to a chosen pane, so the key reaches whatever has the focus,
        // as a typed key would. Events still queued are handled before the test looks at the
        // result.
        QTest::keyClick(m_frame->windowHandle(), key);
        QApplication::processEvents();
    }
    bool checked(int command) const { return m_frame->menus().action(command)->isChecked(); }
    QColor colour(int item) const { return colorItem(m_program.settings, item); }

private:
    // The order matters at both ends: the directory exists before the profile path is made from
    // it, and m_frame, being last, is destroyed before the state and platform it was built on.
    test::TempDir m_dir;
    QtUserInterface m_ui;
    PosixFileSystem m_files;
    PosixPathRules m_paths;
    test::FixedClock m_clock;
    Platform m_platform{m_ui, m_files, m_paths, m_clock};
    ProgramState m_program{SettingsProfile(m_files, m_dir.file("dazedur.ini"))};
    std::unique_ptr<FrameWindow> m_frame;
};

class ReadingTest : public QObject {
    Q_OBJECT
private slots:
    void theCursorKeysMoveThroughTheLogAndTheScreensFollow() {
        ReadingFixture f;
        f.start({f.log("A.LOG")});
        QCOMPARE(QApplication::focusWidget(), &f.window().titlePane());
        const TitleNode* first = f.view().current;
        const QImage statusBefore = f.frame().statusLine().grab().toImage();

        f.key(Qt::Key_Down);
        QCOMPARE(f.view().current->seqNo, first->seqNo + 1);
        QCOMPARE(f.view().previous, first);
        // The content screen may follow the cursor a little later, so this retries while events
        // are handled.
        QTRY_COMPARE(f.view().contentItem, f.view().current);
        QVERIFY(f.frame().statusLine().grab().toImage() != statusBefore);
        f.key(Qt::Key_Up);
        QCOMPARE(f.view().current, first);

        const int rows = f.view().titleRows;
        QVERIFY(rows > 2);
        f.key(Qt::Key_PageDown);
        // One page is exactly the number of title rows: with 10 rows, the cursor goes from item n
        // to item n + 10.
        QCOMPARE(f.view().current->seqNo, first->seqNo + rows);

        f.key(Qt::Key_Return);
        // Pane 1 is the content screen and pane 0 the title screen; the keyboard focus has to move
        // along with the number.
        QCOMPARE(f.view().activePane, 1);
        QCOMPARE(QApplication::focusWidget(), &f.window().contentPane());
        QCOMPARE(f.view().contentItem, f.view().current);
        f.key(Qt::Key_Escape);
        QCOMPARE(f.view().activePane, 0);
        QCOMPARE(QApplication::focusWidget(), &f.window().titlePane());
        // Esc in the title screen in normal mode closes the log.
        f.key(Qt::Key_Escape);
        QTRY_VERIFY(f.frame().logWindows().empty());
    }

    void theStatusLineDescribesTheCurrentItem() {
        ReadingFixture f;
        f.start({f.log("A.LOG")});
        // Blanks for the shift state and the jump mode, then the screen and the mode.
        const std::string text = toUtf8(statusText(f.doc(), 0));
        // Comparing with 0 asks for the text at the very start. The numbers are the position and
        // the total: item 1 of 30.
        QVERIFY2(text.find("   タ：通常     1/   30ﾀｲﾄﾙ") == 0, text.c_str());
        f.key(Qt::Key_Return);
        QVERIFY(toUtf8(statusText(f.doc(), 0)).find("   内：通常") == 0);
        // A click on the status line's Enter cell is an Enter key for the content screen,
        // which returns to the titles.
        QTest::mouseClick(&f.frame().statusLine(), Qt::LeftButton, {},
                          QPoint(10 * f.frame().statusLine().charWidth() + 1, 3));
        // The click was at 10 character widths plus one pixel, which is just inside the eleventh
        // cell.
        QTRY_COMPARE(f.view().activePane, 0);
    }

    // Command 4010 gives layout 0 with the titles above the content, 4011 gives layout 1 with the
    // two side by side, and 4012 gives layout 2 with one screen at a time in the same place. After
    // each command the menu item must be checked too.
    void theThreeLayoutsPlaceTheScreens() {
        ReadingFixture f;
        f.start({f.log("A.LOG")});
        TitlePane& title = f.window().titlePane();
        ContentPane& content = f.window().contentPane();

        f.frame().runCommand(4011);
        QCOMPARE(f.view().layout, 1);
        QVERIFY(f.checked(4011));
        QVERIFY(title.isVisible() && content.isVisible());
        // QRect::right() is the last column inside the rectangle, so a strict comparison means
        // that the panes do not overlap.
        QVERIFY(title.geometry().right() < content.geometry().left());
        QCOMPARE(title.geometry().top(), content.geometry().top());

        f.frame().runCommand(4012);
        QCOMPARE(f.view().layout, 2);
        QVERIFY(f.checked(4012));
        QVERIFY(title.isVisible());
        QVERIFY(!content.isVisible());
        f.key(Qt::Key_Return);
        QVERIFY(!title.isVisible());
        QVERIFY(content.isVisible());
        // In this layout Return and Esc swap the panes, so the content takes over the very
        // rectangle the titles had.
        QCOMPARE(content.geometry(), title.geometry());
        f.key(Qt::Key_Escape);
        QVERIFY(title.isVisible());

        f.frame().runCommand(4010);
        QCOMPARE(f.view().layout, 0);
        QVERIFY(f.checked(4010));
        QVERIFY(title.geometry().bottom() < content.geometry().top());
    }

    void draggingTheBorderChangesTheTitleLines() {
        ReadingFixture f;
        f.start({f.log("A.LOG")});
        // Layout 0 puts the border between upper and lower panes, so dragging it downwards adds
        // title lines.
        f.frame().runCommand(4010);
        LogWindowWidget& window = f.window();
        const int lineHeight = window.model().context().fonts.title.lineHeight;
        const int before = f.window().titlePane().height();
        // One pixel below the top of the border, so that the press takes hold of it.
        const int y = f.view().splitterY + 1;
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(100, y));
        QCOMPARE(f.view().splitterDrag, 1);
        // Built by hand so that the left button counts as held during the move: no button changes,
        // but Qt::LeftButton is among those down.
        QMouseEvent move(QEvent::MouseMove, QPointF(100, y + 3 * lineHeight),
                         window.mapToGlobal(QPointF(100, y + 3 * lineHeight)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &move);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(100, y + 3 * lineHeight));
        QCOMPARE(f.view().splitterDrag, 0);
        // Three line heights of movement add three lines to the profile's 8, giving 11, and the
        // title pane grows by exactly that many pixels.
        QCOMPARE(f.frame().logWindows().front()->model().context().settings.Line, 8 + 3);
        QCOMPARE(f.window().titlePane().height(), before + 3 * lineHeight);
    }

    void theCommentTreeIsDrawnWithItsLinesAndLeftAgain() {
        ReadingFixture f;
        f.start({f.log("A.LOG")});
        TitlePane& title = f.window().titlePane();
        // The colour must be absent first, or finding it later would not prove that the tree lines
        // were drawn.
        QVERIFY(!anyPixel(*title.viewport(), f.colour(kColorTreeLine)));
        f.frame().runCommand(4001);
        QCOMPARE(f.doc().displayMode, 1);
        QVERIFY(f.checked(4001));
        QTRY_VERIFY(anyPixel(*title.viewport(), f.colour(kColorTreeLine)));
        f.frame().runCommand(4006);
        QCOMPARE(f.doc().displayMode, 6);
        QVERIFY(f.checked(4006));
        QTRY_VERIFY(!anyPixel(*title.viewport(), f.colour(kColorTreeLine)));
    }

    void aSearchThroughFindDlgAndTheNextSearch() {
        ReadingFixture f;
        FrameWindow& frame = f.start({f.log("A.LOG")});
        // The next search has nothing to repeat until a first search has been made; the same
        // command is enabled further down.
        QVERIFY(!frame.menus().action(3003)->isEnabled());
        test::whenModal([](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("FindDlg"));
            auto* text = dialog->findChild<QComboBox*>(QStringLiteral("text"));
            // Emptied first, so that the search text is just what is committed here and not added
            // to anything the box already held.
            text->lineEdit()->clear();
            test::commitText(text->lineEdit(), QStringLiteral("プリンタ"));
            dialog->findChild<QPushButton*>(QStringLiteral("next"))->click();
        });
        frame.runCommand(3001);
        const TitleNode* firstHit = f.view().current;
        QVERIFY(toUtf8(firstHit->title).find("プリンタ") != std::string::npos);
        QVERIFY(frame.menus().action(3003)->isEnabled());
        frame.runCommand(3003);
        // A higher number shows that the search moved on and did not stop at the same hit again.
        QVERIFY(f.view().current->seqNo > firstHit->seqNo);
        QVERIFY(toUtf8(f.view().current->title).find("プリンタ") != std::string::npos);
        // The hits are drawn in their colour.
        QTRY_VERIFY(anyPixel(*f.window().titlePane().viewport(), f.colour(kColorSearchHit)));
    }

    // The box that tells the hits stands over what it tells about: while it is open the title
    // screen shows the narrowed list and the status line its count.
    void theNarrowingsBoxOpensOverTheNarrowedList() {
        ReadingFixture f;
        FrameWindow& frame = f.start({f.log("A.LOG")});
        frame.runCommand(4010);
        QApplication::processEvents();
        QString message;
        QString status;
        bool titlesUpToDate = false;
        bool statusUpToDate = false;
        test::whenModal([&](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("FindXDlg"));
            auto* text = dialog->findChild<QComboBox*>(QStringLiteral("text"));
            text->lineEdit()->clear();
            test::commitText(text->lineEdit(), QStringLiteral("プリンタ"));
            // Armed inside the first handler and before ok is clicked, because the message box
            // opens during that click, while the dialog's handler is still running.
            test::whenModal([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (box == nullptr) return;
                message = box->text();
                status = toQString(statusText(f.doc(), 0));
                QWidget& titles = *f.window().titlePane().viewport();
                // Equal images mean the repaint had already reached the screen while the box was
                // open. The results are kept in variables and checked after both dialogs are gone.
                titlesUpToDate = onScreen(titles) == painted(titles);
                statusUpToDate = onScreen(frame.statusLine()) == painted(frame.statusLine());
                box->button(QMessageBox::Ok)->click();
            });
            dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        frame.runCommand(4004);
        // Takes the number in front of the phrase: a message starting 12ﾀｲﾄﾙで発見 gives 12. Text
        // that is not a number gives 0, which the next check refuses.
        const int listed = message.left(message.indexOf(QString::fromUtf8("ﾀｲﾄﾙで発見"))).toInt();
        QVERIFY2(listed > 1, qPrintable(message));
        QCOMPARE(f.doc().displayMode, kModeSearch);
        QVERIFY(titlesUpToDate);
        QVERIFY(statusUpToDate);
        // The cursor is on the first of the listed items; with 12 hits the text looked for is "
        // 1/   12".
        QVERIFY2(status.contains(QString::asprintf(" %5d/%5d", 1, listed)), qPrintable(status));
        QVERIFY(statusUpToDate);
    }

    void cancellingTheSelectionAsksFirst() {
        ReadingFixture f;
        FrameWindow& frame = f.start({f.log("A.LOG")});
        frame.runCommand(2008);
        const std::int32_t selected = f.doc().selectedCount;
        // Without a selection the comparisons below would prove nothing.
        QVERIFY(selected > 0);
        QString question;
        answerBox(QStringLiteral("いいえ"), &question);
        frame.runCommand(2010);
        QVERIFY2(question.contains(QStringLiteral("選択")), qPrintable(question));
        QCOMPARE(f.doc().selectedCount, selected);
        // answerBox covers a single box, so the second question needs an answer of its own.
        answerBox(QStringLiteral("はい"));
        frame.runCommand(2010);
        QCOMPARE(f.doc().selectedCount, 0);
    }

    void f1ClosesTheLogOnceTheQuestionIsAnsweredYes() {
        // The 1 becomes EndMode=1 in the profile; the other tests run with 0.
        ReadingFixture f(1);
        FrameWindow& frame = f.start({f.log("A.LOG")});
        QString question;
        answerBox(QStringLiteral("いいえ"), &question);
        f.key(Qt::Key_F1);
        // The box may open after key() has returned, so the test waits until the question has been
        // recorded.
        QTRY_VERIFY(!question.isEmpty());
        QCOMPARE(question, QStringLiteral("A.LOG ﾛｸﾞﾌｧｲﾙを終了してもいいですか"));
        QCOMPARE(frame.logWindows().size(), std::size_t{1});
        answerBox(QStringLiteral("はい"));
        f.key(Qt::Key_F1);
        QTRY_VERIFY(frame.logWindows().empty());
    }

    void aLargeLogLoadsUnderTheProgressDialogAndCanBeCancelled() {
        ReadingFixture f;
        const std::string big = f.path("BIG.LOG");
        // 64 << 20 is 67,108,864 bytes, enough for the load to be still under way when the timer
        // clicks.
        QVERIFY(bench::writeGeneratedLog(big, std::size_t{64} << 20));
        // Once the bar has moved, 取消; the dialog must be answering events for the click to
        // arrive while the log loads.
        QString firstPercent;
        auto* watch = new QTimer;
        watch->setInterval(5);
        // The lambda refers to f and firstPercent, which live until the end of the test. The timer
        // runs before start() because the log is loaded inside that call.
        QObject::connect(watch, &QTimer::timeout, [&f, &firstPercent, watch] {
            ProgressDialog* dialog = f.ui().progressDialog();
            // Passes over the ticks before the dialog exists and those while it still shows its
            // first value.
            if (dialog == nullptr || dialog->percentText() == QStringLiteral("  0%")) return;
            firstPercent = dialog->percentText();
            // Stopped before the click, so events handled during the click cannot bring a second
            // one.
            watch->stop();
            watch->deleteLater();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancel")),
                              Qt::LeftButton);
        });
        watch->start();
        FrameWindow& frame = f.start({big});
        QVERIFY2(!firstPercent.isEmpty(), "the progress dialog never moved");
        // Below 100% the cancel came in the middle of the load. Afterwards the dialog must be
        // gone, the frame usable again and no window left for the unfinished log.
        QVERIFY2(firstPercent != QStringLiteral("100%"), qPrintable(firstPercent));
        QVERIFY(f.ui().progressDialog() == nullptr);
        QVERIFY(frame.isEnabled());
        QVERIFY(frame.logWindows().empty());
    }
};

}  // namespace kelm

// Creates the QApplication that widgets need before the test object, then runs the private slots
// in the order they are declared.
QTEST_MAIN(kelm::ReadingTest)
#include "reading_test.moc"

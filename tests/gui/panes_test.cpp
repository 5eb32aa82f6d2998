/*
 * Tests the real title screen, content screen, parent title bar and status line over a log window
 * model whose host merely records requests. PaneFixture reads the log, makes the fonts from the
 * settings, attaches the panes to the model, lets the model lay itself out and moves the widgets
 * to match. The tests then send key, mouse, wheel and scroll bar input to the widgets and check
 * the view state, the recorded requests or grabbed pixels. After a change to the layout the model
 * needs relayout and the fixture needs place, in that order.
 */
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "gui/color_items.h"
#include "gui/content_pane.h"
#include "gui/pane_fonts.h"
#include "gui/parent_title_bar.h"
#include "gui/status_line_widget.h"
#include "gui/title_pane.h"
#include "unit/views/window_fixture.h"
#include "views/content_line.h"
#include "views/parent_title_line.h"
#include "views/status_line.h"
#include "views/virtual_keys.h"

namespace kelm {

namespace {

using test::LogRow;

// Message numbers start at 1 while the log is indexed from 0, so f.log[2] is message 3.
std::vector<LogRow> numberedRows(int count) {
    std::vector<LogRow> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({.msgNo = i});
    return rows;
}

// The alpha byte is set to 0xff, as QColor::rgb() has it, so that the comparison depends on red,
// green and blue alone.
QRgb pixel(QWidget& widget, int x, int y) {
    return widget.grab().toImage().pixel(x, y) | 0xff000000u;
}

// Whether any pixel of the rectangle has the colour.
bool anyPixel(QWidget& widget, const QRect& area, const QColor& colour) {
    // Grabbed once for the whole scan, since each grab renders the widget again. The match is
    // exact, so text with softened edges needs at least one pixel in the full colour.
    const QImage image = widget.grab().toImage();
    // QRect's bottom and right are still inside the rectangle, hence the <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((image.pixel(x, y) | 0xff000000u) == colour.rgb()) return true;
        }
    }
    return false;
}

}  // namespace

// The real panes over a log window model whose window is recorded: the screens are placed
// where the model lays them out, in the fonts of the settings.
class PaneFixture {
public:
    explicit PaneFixture(const std::vector<LogRow>& rows,
                         const std::function<void(Settings&)>& configure = {})
        : log(rows) {
        // Has to run before the fonts are made and the first layout is done, as both depend on the
        // settings.
        if (configure) configure(log.settings);
        if (log.doc.reader.open(log.doc.filePath) != 0) qFatal("log not opened");
        fonts = paneFonts(log.settings);
        context.fonts = viewFonts(fonts, log.settings);
        // The model is given the same 640 by 480 below, so its pixel positions can be used for the
        // widgets as they are.
        frame.resize(640, 480);
        title.setPaneFont(fonts.title);
        content.setPaneFont(fonts.content);
        parent.setBarFont(fonts.parent);
        title.attach(model);
        content.attach(model);
        parent.attach(model);
        frame.show();
        if (!QTest::qWaitForWindowExposed(&frame)) qFatal("no window");
        model.setClientSize(640, 480);
        model.relayout();
        place();
    }

    // Puts the widgets where the model's last layout put the panes.
    void place() {
        const PaneGeometry& panes = model.panes();
        auto rect = [](const PaneRect& r) { return QRect(r.left, r.top, r.width, r.height); };
        parent.setGeometry(rect(panes.parent));
        title.setGeometry(rect(panes.title));
        content.setGeometry(rect(panes.content));
        // The panes take over their new size only after their geometry is set; the events that
        // follow from it are then let through, so a test starts from settled widgets.
        title.syncSize();
        content.syncSize();
        QApplication::processEvents();
    }

    const PaneFont& titleFont() const { return context.fonts.title; }
    QColor colour(int item) const { return colorItem(log.settings, item); }
    // A reference into the document, so a test can change the view state through it as well as
    // read it.
    ViewState& view() { return log.doc.view; }

    // The order of the members matters. The context refers to the settings and the tables above
    // it, and the model to the document, the context, the host, the panes and the dialogs, so the
    // model is built last and destroyed first.
    test::BuiltLog log;
    PaneFontSet fonts;
    EnvironmentTables environment;
    SearchState search;
    test::FixedMouseTable mouseTable;
    MouseState mouse;
    TextSelection selection;
    test::ScriptedFindDialogs findDialogs;
    test::MemorySearchHistory searchHistory;
    test::ScriptedHeadingDialog headingDialog;
    ViewContext context{log.settings, environment, search, mouseTable, mouse, selection, {}};
    test::RecordingWindowHost windowHost;
    // Must stay ahead of the panes. They are destroyed before it and leave their parent in doing
    // so; otherwise the frame would try to delete children that are members and not on the heap.
    QWidget frame;
    TitlePane title{&frame};
    ContentPane content{&frame};
    ParentTitleBar parent{&frame};
    ViewDialogs dialogs{findDialogs, searchHistory, headingDialog};
    LogWindowModel model{log.doc, context, windowHost, title, content, dialogs};
};

class PanesTest : public QObject {
    Q_OBJECT
private slots:
    // The name FixedSys is matched whatever its case. The last row holds only where the IPAMincho
    // font is installed.
    void fixedSysAndMissingFacesFallBackToTheJapaneseFont() {
        const struct {
            const char* name;
            const char* family;
        } cases[] = {{"FixedSys", kFallbackFontFamily},
                     {"fixedsys", kFallbackFontFamily},
                     {"No Such Face 1995", kFallbackFontFamily},
                     {"", kFallbackFontFamily},
                     {"IPAMincho", "IPAMincho"}};
        for (const auto& c : cases) {
            QCOMPARE(paneFont(c.name, 12, 0).family(), QString::fromLatin1(c.family));
        }
        // The size comes out as 14 points although -14 went in, and style 3 sets bold and italic
        // together.
        const QFont boldItalic = paneFont("FixedSys", -14, 3);
        QCOMPARE(boldItalic.pointSize(), 14);
        QVERIFY(boldItalic.bold());
        QVERIFY(boldItalic.italic());
    }

    void lineSpacingAddsAHalfOrAFifthOfTheHeight() {
        const QFont font = paneFont("FixedSys", 12, 0);
        const int height = QFontMetrics(font).height();
        QCOMPARE(spacedLineHeight(font, 0), height);
        // The division drops the fraction: a height of 15 becomes 15 + 7 = 22 with setting 1 and
        // 15 + 3 = 18 with setting 2.
        QCOMPARE(spacedLineHeight(font, 1), height + height / 2);
        QCOMPARE(spacedLineHeight(font, 2), height + height / 5);
        // A double-byte character fills exactly two cells, so byte columns stay screen columns.
        QCOMPARE(QFontMetrics(font).horizontalAdvance(QString::fromUtf8("漢")),
                 2 * cellWidth(font));
        QCOMPARE(statusCellWidth(font, 1), cellWidth(font) - 1);
    }

    void keysThroughTheTitleScreenMoveTheBar() {
        PaneFixture f(numberedRows(5));
        const int row = f.titleFont().lineHeight;
        // Close to the right edge, clear of the short titles, so the sample hits the row's
        // background and not a letter.
        const int x = f.title.viewport()->width() - 2;
        QTest::keyClick(&f.title, Qt::Key_Down);
        QTest::keyClick(&f.title, Qt::Key_Down);
        QCOMPARE(f.view().current, &f.log[2]);
        QCOMPARE(f.view().previous, &f.log[1]);
        // Half a line below a row's top is its middle: with a line height of 16 the samples are at
        // 8 for row 0, which the bar is not on, and at 40 for row 2, which it is on.
        QCOMPARE(pixel(*f.title.viewport(), x, row / 2), f.colour(kColorTitleFocused).rgb());
        const TitleRow bar = f.model.title().rows(2, 2).front();
        QVERIFY(bar.bar);
        QCOMPARE(pixel(*f.title.viewport(), x, 2 * row + row / 2), f.colour(bar.colorItem).rgb());
        // Enter asks for the content screen; the recording window only notes it.
        f.windowHost.take();
        QTest::keyClick(&f.title, Qt::Key_Return);
        const auto requests = f.windowHost.take();
        // Enter may cause other requests too, so this one is searched for and the list is not
        // compared as a whole.
        QVERIFY(std::find(requests.begin(), requests.end(), "focus content") != requests.end());
        QCOMPARE(f.view().contentItem, &f.log[2]);
    }

    // On the cursor bar the lines take the bar's text colour, so that they show on it.
    void commentTreeLinesAreDrawnInTheirColour() {
        // Titles as the comment tree leaves them: the prefix glyphs before the title.
        PaneFixture f({{.msgNo = 1, .title = u8"001 親"},
                       {.msgNo = 2, .title = u8"┣002 子"},
                       {.msgNo = 3, .title = u8"┃┗003 孫"},
                       {.msgNo = 4, .title = u8"┗004 子"}});
        // Set directly because the rows already carry the prefix glyphs; no tree is built here.
        f.log.doc.displayMode = 1;
        QTest::keyClick(&f.title, Qt::Key_Down);
        QTest::keyClick(&f.title, Qt::Key_Down);
        f.title.repaintAll();
        const std::vector<TitleRow> rows = f.model.title().rows(0, 4);
        int strokes = 0;
        int onTheBar = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // The strokes are computed for the row's place on the screen: with a line height of
            // 16, row 2 starts at 32.
            const int yTop = static_cast<int>(r) * f.titleFont().lineHeight;
            const QColor colour = f.colour(rows[r].bar ? kColorTitleFocused : kColorTreeLine);
            for (const TreeStroke& s : treeStrokes(rows[r].treeCodes, f.titleFont(), 0, yTop)) {
                // A stroke may run in either direction, so its ends are put in order. Both corner
                // points belong to the rectangle, which leaves a vertical stroke one pixel wide
                // instead of empty.
                const QRect around = QRect(QPoint(s.x1, s.y1), QPoint(s.x2, s.y2)).normalized();
                QVERIFY(anyPixel(*f.title.viewport(), around, colour));
                ++strokes;
                if (rows[r].bar) ++onTheBar;
            }
        }
        // Without these counts the loop would also pass if there were no strokes at all. The bar
        // is on row 2, whose title begins with two tree glyphs.
        QVERIFY(strokes >= 3);
        QVERIFY(onTheBar >= 2);
    }

    void theContentScreenDrawsTextAndTheLineBreakMark() {
        PaneFixture f(
            std::vector<LogRow>{{.title = u8"題名", .text = u8"一行目\r\n二行目\r\n三行目"}});
        // Loads the row under the cursor directly, without a key press in the title screen.
        f.model.loadCurrentIntoContent();
        QVERIFY(f.view().contentLineCount >= 3);
        const PaneFont& font = f.context.fonts.content;
        const ContentRowContext rowContext{f.log.settings, f.environment, f.search, f.selection};
        // Worked out apart from the widget, to learn where the first line's break mark belongs
        // before looking for its colour there.
        const ContentRow first = contentRow(f.log.doc, rowContext, 0);
        QVERIFY(first.line.breakMark >= 0);
        const int markX = f.model.content().breakMarkX(first.line.breakMark);
        QVERIFY(anyPixel(*f.content.viewport(), QRect(markX, 0, font.charWidth, font.lineHeight),
                         f.colour(kColorBreakMark)));
        // The first line has three double-byte characters of two cells each, hence six cells.
        QVERIFY(anyPixel(*f.content.viewport(), QRect(0, 0, 6 * font.charWidth, font.lineHeight),
                         f.colour(kColorContentText)));
    }

    void scrollBarsAndTheWheelAreScrollRequests() {
        PaneFixture f(numberedRows(80));
        QScrollBar* bar = f.title.verticalScrollBar();
        QVERIFY(bar->isVisibleTo(&f.frame));
        const int rows = f.view().titleRows;
        QVERIFY(rows > 3);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // A page step moves the top by a full page, but the bar's own value is half of that: with
        // 20 rows the top is 20 and the value 10.
        QCOMPARE(f.view().titleTop, rows);
        QCOMPARE(bar->value(), rows / 2);
        // The cursor stays where it was.
        QCOMPARE(f.view().current, &f.log[0]);

        // 120 is one notch of an ordinary wheel and the minus sign turns it towards the user; one
        // notch must move the list three rows.
        QWheelEvent down(QPointF(5, 5), f.title.viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                         QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.title.viewport(), &down);
        QCOMPARE(f.view().titleTop, rows + 3);
    }

    void theScrollBarFollowsTheSettings() {
        PaneFixture f(numberedRows(80), [](Settings& s) { s.Vscroll = 0; });
        QVERIFY(!f.title.verticalScrollBar()->isVisibleTo(&f.frame));
        // Without a bar the client area is the whole pane.
        QCOMPARE(f.view().titleColumns, f.title.width() / f.titleFont().charWidth);
    }

    void aHeldBackClickArrivesWhenTheDoubleClickTimerFires() {
        PaneFixture f(numberedRows(8), [](Settings& s) { s.DClick = 1; });
        // Ties a plain left click in the title screen to a view key, so there is an action that
        // can be held back.
        f.mouseTable.actions[{kTitlePane, MouseEvent::LeftClick, 0}] = {MouseAction::Kind::ViewKey,
                                                                        100};
        // Two pixels below the top of row 3: with a line height of 16 that is 50.
        const QPoint onRow3(10, 3 * f.titleFont().lineHeight + 2);
        QTest::mousePress(f.title.viewport(), Qt::LeftButton, {}, onRow3);
        QTest::mouseRelease(f.title.viewport(), Qt::LeftButton, {}, onRow3);
        // While this timer runs a second press could still make a double click, so the cursor has
        // to stay on row 0.
        QVERIFY(f.title.timerActive(1));
        QCOMPARE(f.view().current, &f.log[0]);
        // Retrying runs the event loop, which is what lets the timer fire. It must then be off, or
        // the held click would come again.
        QTRY_COMPARE(f.view().current, &f.log[3]);
        QVERIFY(!f.title.timerActive(1));
    }

    void theParentTitleLineOpensTheHeadingList() {
        PaneFixture f({{.kind = kKindFirstHeading, .title = u8"見出し"}, {.msgNo = 1}},
                      [](Settings& s) { s.Oyatitle = 1; });
        // Switched on after the fixture's first layout, so the model is laid out again and the
        // widgets are moved; otherwise the bar would keep its old geometry.
        f.view().parentLineOn = 1;
        f.model.relayout();
        f.place();
        QVERIFY(f.parent.height() > 0);
        // Moves the cursor from the heading to the message below it.
        QTest::keyClick(&f.title, Qt::Key_Down);
        QCOMPARE(pixel(f.parent, f.parent.width() - 2, 1), f.colour(kColorParentLine).rgb());
        // Discards what was recorded so far, so that the comparison below sees the click's request
        // alone.
        f.windowHost.take();
        QTest::mouseClick(&f.parent, Qt::LeftButton, {}, QPoint(20, 2));
        QCOMPARE(f.windowHost.take(), std::vector<std::string>{"command 3016"});
    }

    void statusLineClicksGoToTheWindowThatTakesKeys() {
        PaneFixture f(numberedRows(5));
        // The status line asks for its window through a callback that captures this variable by
        // reference, so setting it to null later takes the window away from the same widget.
        LogWindowModel* active = &f.model;
        StatusLineWidget status(
            f.log.settings, [&] { return active; }, [] { return 0; }, nullptr);
        status.resize(640, status.sizeHint().height());
        const struct {
            int cell;
            Qt::MouseButton button;
            const char* request;
        } cases[] = {{2, Qt::LeftButton, "key 38"},
                     {4, Qt::LeftButton, "key 40"},
                     {5, Qt::RightButton, "key 34"},
                     {10, Qt::LeftButton, "key 13"},
                     {11, Qt::RightButton, "key 13"}};
        for (const auto& c : cases) {
            f.windowHost.take();
            // One pixel into the cell: cell 4 of width 8 is clicked at 33.
            const QPoint at(c.cell * status.charWidth() + 1, 2);
            QTest::mouseClick(&status, c.button, {}, at);
            QCOMPARE(f.windowHost.take(), std::vector<std::string>{c.request});
        }
        active = nullptr;
        // The same cell gave "key 40" above; without a window it must pass on nothing.
        QTest::mouseClick(&status, Qt::LeftButton, {}, QPoint(4 * status.charWidth() + 1, 2));
        QVERIFY(f.windowHost.take().empty());
    }

    void statusLineShowsTheCommandHelpOnce() {
        PaneFixture f(numberedRows(5));
        StatusLineWidget status(
            f.log.settings, [&] { return &f.model; }, [] { return 0; }, nullptr);
        status.resize(640, status.sizeHint().height());
        const QImage normal = status.grab().toImage();
        status.showCommandHelp(10);
        // Grabbing paints the widget, and the help lasts for one painting. This grab uses it up,
        // and the next one must look like the first picture again.
        const QImage help = status.grab().toImage();
        QVERIFY(help != normal);
        QCOMPARE(status.grab().toImage(), normal);
        // The arrow cells keep their own colours.
        QCOMPARE(normal.pixel(4 * status.charWidth() + 1, 1) | 0xff000000u,
                 f.colour(kColorDownMark).rgb());
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::PanesTest)
#include "panes_test.moc"

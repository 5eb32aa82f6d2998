/*
 * Drives the settings dialogs from the menu of a real frame and checks what OK and Cancel do to
 * the settings in memory, the text of the profile file and the widgets on the screen. Each test
 * starts a frame through the fixture, some with profile lines of their own, then triggers a menu
 * command with a lambda that operates the dialog by the object names of its controls. The lambda
 * has to be registered before the dialog opens, also for a dialog opened from another one. What it
 * sees is copied into locals and compared after the dialog has closed. Controls, list rows and
 * command numbers used here must match those of the dialogs.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "frame_fixture.h"
#include "gui/color_items.h"
#include "gui/frame_bars.h"
#include "gui/function_key_bar.h"
#include "gui/qt_text.h"
#include "gui/speed_bar.h"
#include "gui/status_line_widget.h"
#include "gui/title_pane.h"
#include "modal_answer.h"
#include "platform/posix_file_system.h"
#include "shell/built_in_bindings.h"
#include "shell/command_table.h"
#include "shell/key_slots.h"
#include "shell/settings_io.h"

namespace kelm {

using test::FrameFixture;

namespace {

// Searches the whole tree below the dialog by object name and type, so a control of the right name
// but another class counts as missing too.
template <typename T>
T* control(QWidget* dialog, const char* name) {
    T* widget = dialog->findChild<T*>(QString::fromLatin1(name));
    // Ends the whole test run, so callers may dereference the result without a check.
    if (widget == nullptr) qFatal("no control %s", name);
    return widget;
}

// Goes through key events rather than setText, so that validators and edit handlers of the field
// see the input as from a user. The old text is selected and deleted first, or the new characters
// would be added to it.
void retype(QWidget* dialog, const char* name, const QString& text) {
    auto* edit = control<QLineEdit>(dialog, name);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// A disabled button ignores click(), so the dialog must have enabled it by then.
void press(QWidget* dialog, const char* button) {
    control<QPushButton>(dialog, button)->click();
}

// The line end is part of the search, so "Line=9" is not found in "Line=90".
bool holds(const std::string& profile, const std::string& line) {
    return profile.find(line + "\r\n") != std::string::npos;
}

// What the screen shows of the widget, not a fresh painting of it.
QImage onScreen(QWidget& widget) {
    // The screen is grabbed by window, so the widget's corner is first mapped to window
    // coordinates. The window must have been shown, as windowHandle() is null before the native
    // window exists.
    QWidget& window = *widget.window();
    const QPoint at = widget.mapTo(&window, QPoint(0, 0));
    return window.windowHandle()
        ->screen()
        ->grabWindow(window.winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage();
}

// Compares exactly, without tolerance, and stops at the first match; an empty image gives false.
bool anyPixel(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

// One instance, made at the first call and kept until the program ends, so that a reference to it
// stays valid.
PosixFileSystem& files() {
    static PosixFileSystem files;
    return files;
}

// Runs a menu command whose dialog `answer` works through.
void runDialog(FrameWindow& frame, int command, std::function<void(QWidget*)> answer) {
    // Has to come before the trigger: that call returns only when the dialog has closed, and
    // callers check the results straight after it.
    test::whenModal(std::move(answer));
    frame.menus().action(command)->trigger();
}

}  // namespace

class SettingsDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Starts with EditMode off and Tagmode 1, so that one click on each control shows the
    // dependent fields changing both ways: EditMode enables the backup fields, Tagmode0 disables
    // the memory fields.
    void theEnvironmentDialogEnablesItsFieldsAndWritesWhatWasTyped() {
        FrameFixture f(0, "EditMode=0\r\nTagmode=1\r\n");
        FrameWindow& frame = f.start({});
        // Filled inside the dialog and checked afterwards, since a failing QVERIFY returns only
        // from the function it stands in, which would be the lambda.
        bool backupOff = false;
        bool backupOn = false;
        bool memoryOff = false;
        runDialog(frame, 5001, [&](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("KankyouSet"));
            backupOff = !control<QLineEdit>(dialog, "BakDir")->isEnabled() &&
                        !control<QLineEdit>(dialog, "SavSafix")->isEnabled();
            control<QCheckBox>(dialog, "EditMode")->click();
            backupOn = control<QLineEdit>(dialog, "BakDir")->isEnabled();
            control<QRadioButton>(dialog, "Tagmode0")->click();
            memoryOff = !control<QLineEdit>(dialog, "DatFile")->isEnabled() &&
                        !control<QLineEdit>(dialog, "ZebSafix")->isEnabled() &&
                        !control<QCheckBox>(dialog, "Tagmode2")->isEnabled();
            // Above the accepted range: 25 goes in, and 20 is expected both in the settings and in
            // the profile.
            retype(dialog, "RirekiNo", QStringLiteral("25"));
            retype(dialog, "KiriSafix", QStringLiteral("doc"));
            auto* quote = control<QLineEdit>(dialog, "Innyou");
            // The mark is a full-width character, which simulated key clicks cannot produce, so it
            // is committed as text. The field is cleared first because retype is not used here.
            quote->clear();
            test::commitText(quote, QStringLiteral("＞ "));
            press(dialog, "ok");
        });
        QVERIFY(backupOff);
        QVERIFY(backupOn);
        QVERIFY(memoryOff);
        QCOMPARE(f.settings().RirekiNo, std::int16_t{20});
        QCOMPARE(f.settings().EditMode, std::int16_t{1});
        QCOMPARE(f.settings().Tagmode, std::int16_t{0});
        const std::string profile = f.profileText();
        QVERIFY(holds(profile, "RirekiNo=20"));
        QVERIFY(holds(profile, "EditMode=1"));
        QVERIFY(holds(profile, "Tagmode=0"));
        QVERIFY(holds(profile, "KiriSafix=doc"));
        // The value is written in code page 932 between two @ signs, which enclose its trailing
        // blank.
        QVERIFY(holds(profile, "Innyou=@" + test::cp932(u8"＞ ") + "@"));
    }

    // Follows the path from the file chooser into the edit field and, on OK, into the settings and
    // the profile.
    void theEditorIsChosenInTheFileDialog() {
        FrameFixture f;
        // Only a file that exists is needed, so the fixture's log maker serves; its contents play
        // no part.
        const std::string editor = f.log("EDIT.EXE");
        FrameWindow& frame = f.start({});
        runDialog(frame, 5001, [&](QWidget* dialog) {
            // Registered before the button is pressed, because the chooser runs inside that click;
            // when press returns, the field already holds the path.
            test::whenModal([&](QWidget* modal) {
                auto* files = qobject_cast<QFileDialog*>(modal);
                QVERIFY(files != nullptr);
                QCOMPARE(files->windowTitle(), QStringLiteral("エディタプログラムの参照"));
                files->selectFile(toQString(editor));
                // accept() is protected in QFileDialog but public in QDialog; being virtual, the
                // call through the base still runs the chooser's own version.
                static_cast<QDialog*>(files)->accept();
            });
            press(dialog, "browse");
            QCOMPARE(control<QLineEdit>(dialog, "Editor")->text(), toQString(editor));
            press(dialog, "ok");
        });
        QCOMPARE(f.settings().Editor, editor);
        QVERIFY(holds(f.profileText(), "Editor=" + editor));
    }

    // Feeds cancelWritesNothing, which Qt Test pairs with this slot by the _data suffix. The row
    // name is the dialog's, the value its menu command.
    void cancelWritesNothing_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("KankyouSet") << 5001;
        QTest::newRow("SousaSet") << 5002;
        QTest::newRow("DispSet") << 5007;
        QTest::newRow("ColorSet") << 5006;
        QTest::newRow("SelectFont") << 5008;
        QTest::newRow("KeySet") << 5005;
    }
    void cancelWritesNothing() {
        QFETCH(int, command);
        FrameFixture f;
        FrameWindow& frame = f.start({});
        const std::string before = f.profileText();
        const Settings settings = f.settings();
        runDialog(frame, command, [](QWidget* dialog) {
            // Clicks every box and option so that the dialog differs from the settings it was
            // opened with; otherwise Cancel would have nothing to discard. Disabled controls
            // ignore the click.
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) box->click();
            for (QRadioButton* option : dialog->findChildren<QRadioButton*>()) option->click();
            press(dialog, "cancel");
        });
        // The profile must be the same byte for byte, and the settings in memory must be equal
        // field by field as their comparison defines it.
        QCOMPARE(f.profileText(), before);
        QVERIFY(f.settings() == settings);
    }

    void theOperationDialogResetsTheShiftAndSetsTheActiveLogsJumpMode() {
        FrameFixture f(0, "KeyShiftMode=1\r\nTitleMode=2\r\nFunctionKey=1\r\n");
        FrameWindow& frame = f.start({f.log("A.LOG")});
        // Shift pressed and released with no other key between. With KeyShiftMode=1 this leaves
        // the function-key bar in its shifted state, where the first button reads F1. The events
        // go to the window, as those of a real keyboard do, not to a chosen widget.
        QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        QApplication::sendEvent(frame.windowHandle(), &shift);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
        QApplication::sendEvent(frame.windowHandle(), &release);
        QTRY_COMPARE(frame.bars().functionKeyBar().button(0)->text(), QString("F1"));
        runDialog(frame, 5002, [](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("SousaSet"));
            // The box works inversely to the number: the profile's TitleMode=2 shows it unticked,
            // and ticking it writes TitleMode=0.
            QVERIFY(!control<QCheckBox>(dialog, "delimiters")->isChecked());
            control<QCheckBox>(dialog, "delimiters")->click();
            control<QRadioButton>(dialog, "JumpMode2")->click();
            control<QRadioButton>(dialog, "afterOrganize3")->click();
            retype(dialog, "TABNo", QStringLiteral("4"));
            press(dialog, "ok");
        });
        // The choice reaches the log that is already open as well as the profile, and the menu
        // item of command 4015 gets its check mark.
        QCOMPARE(frame.activeLogWindow()->document().view.jumpMode, std::int16_t{2});
        // No key was pressed since the Shift, so the unshifted label can only come from the
        // dialog's OK.
        QCOMPARE(frame.bars().functionKeyBar().button(0)->text(), QString::fromUtf8("終了"));
        QCOMPARE(f.settings().TABNo, std::int16_t{4});
        const std::string profile = f.profileText();
        QVERIFY(holds(profile, "JumpMode=2"));
        QVERIFY(holds(profile, "TitleMode=0"));
        // Option 3 is stored as 30, not as its own number.
        QVERIFY(holds(profile, "LogEndMode=30"));
        QVERIFY(holds(profile, "TABNo=4"));
        QVERIFY(frame.menus().action(4015)->isChecked());
    }

    void theDisplayDialogGivesTheSpaceOfTheStatusLineAndTheSpeedBarToTheLogWindows() {
        FrameFixture f(0, "Status=1\r\nSpeadIcon=1\r\nDisplay=2\r\n");
        FrameWindow& frame = f.start({});
        QVERIFY(frame.statusLine().isVisible());
        QVERIFY(frame.bars().speedBar().isVisible());
        // Measured while both bars are still visible: the log area must grow by exactly their two
        // heights once they are hidden.
        const int freed = frame.mdiArea().height() + frame.statusLine().height() +
                          frame.bars().speedBar().height();
        bool linesOnly = false;
        runDialog(frame, 5007, [&](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("DispSet"));
            control<QRadioButton>(dialog, "layout0")->click();
            // Layout 0 takes its size from the line count alone, so the column field is disabled.
            linesOnly = control<QLineEdit>(dialog, "Line")->isEnabled() &&
                        !control<QLineEdit>(dialog, "Keta")->isEnabled();
            retype(dialog, "Line", QStringLiteral("9"));
            control<QCheckBox>(dialog, "Status")->click();
            control<QRadioButton>(dialog, "speedBar0")->click();
            press(dialog, "ok");
        });
        QVERIFY(linesOnly);
        QVERIFY(!frame.statusLine().isVisible());
        // Waits, because Qt redoes the layout only when events are processed.
        QTRY_COMPARE(frame.mdiArea().height(), freed);
        QCOMPARE(f.settings().Line, std::int16_t{9});
        const std::string profile = f.profileText();
        QVERIFY(holds(profile, "Status=0"));
        QVERIFY(holds(profile, "Display=0"));
        QVERIFY(holds(profile, "Line=9"));
        QVERIFY(holds(profile, "SpeadIcon=0"));
    }

    // The title screen has the focus, so it is drawn on item 1.
    void aChosenColourRepaintsTheScreensAndKeepsTheCustomColours() {
        FrameFixture f;
        FrameWindow& frame = f.start({f.log("A.LOG")});
        QWidget& titles = *frame.activeLogWindow()->titlePane().viewport();
        const QColor chosen(0x12, 0x34, 0x56);
        // The colour must be absent beforehand, or finding it later would prove nothing.
        QVERIFY(!anyPixel(onScreen(titles), chosen));
        QColor sample;
        runDialog(frame, 5006, [&](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("ColorSet"));
            auto* items = control<QListWidget>(dialog, "items");
            QCOMPARE(items->count(), 24);
            items->setCurrentRow(1);
            test::whenModal([&](QWidget* modal) {
                auto* chooser = qobject_cast<QColorDialog*>(modal);
                QVERIFY(chooser != nullptr);
                // The saved custom colours must be loaded before the chooser opens. They live in
                // static storage of QColorDialog, so they are read and set without the instance.
                QCOMPARE(QColorDialog::customColor(0), QColor(0xe0, 0xff, 0xaa));
                QColorDialog::setCustomColor(5, QColor(0x01, 0x02, 0x03));
                chooser->setCurrentColor(chosen);
                static_cast<QDialog*>(chooser)->accept();
            });
            press(dialog, "choose");
            QWidget* box = control<QWidget>(dialog, "sample");
            // Read before OK is pressed: the sample follows the chooser at once, ahead of the
            // settings.
            sample = box->grab().toImage().pixelColor(1, 1);
            press(dialog, "ok");
        });
        QCOMPARE(sample, chosen);
        QCOMPARE(toQColor(f.settings().Color[1]), chosen);
        QTRY_VERIFY(anyPixel(onScreen(titles), chosen));
        const std::string profile = f.profileText();
        // Colours are written as hexadecimal red, green, blue in item order, so row 1 with 0x12,
        // 0x34, 0x56 becomes the second entry, 123456. Custom colour 5 likewise becomes the sixth
        // entry of Color2, 010203.
        QVERIFY(profile.find("Color=e0ffaa,123456,ddffff,") != std::string::npos);
        QVERIFY(profile.find("Color2=e0ffaa,ffff99,ddffff,ffffff,ffffff,010203,") !=
                std::string::npos);
    }

    void aChosenFontChangesTheCellsAndTheRowsOfTheScreens() {
        FrameFixture f(0, "Linesize=0\r\n");
        FrameWindow& frame = f.start({f.log("A.LOG")});
        LogWindowWidget& window = *frame.activeLogWindow();
        // Cell width and row count are taken before the change, as the same window is updated in
        // place and read again afterwards.
        const int cell = window.model().context().fonts.title.charWidth;
        const std::int16_t rows = window.document().view.titleRows;
        QString chooserTitle;
        runDialog(frame, 5008, [&](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("SelectFont"));
            test::whenModal([&](QWidget* chooser) {
                chooserTitle = chooser->windowTitle();
                QCOMPARE(chooser->objectName(), QStringLiteral("Font2Dlg"));
                auto* faces = control<QListWidget>(chooser, "faces");
                // The stand-in for FixedSys, chosen now by name.
                QCOMPARE(faces->currentItem()->text(), QString::fromLatin1(kFallbackFontFamily));
                // A proportional face must not be offered, since the screens are laid out in cells
                // of one width.
                QVERIFY(
                    faces->findItems(QStringLiteral("DejaVu Sans"), Qt::MatchExactly).isEmpty());
                faces->setCurrentItem(
                    faces->findItems(QString::fromLatin1(kFallbackFontFamily), Qt::MatchExactly)
                        .front());
                control<QListWidget>(chooser, "styles")->setCurrentRow(1);
                auto* sizes = control<QListWidget>(chooser, "sizes");
                sizes->setCurrentItem(
                    sizes->findItems(QStringLiteral("24"), Qt::MatchExactly).front());
                press(chooser, "ok");
            });
            press(dialog, "titleFont");
            control<QRadioButton>(dialog, "Linesize1")->click();
            press(dialog, "ok");
        });
        QCOMPARE(chooserTitle, QString::fromUtf8("タイトル画面のフォントの設定"));
        QCOMPARE(f.settings().FontSize, std::int16_t{24});
        // A larger font gives wider cells, and fewer rows fit in the title screen.
        QVERIFY(window.model().context().fonts.title.charWidth > cell);
        QVERIFY(window.document().view.titleRows < rows);
        const std::string profile = f.profileText();
        QVERIFY(holds(profile, std::string("FontName=") + kFallbackFontFamily));
        // The size is written as a negative number in unsigned 16 bits: 65536 - 24 = 65512, while
        // the settings in memory hold 24.
        QVERIFY(holds(profile, "FontSize=65512"));
        QVERIFY(holds(profile, "Bold=1"));
        QVERIFY(holds(profile, "Linesize=1"));
    }

    void theVersionBoxShowsTheProgramAndItsVersion() {
        FrameFixture f;
        FrameWindow& frame = f.start({});
        QString name;
        QString version;
        bool icon = false;
        runDialog(frame, 7003, [&](QWidget* box) {
            QCOMPARE(box->objectName(), QStringLiteral("IDABOUT"));
            // The texts are copied while the box is open, as its labels need not outlive it.
            name = control<QLabel>(box, "name")->text();
            version = control<QLabel>(box, "version")->text();
            icon = !control<QLabel>(box, "icon")->pixmap().isNull();
            press(box, "ok");
        });
        QCOMPARE(name, QStringLiteral("KELM for Windows"));
        QCOMPARE(version, QStringLiteral("ﾊﾞｰｼﾞｮﾝ 1.62"));
        QVERIFY(icon);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // J and F1 are bound to ↓ in the title screen and F1 to ↓ with Ctrl in the content screen; the
    // dialog opens next time on the content screen it was closed on.
    void aKeyBoundInTheBindingDialogActsAndIsWritten() {
        FrameFixture f(0, "FunctionKey=1\r\n");
        FrameWindow& frame = f.start({f.log("A.LOG")});
        // The slot number serves as the row in the dialog's list and as the index into the Key
        // arrays.
        const std::size_t rowJ = static_cast<std::size_t>(keySlotOf('J'));
        QString shownJ;
        runDialog(frame, 5005, [&](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("KeySet"));
            auto* rows = control<QListWidget>(dialog, "rows");
            auto* commands = control<QListWidget>(dialog, "commands");
            QCOMPARE(rows->count(), 86);
            QCOMPARE(commands->count(), 115);
            rows->setCurrentRow(static_cast<int>(rowJ));
            commands->setCurrentRow(78);  // フォーカス移動: mouse rows only
            press(dialog, "change");
            // Command 71 is applied to the same row right after 78, and shownJ is read only then,
            // so 71 must be what the row ends up with.
            commands->setCurrentRow(71);
            press(dialog, "change");
            shownJ = rows->item(static_cast<int>(rowJ))->text();
            // Row 0 is F1. The command list still stands on 71, so pressing the button again binds
            // that command to it.
            rows->setCurrentRow(0);
            press(dialog, "change");
            control<QRadioButton>(dialog, "contentScreen")->click();
            control<QCheckBox>(dialog, "ctrl")->click();
            // The row is chosen again after the switch of screen and modifier; the same press now
            // fills CKey2[0] instead of Key[0].
            rows->setCurrentRow(0);
            press(dialog, "change");
            control<QCheckBox>(dialog, "DClick")->click();
            press(dialog, "ok");
        });
        QCOMPARE(shownJ, QStringLiteral("J:") + toQString(commandName(71)));
        QCOMPARE(frame.bars().functionKeyBar().button(0)->text(), toQString(commandLabel(71)));
        QCOMPARE(f.settings().Key[rowJ], std::uint8_t{71});
        QCOMPARE(f.settings().CKey2[0], std::uint8_t{71});
        QCOMPARE(f.settings().DClick, std::int16_t{1});
        Settings reread;
        // The built-in bindings go in first and the profile is read over them; the other way round
        // they would overwrite what was read.
        setBuiltInBindings(reread);
        readSettings(SettingsProfile(files(), f.directory() + "/dazedur.ini"), reread);
        QCOMPARE(reread.Key[rowJ], std::uint8_t{71});
        QCOMPARE(reread.CKey2[0], std::uint8_t{71});
        QCOMPARE(reread.DClick, std::int16_t{1});

        LogDocument& doc = frame.activeLogWindow()->document();
        const TitleNode* first = doc.view.current;
        // Sent to the window, so that the key takes the frame's own way to the focused title
        // screen. Command 71 moves down one item, hence the sequence number one higher.
        QTest::keyClick(frame.windowHandle(), Qt::Key_J);
        QApplication::processEvents();
        QCOMPARE(doc.view.current->seqNo, first->seqNo + 1);

        // Both start with the value that would fail, so a lambda that never ran could not pass the
        // test.
        bool onContent = false;
        bool ctrlKept = true;
        runDialog(frame, 5005, [&](QWidget* dialog) {
            onContent = control<QRadioButton>(dialog, "contentScreen")->isChecked();
            ctrlKept = control<QCheckBox>(dialog, "ctrl")->isChecked();
            press(dialog, "cancel");
        });
        QVERIFY(onContent);
        QVERIFY(!ctrlKept);  // it opens in state none
    }

    // The icons are written on the icon dialog's OK; the bar changes only with the display
    // dialog's next OK.
    void theIconDialogWritesTheSlotsAndTheBarFollowsTheDisplayDialog() {
        FrameFixture f(0, "SpeadIcon=1\r\n");
        FrameWindow& frame = f.start({});
        const std::size_t buttons = frame.bars().speedBar().buttons().size();
        QString slotText;
        runDialog(frame, 5007, [&](QWidget* dialog) {
            test::whenModal([&](QWidget* icons) {
                QCOMPARE(icons->objectName(), QStringLiteral("IconSet"));
                auto* slotList = control<QListWidget>(icons, "slots");
                QCOMPARE(slotList->count(), 26);
                QCOMPARE(control<QListWidget>(icons, "icons")->count(), 27);
                // Slot 2 is emptied and slot 0 gets icon 5. An empty slot is stored as 0, so the
                // list in the profile begins 5,2,0,4.
                slotList->setCurrentRow(2);
                press(icons, "remove");
                slotList->setCurrentRow(0);
                control<QListWidget>(icons, "icons")->setCurrentRow(5);
                press(icons, "change");
                slotText = slotList->item(0)->text();
                press(icons, "ok");
            });
            press(dialog, "iconSet");
            // Cancel discards only the display dialog's own changes; the icons were already
            // written by the inner OK.
            press(dialog, "cancel");
        });
        QCOMPARE(slotText, QStringLiteral(" 1: 切り出し"));
        QCOMPARE(f.settings().Icon[0], std::int16_t{5});
        QCOMPARE(f.settings().Icon[2], std::int16_t{0});
        QVERIFY(f.profileText().find("Icon=5,2,0,4,") != std::string::npos);
        // The bar still has its old count and icon 1 in front, although the settings have changed.
        QCOMPARE(frame.bars().speedBar().buttons().size(), buttons);
        QCOMPARE(frame.bars().speedBar().buttons().front()->icon(), 1);

        // OK without any change is enough to rebuild the bar from the stored slots: the emptied
        // slot costs one button, and icon 5 comes first.
        runDialog(frame, 5007, [](QWidget* dialog) { press(dialog, "ok"); });
        QCOMPARE(frame.bars().speedBar().buttons().size(), buttons - 1);
        QCOMPARE(frame.bars().speedBar().buttons().front()->icon(), 5);
    }
};

}  // namespace kelm

// Creates the application object and runs the test slots. The moc output is included below because
// a Q_OBJECT class defined in a source file needs its generated code in the same translation unit.
QTEST_MAIN(kelm::SettingsDialogsTest)
#include "settings_dialogs_test.moc"

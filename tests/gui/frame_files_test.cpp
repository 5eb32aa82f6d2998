/*
 * Runs the frame's file commands through their dialogs: opening logs, organizing them in a batch,
 * making and converting environment files, and registering scripts. runDialog() lays down an
 * answer, a function that works the dialog's controls by object name, and then runs the command;
 * the test afterwards checks open windows, settings, profile text and reported messages. Several
 * tests repeat over the dialog styles of FileDlgMode: 0 standard, 1 the system's dialog, 2 text
 * mode. Where logs are chosen, one fixture usually owns the files and a second one runs the frame,
 * with a profile pointing at the first one's directory. An answer must end by closing its dialog,
 * or the command does not come back.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <ctime>
#include <fstream>

#include "frame_fixture.h"
#include "gui/help_window.h"
#include "gui/qt_text.h"
#include "modal_answer.h"
#include "text/encoding.h"
#include "text/native_names.h"

namespace kelm {

using test::FrameFixture;

namespace {

// Finds a control by type and object name. A missing one aborts the run, so callers can use the
// result unchecked.
template <typename T>
T* control(QWidget* dialog, const char* name) {
    T* widget = dialog->findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) qFatal("no control %s in %s", name, qPrintable(dialog->objectName()));
    return widget;
}

// click() emits its signals before it returns, so the button's effect can be checked on the next
// line. On a disabled button it does nothing.
void press(QWidget* dialog, const char* button) {
    control<QPushButton>(dialog, button)->click();
}

// The name field takes three forms: a line edit called "name", an editable combo box of that name,
// whose inner line edit is used, or the field of Qt's own file dialog.
void typeName(QWidget* dialog, const QString& text) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("name"));
    if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("name")))
        edit = combo->lineEdit();
    if (edit == nullptr) {
        // The system's dialog would offer its completions over an existing name.
        control<QLineEdit>(dialog, "fileNameEdit")->setText(text);
        return;
    }
    // Clears what the dialog proposed, since the keys would otherwise be added to it. Real key
    // events make the field behave as it does for a person typing.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// A click on the row of the list that shows text.
void clickRow(QWidget* dialog, const char* list, const QString& text) {
    // Matches any part of the row, so "日記" finds 日記.log; with several matches the first one is
    // clicked.
    auto* widget = control<QListWidget>(dialog, list);
    const QList<QListWidgetItem*> found = widget->findItems(text, Qt::MatchContains);
    if (found.isEmpty()) qFatal("no row %s", qPrintable(text));
    // visualItemRect() gives viewport coordinates, and a row scrolled out of sight would lie
    // outside the viewport, where the click would miss it.
    widget->scrollToItem(found.front());
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                      widget->visualItemRect(found.front()).center());
}

// The answer has to be in place first, because runCommand() does not return while the modal dialog
// is open. That is also why answers may capture the test's locals by reference.
void runDialog(FrameWindow& frame, int command, std::function<void(QWidget*)> answer) {
    test::whenModal(std::move(answer));
    frame.runCommand(command);
}

// Sets access and modification time alike, in whole seconds.
void setTime(const std::string& nativePath, std::time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    if (::utimensat(AT_FDCWD, nativePath.c_str(), times, 0) != 0) qFatal("no time for the log");
}

// The line end is part of the search, so "LogOutMode=1" is not found in "LogOutMode=10". The start
// is not tied to a line, so callers pass the whole key.
bool holds(const std::string& profile, const std::string& line) {
    return profile.find(line + "\r\n") != std::string::npos;
}

// Paths in window order. Documents keep them in CP932, so they are converted before being compared
// with the fixture's native paths.
std::vector<std::string> openedPaths(FrameWindow& frame) {
    std::vector<std::string> paths;
    for (LogWindowWidget* window : frame.logWindows())
        paths.push_back(nativeFromCp932(window->document().filePath));
    return paths;
}

// Two logs with something in them, the one with the CP932 name newer, and an empty one.
struct Logs {
    explicit Logs(FrameFixture& f)
        : plain(f.log("a.log")), diary(f.nativeLog(test::cp932(u8"日記.log"))) {
        // The temporary stream creates the file and closes it at once, leaving it at zero bytes.
        std::ofstream(f.directory() + "/empty.log");
        // Fixed times 100 seconds apart, so that sorting by date does not depend on how fast the
        // files were written.
        setTime(plain, 1000000000);
        setTime(diary, 1000000100);
    }
    std::string plain;
    std::string diary;
};

// Both directory settings name the same place, with a closing slash, so that the profile fits
// whichever style is tested.
std::string styleLines(int style, const FrameFixture& f) {
    return "FileDlgMode=" + std::to_string(style) + "\r\nLogDir=" + f.directory() +
           "/\r\nLogXDir=" + f.directory() + "/\r\n";
}

// Binary, so the bytes land unchanged; the temporary stream is flushed and closed at the end of
// the statement, before anything reads the file.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Expects bare line feeds: "a\nb" becomes "a\r\nb", while a text that already has CR LF would get
// a second CR.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Two of these lines show up again in the tests: the H line's name in the window caption, and the
// N line's pattern in the profile's Scfile entry.
const std::string kPcvanScript =
    "V1.30\r\nH PC-VAN\r\nN *.PCV\r\nT 1,0,0\r\nC ABC{*}\r\nS T:$1}\r\n";

// OK of the program's dialogs and of the system's.
void confirm(QWidget* box) {
    // QFileDialog declares accept() protected, so it is called through the QDialog base, where it
    // is public; being virtual, the file dialog's own version still runs.
    if (qobject_cast<QFileDialog*>(box) != nullptr)
        static_cast<QDialog*>(box)->accept();
    else
        press(box, "ok");
}

}  // namespace

// No state passes from one test to the next through the fixtures: each test builds its own.
class FrameFilesTest : public QObject {
    Q_OBJECT
private slots:
    // The program's own styles: the logs chosen open in the sort order, whatever the clicks.
    void theOwnStylesOpenTheChosenLogsInTheSortOrder_data() {
        // The expected order follows from Logs: a.log has time 1000000000 and 日記.log 1000000100,
        // so oldest first (sort0) puts a.log in front and newest first (sort1) the diary. By name,
        // "a" comes before "日", so ascending (sort2) starts with a.log and descending (sort3) with
        // the diary.
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<bool>("diaryFirst");
        QTest::newRow("standard, oldest first") << 0 << "IDFILEOPEN"
                                                << "sort0" << false;
        QTest::newRow("standard, names descending") << 0 << "IDFILEOPEN"
                                                    << "sort3" << true;
        QTest::newRow("text mode, newest first") << 2 << "IDFILEOPENX"
                                                 << "sort1" << true;
        QTest::newRow("text mode, names ascending") << 2 << "IDFILEOPENX"
                                                    << "sort2" << false;
    }
    void theOwnStylesOpenTheChosenLogsInTheSortOrder() {
        QFETCH(int, style);
        QFETCH(QString, dialog);
        QFETCH(QString, sort);
        QFETCH(bool, diaryFirst);
        FrameFixture f;
        Logs logs(f);
        FrameFixture g(0, styleLines(style, f));
        // The second fixture's profile points at the first one's logs.
        FrameWindow& frame = g.start({});
        // Messages from the start itself are counted here, so that the check below sees just those
        // the dialog adds.
        const std::size_t startErrors = g.ui().errors().size();
        QString shown;
        QString name;
        runDialog(frame, 1001, [&](QWidget* box) {
            name = box->objectName();
            control<QRadioButton>(box, qPrintable(sort))->click();
            // The diary is clicked first in every row, so the rows that expect a.log first show
            // that the order of clicks does not count. The second click carries no modifier and
            // must leave the first row chosen.
            clickRow(box, "files", QStringLiteral("日記"));
            // Text mode pads the name to eight characters before the extension: "a" and seven
            // spaces.
            clickRow(box, "files",
                     style == 0 ? QStringLiteral("a.log") : QStringLiteral(" a       .log"));
            shown = control<QLabel>(box, "path")->text();
            press(box, "ok");
        });
        QCOMPARE(name, dialog);
        QCOMPARE(shown, QString::fromStdString(f.directory() + "/"));
        const std::vector<std::string> expected =
            diaryFirst ? std::vector{logs.diary, logs.plain} : std::vector{logs.plain, logs.diary};
        QCOMPARE(openedPaths(frame), expected);
        QCOMPARE(g.ui().errors().size(), startErrors);
        // The profile is read after closing, by which time the sort mode must have been written;
        // "sort3" is expected as SortMode=3.
        frame.close();
        QVERIFY(holds(g.profileText(), "SortMode=" + sort.right(1).toStdString()));
    }

    // Two names typed with nothing selected open both; a pattern lists instead of closing; a
    // name not there is reported and the dialog stays.
    void typedNamesOpenAndPatternsList() {
        FrameFixture f;
        Logs logs(f);
        // The one file that matches *.txt, hence the count of 1 after the pattern.
        f.log("c.txt");
        FrameFixture g(0, styleLines(0, f));
        FrameWindow& frame = g.start({});
        const std::size_t startErrors = g.ui().errors().size();
        // Starts at a value no list can have, so an answer that never ran cannot pass.
        int listedAfterPattern = -1;
        bool stayed = false;
        runDialog(frame, 1001, [&](QWidget* box) {
            typeName(box, QStringLiteral("*.txt"));
            press(box, "ok");
            listedAfterPattern = control<QListWidget>(box, "files")->count();
            typeName(box, QStringLiteral("missing.log"));
            press(box, "ok");
            stayed = box->isVisible();
            // A semicolon separates the names. The dialog still works after the refused name, and
            // this time OK closes it.
            typeName(box, QStringLiteral("a.log;empty.log"));
            press(box, "ok");
        });
        QCOMPARE(listedAfterPattern, 1);
        QVERIFY(stayed);
        QCOMPARE(g.ui().errors().size(), startErrors + 1);
        QCOMPARE(g.ui().errors().back(), std::string("missing.log ﾌｧｲﾙが見つかりません"));
        // The empty log gives no window, and no message either: the one new error belongs to
        // missing.log.
        QCOMPARE(openedPaths(frame), std::vector<std::string>{logs.plain});
        // The typed pattern is kept as a setting.
        QCOMPARE(g.settings().LogSafix2, std::string("*.txt"));
    }

    void theSystemDialogOpensTheLogsItReturns() {
        FrameFixture f;
        Logs logs(f);
        FrameFixture g(0, styleLines(1, f));
        FrameWindow& frame = g.start({});
        bool readOnlyOffered = false;
        QString name;
        runDialog(frame, 1001, [&](QWidget* box) {
            name = box->objectName();
            auto* readOnly = box->findChild<QCheckBox*>(QStringLiteral("readOnly"));
            // Looked up without control(), so that a missing box fails the check below instead of
            // aborting the run.
            readOnlyOffered = readOnly != nullptr;
            if (readOnly != nullptr) readOnly->setChecked(true);
            // Several names in quotes, parted by a space, are the form Qt's file dialog takes for
            // more than one file.
            typeName(box, QStringLiteral("\"a.log\" \"empty.log\""));
            static_cast<QDialog*>(box)->accept();
        });
        QCOMPARE(name, QStringLiteral("FileOpen3Dlg"));
        QVERIFY(readOnlyOffered);
        QCOMPARE(openedPaths(frame), std::vector<std::string>{logs.plain});
        QCOMPARE(frame.logWindows().front()->document().readOnly, std::int16_t{1});
        // The box both marks the opened document read-only and is kept as Writemode 1; the
        // one-document choice in a later test is kept as 2.
        QCOMPARE(g.settings().Writemode, std::int16_t{1});
    }

    void theBatchDialogKeepsItsOrganizeKind_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("standard") << 0 << "LogoutSet";
        QTest::newRow("text mode") << 2 << "LogoutSet2";
        QTest::newRow("system") << 1 << "FileOpen4Dlg";
    }
    void theBatchDialogKeepsItsOrganizeKind() {
        QFETCH(int, style);
        QFETCH(QString, dialog);
        FrameFixture f;
        Logs logs(f);
        FrameFixture g(0, styleLines(style, f));
        FrameWindow& frame = g.start({});
        QString name;
        QString title;
        runDialog(frame, 1002, [&](QWidget* box) {
            name = box->objectName();
            title = box->windowTitle();
            control<QRadioButton>(box, "organize1")->click();
            // A choice made before cancelling must be dropped, so LogOutMode is still 0
            // afterwards. The second run makes the same choice, confirms it, and expects 1.
            static_cast<QDialog*>(box)->reject();
        });
        QCOMPARE(name, dialog);
        QCOMPARE(title, QStringLiteral("ログファイルの一括整理"));
        QCOMPARE(g.settings().LogOutMode, std::int16_t{0});
        runDialog(frame, 1002, [&](QWidget* box) {
            control<QRadioButton>(box, "organize1")->click();
            typeName(box, QStringLiteral("a.log"));
            if (style == 1)
                static_cast<QDialog*>(box)->accept();
            else
                press(box, "ok");
        });
        QCOMPARE(g.settings().LogOutMode, std::int16_t{1});
        frame.close();
        QVERIFY(holds(g.profileText(), "LogOutMode=1"));
    }

    // A file made from the master template, an old one converted, a name refused, and the
    // one named on OK taken into force and into the profile.
    void environmentFilesAreMadeConvertedAndRegistered_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("standard") << 0 << "CFGSet";
        QTest::newRow("text mode") << 2 << "CFGSetX";
        QTest::newRow("system") << 1 << "CFGSet2";
    }
    void environmentFilesAreMadeConvertedAndRegistered() {
        QFETCH(int, style);
        QFETCH(QString, dialog);
        FrameFixture f(0, "FileDlgMode=" + std::to_string(style) + "\r\n");
        const std::string old = f.directory() + "/old.cfg";
        // An older environment file with CR LF line ends, as input for the conversion.
        writeFile(old, withCrLf(test::fixtureText("shell/env/v141.cfg")));
        // The dialogs start where the present file is.
        f.settings().CFGfile = f.directory() + "/none.cfg";
        // Lets "create" find the master template in the resource directory; it has to be set
        // before the dialog runs.
        f.program().programFiles = KELM_RESOURCE_DIR "/";
        FrameWindow& frame = f.start({});
        const std::size_t startErrors = f.ui().errors().size();
        QString name;
        // The refused name is not tried with the system's dialog, so for style 1 this is true from
        // the outset.
        bool stayed = style == 1;
        runDialog(frame, 5003, [&](QWidget* box) {
            name = box->objectName();
            typeName(box, QStringLiteral("new.cfg"));
            press(box, "create");
            typeName(box, QStringLiteral("old.cfg"));
            press(box, "convert");
            if (style != 1) {
                // Eleven characters before the dot are refused, and the dialog must stay open for
                // the next name.
                typeName(box, QStringLiteral("toolongname.cfg"));
                press(box, "ok");
                stayed = box->isVisible();
            }
            typeName(box, QStringLiteral("new.cfg"));
            confirm(box);
        });
        QCOMPARE(name, dialog);
        QVERIFY(stayed);
        const std::string made = f.directory() + "/new.cfg";
        QVERIFY(f.read("new.cfg").starts_with(";1.60"));
        // The conversion puts the new form under the old name and leaves an old.ORG beside it.
        QVERIFY(!f.read("old.ORG").empty());
        QVERIFY(f.read("old.cfg").starts_with(";1.60"));
        const std::vector<std::string> errors = f.ui().errors();
        // Leaves out the messages of the start. Success is reported through the same channel as
        // errors, so the list is compared whole and in order.
        const std::vector<std::string> messages(errors.begin() + static_cast<long>(startErrors),
                                                errors.end());
        std::vector<std::string> expected = {made + " 環境ファイルを作成しました",
                                             old + " 環境ファイルのコンバートに成功しました"};
        if (style != 1) expected.push_back("toolongname.cfg ﾌｧｲﾙ名に誤りがあります");
        QCOMPARE(messages, expected);
        QCOMPARE(f.settings().CFGfile, made);
        QVERIFY(holds(f.profileText(), "CFGfile=" + made));
    }

    // Two scripts added, the second on top; the first chosen; then the top one deleted and
    // 無効 chosen: the profile's entries and the caption follow.
    void scriptsAreRegisteredAndChosen_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("standard") << 0 << "LOGSet";
        QTest::newRow("text mode") << 2 << "LOGSetX";
        QTest::newRow("system") << 1 << "LOGSet2";
    }
    void scriptsAreRegisteredAndChosen() {
        QFETCH(int, style);
        QFETCH(QString, dialog);
        FrameFixture f(0, "FileDlgMode=" + std::to_string(style) + "\r\n");
        const std::string pcvan = f.directory() + "/pcvan.scp";
        const std::string other = f.directory() + "/other.scp";
        writeFile(pcvan, kPcvanScript);
        writeFile(other, "H Other\r\n");
        FrameWindow& frame = f.start({});
        // The choice lists the directory of the entry it changes; a new one starts here.
        QVERIFY(QDir::setCurrent(QString::fromStdString(f.directory())));
        QString chooser;
        QString shownCurrent;
        runDialog(frame, 5004, [&](QWidget* box) {
            // "add" opens a second modal dialog from inside the first one's answer, so the answer
            // for it must be laid down before the button is pressed.
            test::whenModal([&](QWidget* choice) {
                chooser = choice->objectName();
                typeName(choice, QStringLiteral("pcvan.scp"));
                confirm(choice);
            });
            press(box, "add");
            test::whenModal([&](QWidget* choice) {
                // This kind registers the script as 追加; the first one, added without touching the
                // kind, becomes 切替.
                control<QRadioButton>(choice, "mode1")->click();
                typeName(choice, QStringLiteral("other.scp"));
                confirm(choice);
            });
            press(box, "add");
            // The newer entry went on top, so row 0 is other.scp and row 1 is pcvan.scp.
            control<QListWidget>(box, "entries")->setCurrentRow(1);
            press(box, "setCurrent");
            shownCurrent = control<QLabel>(box, "current")->text();
            press(box, "ok");
        });
        QCOMPARE(chooser, dialog);
        QCOMPARE(shownCurrent, toQString(test::cp932(u8"切替：") + pcvan));
        std::string profile = f.profileText();
        QVERIFY(holds(profile, "Script00=" + test::cp932(u8"追加：") + other));
        QVERIFY(holds(profile, "Script01=" + test::cp932(u8"切替：") + pcvan));
        QVERIFY(holds(profile, "Scfile01=*.PCV"));
        // A "-" follows the last entry and ends the list: two scripts put it at 02, and after the
        // removal it stands at 01.
        QVERIFY(holds(profile, "Script02=-"));
        QCOMPARE(frame.windowTitle(), QStringLiteral("KELM for Windows (PC-VAN)"));
        // The number is the chosen entry's row.
        QCOMPARE(f.program().script.number, std::int16_t{1});

        // Says yes to the question that "remove" asks, and must be set before the dialog opens.
        f.ui().answer(true);
        runDialog(frame, 5004, [&](QWidget* box) {
            auto* entries = control<QListWidget>(box, "entries");
            entries->setCurrentRow(0);
            press(box, "remove");
            // The last row is 無効, which stands after the scripts. Choosing it gives number 9999
            // and brings the NIFTY-Serve caption back.
            entries->setCurrentRow(entries->count() - 1);
            press(box, "setCurrent");
            press(box, "ok");
        });
        profile = f.profileText();
        // With the top entry gone, pcvan.scp moves up from 01 to 00.
        QVERIFY(holds(profile, "Script00=" + test::cp932(u8"切替：") + pcvan));
        QVERIFY(holds(profile, "Script01=-"));
        QCOMPARE(f.ui().questions().back(), "追加：" + other + " を削除しますか");
        QCOMPARE(frame.windowTitle(), QStringLiteral("KELM for Windows (NIFTY-Serve)"));
        QCOMPARE(f.program().script.number, std::int16_t{9999});
    }

    // Past 500 chosen files the person is told how many were left out; the rest open as one
    // document here.
    void theFilesPastTheLimitAreCounted() {
        FrameFixture f;
        // 503 files against a limit of 500 leave 3 over. Counting from 1000 gives the names equal
        // length, f1000 to f1502.
        for (int i = 0; i < 503; ++i)
            writeFile(f.directory() + "/f" + std::to_string(1000 + i) + ".log", "x\r\n");
        FrameFixture g(0, styleLines(0, f));
        FrameWindow& frame = g.start({});
        runDialog(frame, 1001, [&](QWidget* box) {
            control<QRadioButton>(box, "oneDocument1")->click();
            auto* files = control<QListWidget>(box, "files");
            // One click with Control held on the first row has to choose the whole list, or the
            // message could not count 3 files too many.
            QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              files->visualItemRect(files->item(0)).center());
            press(box, "ok");
        });
        const std::vector<std::string> errors = g.ui().errors();
        QVERIFY(std::find(errors.begin(), errors.end(),
                          "ﾌｧｲﾙが多すぎるので 3 個を読み込みませんでした") != errors.end());
        QCOMPARE(g.settings().Writemode, std::int16_t{2});
    }

    // With hand-over on, a chosen log whose name a registered script claims, and no instance
    // of that script running, switches this idle instance to the script before it opens.
    void aChosenLogGoesToItsScript() {
        FrameFixture f;
        const std::string pcvan = f.directory() + "/pcvan.scp";
        writeFile(pcvan, kPcvanScript);
        const std::string log = f.log("visit.pcv");
        // The pattern is in capitals and the log is visit.pcv, so the match must ignore case.
        FrameFixture g(0, styleLines(0, f) + "ExecMode=1\r\nScript00=" + test::cp932(u8"切替：") +
                              pcvan + "\r\nScfile00=*.PCV\r\nScript01=-\r\n");
        FrameWindow& frame = g.start({});
        // Before the dialog the caption is the one shown with no script chosen, which makes the
        // change below visible.
        QCOMPARE(frame.windowTitle(), QStringLiteral("KELM for Windows (NIFTY-Serve)"));
        runDialog(frame, 1001, [&](QWidget* box) {
            typeName(box, QStringLiteral("visit.pcv"));
            press(box, "ok");
        });
        QCOMPARE(frame.windowTitle(), QStringLiteral("KELM for Windows (PC-VAN)"));
        // Entry 00 of the profile is now the script in force.
        QCOMPARE(g.program().script.number, std::int16_t{0});
        QCOMPARE(openedPaths(frame), std::vector<std::string>{log});
    }

    void theHelpButtonAsksForTheDialogsKeyword() {
        FrameFixture f;
        FrameWindow& frame = f.start({});
        runDialog(frame, 1001, [&](QWidget* box) {
            // Help must leave the dialog open, since cancel is pressed in it next. Cancelling then
            // opens no log, but the help window stays.
            press(box, "help");
            press(box, "cancel");
        });
        QVERIFY(frame.help().window() != nullptr);
        QVERIFY(frame.help().window()->isVisible());
        QVERIFY(frame.logWindows().empty());
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::FrameFilesTest)
#include "frame_files_test.moc"

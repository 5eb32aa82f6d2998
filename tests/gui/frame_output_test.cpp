/*
 * Runs the copy, cut and title output commands in a real frame and compares the bytes they write
 * with text built from the open document. A test starts the frame on a sample log, works out the
 * expected bytes, arms an answer for the next modal dialog and then runs the command. The arming
 * has to come first, because the command does not return until its dialog is closed. What a dialog
 * showed is copied out while it is open and checked after the command has returned.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "document/item_text.h"
#include "frame_fixture.h"
#include "gui/qt_text.h"
#include "modal_answer.h"
#include "shell/frame_commands.h"
#include "text/sjis.h"
#include "views/window_commands.h"

namespace kelm {

using test::FrameFixture;
using test::whenModal;

namespace {

// The current item's text as copy writes it: each line feed stored as CR LF.
std::string currentItemBytes(LogDocument& doc, const Settings& settings) {
    // Fills doc.itemText, which the loop below reads. That buffer belongs to the document, so the
    // result is collected into a string of its own before a command runs.
    readItemText(doc, doc.view.current, false, settings);
    std::string bytes;
    for (int i = 0; i < doc.itemText.lineCount(); ++i) {
        std::string_view line = doc.itemText.line(i);
        // At most one line feed is taken off, so a last line without one still ends in CR LF, and
        // an empty line gives CR LF alone.
        if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        bytes += std::string(line) + "\r\n";
    }
    return bytes;
}

// The titles タイトル出力 writes without a selection: every listed node in list order.
std::string listedTitles(const LogDocument& doc) {
    std::string bytes;
    // The walk begins at arrangeCursor and ends at a kKindEnd node or a null link. Nodes with
    // seqNo 0 are stepped over and add no line.
    for (const TitleNode* n = doc.arrangeCursor; n != nullptr && n->kind != kKindEnd; n = n->next)
        if (n->seqNo != 0) bytes += std::string(n->title) + "\r\n";
    return bytes;
}

// Answers the destination dialog of any style with name, the append box as given; the
// caption and the option boxes it showed are kept.
struct Answered {
    QString caption;
    QString dialogName;
    QStringList boxes;
};

// Only arms the answer; the dialog comes up when the caller runs its command. The name and the
// append choice are copied into the callback, but seen is held by reference and must live until
// the dialog has been answered.
void answerDestination(const QString& name, bool append, Answered& seen) {
    whenModal([name, append, &seen](QWidget* modal) {
        seen.caption = modal->windowTitle();
        seen.dialogName = modal->objectName();
        // Boxes without an object name are left out. Names are added to what seen already holds,
        // so with a reused Answered the list must be compared before the next answer, or three
        // names become six.
        for (QCheckBox* box : modal->findChildren<QCheckBox*>())
            if (!box->objectName().isEmpty()) seen.boxes << box->objectName();
        // Sorted so that the comparison does not depend on the order in which the dialog created
        // its boxes.
        seen.boxes.sort();
        modal->findChild<QCheckBox*>(QStringLiteral("append"))->setChecked(append);
        // One style is a QFileDialog, whose name field is the child fileNameEdit and which is
        // accepted with Return. The other dialogs have a combo box called name and a button called
        // ok.
        if (auto* save = qobject_cast<QFileDialog*>(modal)) {
            auto* edit = save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
            return;
        }
        QLineEdit* edit = modal->findChild<QComboBox*>(QStringLiteral("name"))->lineEdit();
        // The field may already hold a proposed name, and typed keys would be added to it.
        edit->clear();
        QTest::keyClicks(edit, name);
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
}

void cancelDestination() {
    whenModal([](QWidget* modal) {
        // Append is unticked before cancelling so that the box differs from the setting; a dialog
        // that wrongly stored its boxes on cancel would then change AddMode.
        modal->findChild<QCheckBox*>(QStringLiteral("append"))->setChecked(false);
        if (auto* save = qobject_cast<QFileDialog*>(modal)) {
            QTest::keyClick(save, Qt::Key_Escape);
            return;
        }
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    });
}

}  // namespace

// QTest runs the private slots as tests, and a slot ending in _data supplies the rows for the test
// of the same name. The helper stands in the plain private section so that it is not run as a
// test.
class FrameOutputTest : public QObject {
    Q_OBJECT
private:
    // Starts the frame on a log first and then changes the settings and tables of the running
    // program, so the commands must read them when they run. The style goes into FileDlgMode. The
    // header and footer are short marks that are easy to find in the output.
    FrameWindow& startWithHeaders(FrameFixture& fixture, int style) {
        FrameWindow& frame = fixture.start({fixture.log("a.log")});
        fixture.settings().FileDlgMode = static_cast<std::int16_t>(style);
        EnvironmentTables& environment = fixture.environment();
        copyBounded(environment.copy.header, sizeof environment.copy.header, "--head--");
        copyBounded(environment.copy.footer, sizeof environment.copy.footer, "--foot--");
        return frame;
    }

private slots:
    void copyGoesThroughEveryStyleOfTheDestinationDialog_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("dialogName");
        // The number is the FileDlgMode value, and the last column is the object name the dialog
        // of that style must have.
        QTest::newRow("CopySet") << 0 << "CopySet";
        QTest::newRow("save dialog") << 1 << "Copy2Dlg";
        QTest::newRow("CopyXdlg") << 2 << "CopyXdlg";
    }
    void copyGoesThroughEveryStyleOfTheDestinationDialog() {
        QFETCH(int, style);
        QFETCH(QString, dialogName);
        FrameFixture fixture;
        FrameWindow& frame = startWithHeaders(fixture, style);
        LogDocument& doc = frame.activeLogWindow()->document();
        // Taken before any command runs, while the current item is still the one to be copied.
        const std::string item = currentItemBytes(doc, fixture.settings());
        // Six bytes: old, CR, LF and the end-of-file mark 1A. After appending, the first five must
        // remain and the mark must be gone, with the header in its place.
        fixture.write("out.txt", std::string("old\r\n\x1a"));
        const QString out = toQString(fixture.directory() + "/out.txt");

        // ｷｬﾝｾﾙ writes nothing and takes over none of the boxes.
        cancelDestination();
        frame.runCommand(kCmdCopy);
        // AddMode 0 stands for a ticked append box, as the end of this test shows: accepting with
        // the box unticked leaves 1. The cancelled dialog was unticked too, so 0 here proves that
        // nothing was stored.
        QCOMPARE(fixture.settings().AddMode, std::int16_t{0});

        Answered seen;
        answerDestination(out, true, seen);
        frame.runCommand(kCmdCopy);
        QCOMPARE(seen.dialogName, dialogName);
        QCOMPARE(seen.caption, QStringLiteral("複写先ファイルの指定"));
        QCOMPARE(seen.boxes, (QStringList{"append", "headerAndFooter", "runCommand"}));
        // Appended over the end-of-file mark.
        QCOMPARE(fixture.read("out.txt"), "old\r\n--head--\r\n" + item + "--foot--\r\n");
        // Copying must not mark the item deleted; cutting raises this count to 1.
        QCOMPARE(doc.deletedCount, 0);

        // The same file again with append off: the old line and the first copy must both be
        // replaced, leaving a single header, item and footer.
        answerDestination(out, false, seen);
        frame.runCommand(kCmdCopy);
        QCOMPARE(fixture.read("out.txt"), "--head--\r\n" + item + "--foot--\r\n");
        QCOMPARE(fixture.settings().AddMode, std::int16_t{1});
    }

    // The next dialog lists the directory of the last destination and proposes its name; a
    // name typed alone goes there, wherever the program was started.
    void theLastDestinationIsProposedAndNamesAreTakenInTheListedDirectory_data() {
        QTest::addColumn<int>("style");
        QTest::newRow("CopySet") << 0;
        QTest::newRow("save dialog") << 1;
        QTest::newRow("CopyXdlg") << 2;
    }
    void theLastDestinationIsProposedAndNamesAreTakenInTheListedDirectory() {
        QFETCH(int, style);
        FrameFixture fixture;
        FrameWindow& frame = startWithHeaders(fixture, style);
        LogDocument& doc = frame.activeLogWindow()->document();
        const std::string item = currentItemBytes(doc, fixture.settings());
        Answered seen;
        // The directory sub has not been made here, so the command has to create it before it can
        // write.
        answerDestination(toQString(fixture.directory() + "/sub/first.txt"), true, seen);
        frame.runCommand(kCmdCopy);
        QString path;
        QString name;
        whenModal([&](QWidget* modal) {
            QLineEdit* edit = nullptr;
            if (auto* save = qobject_cast<QFileDialog*>(modal)) {
                // absolutePath gives no trailing slash, while the path label of the other dialogs
                // shows one. Adding it lets one expected value serve every style.
                path = save->directory().absolutePath() + "/";
                edit = save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            } else {
                path = modal->findChild<QLabel*>(QStringLiteral("path"))->text();
                edit = modal->findChild<QComboBox*>(QStringLiteral("name"))->lineEdit();
            }
            // The proposal has to be read before the field is cleared for the new name.
            name = edit->text();
            edit->clear();
            // A bare name without a directory: it must end up in sub beside first.txt, not in the
            // working directory of the test program.
            QTest::keyClicks(edit, QStringLiteral("second.txt"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        frame.runCommand(kCmdCopy);
        QCOMPARE(path, toQString(fixture.directory() + "/sub/"));
        QCOMPARE(name, QStringLiteral("first.txt"));
        QCOMPARE(fixture.read("sub/second.txt"), "--head--\r\n" + item + "--foot--\r\n");
    }

    // Return in the directory list goes into the directory; only OK then takes the name.
    void returnOnADirectoryEntersItWithoutClosingTheDialog() {
        FrameFixture fixture;
        FrameWindow& frame = startWithHeaders(fixture, 0);
        QDir().mkpath(toQString(fixture.directory() + "/sub"));
        fixture.settings().FileDlgMode = 0;
        bool stayedOpen = false;
        QString pathAfterReturn;
        whenModal([&](QWidget* modal) {
            QLineEdit* edit = modal->findChild<QComboBox*>(QStringLiteral("name"))->lineEdit();
            edit->clear();
            // Brings the list to the fixture's directory, so that the entry [sub] can be found in
            // it below.
            QTest::keyClicks(edit, toQString(fixture.directory() + "/"));
            QTest::keyClick(edit, Qt::Key_Return);  // a directory is listed, not taken
            edit->clear();
            // Typed before the directory changes, so the test also shows that entering a directory
            // leaves a typed file name alone.
            QTest::keyClicks(edit, QStringLiteral("kept.txt"));
            auto* directories = modal->findChild<QListWidget*>(QStringLiteral("directories"));
            directories->setFocus();
            // The row is looked up by its text, since its position depends on what else the list
            // shows.
            for (int row = 0; row < directories->count(); ++row)
                if (directories->item(row)->text() == QStringLiteral("[sub]"))
                    directories->setCurrentRow(row);
            QTest::keyClick(directories, Qt::Key_Return);
            // Read inside the callback, while the dialog still exists; the click on ok below
            // closes it.
            stayedOpen = modal->isVisible();
            pathAfterReturn = modal->findChild<QLabel*>(QStringLiteral("path"))->text();
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        });
        frame.runCommand(kCmdCopy);
        QVERIFY(stayedOpen);
        QCOMPARE(pathAfterReturn, toQString(fixture.directory() + "/sub/"));
        QVERIFY(!fixture.read("sub/kept.txt").empty());
        // No bytes may have gone to the parent directory, where the list stood when the name was
        // typed.
        QVERIFY(fixture.read("kept.txt").empty());
    }

    // "PRT" prints through a temporary file that is gone afterwards; the proposal stays.
    void thePrinterNameGoesToPrinting() {
        FrameFixture fixture;
        // Qt takes its temporary directory from TMPDIR on Unix. Pointing it at an empty directory
        // of the fixture's own means that any file found there later was left by printing.
        const QByteArray oldTemporary = qgetenv("TMPDIR");
        const QString temporary = toQString(fixture.directory() + "/tmp");
        QDir().mkpath(temporary);
        qputenv("TMPDIR", temporary.toUtf8());
        FrameWindow& frame = startWithHeaders(fixture, 0);
        // Printing is sent to a PDF in the fixture's directory, so the test needs no printer and
        // can count the result.
        fixture.settings().PrtPdf = 1;
        fixture.settings().PrtPdfDir = fixture.directory();
        Answered seen;
        answerDestination(QStringLiteral("PRT"), true, seen);
        frame.runCommand(kCmdCopy);
        qputenv("TMPDIR", oldTemporary);
        const QStringList pdfs = QDir(toQString(fixture.directory()))
                                     .entryList({QStringLiteral("kelm-*.pdf")}, QDir::Files);
        QCOMPARE(pdfs.size(), 1);
        QStringList left;
        // Hidden files and subdirectories are searched too, so a leftover cannot escape the check
        // by its name or place.
        QDirIterator files(temporary, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) left << files.next();
        QCOMPARE(left, QStringList{});
        // The next dialog proposes what it did before.
        QString name;
        whenModal([&](QWidget* modal) {
            name = modal->findChild<QComboBox*>(QStringLiteral("name"))->currentText();
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cancel")),
                              Qt::LeftButton);
        });
        frame.runCommand(kCmdCopy);
        // The pattern is still proposed: PRT was not remembered as the last destination.
        QCOMPARE(name, QStringLiteral("*.txt"));
    }

    // The copy command gets the file and its start line as arguments of their own; while it
    // runs the frame is out of the way and takes no commands, and it comes back afterwards.
    void theCopyCommandRunsOnTheFileWhileTheFrameWaits() {
        FrameFixture fixture;
        FrameWindow& frame = startWithHeaders(fixture, 0);
        // The script waits 0.3 seconds, so that the frame can be observed meanwhile, and then
        // writes its arguments one to a line into the file args beside itself.
        const std::string recorder = fixture.write(
            "record.sh",
            "#!/bin/sh\nsleep 0.3\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n");
        // Execute permission lets the script be started by its path, and read permission lets the
        // shell load it.
        QFile::setPermissions(toQString(recorder), QFile::ReadOwner | QFile::ExeOwner);
        EnvironmentTables& environment = fixture.environment();
        const std::string command = recorder + " $f +$l";
        copyBounded(environment.copy.command, sizeof environment.copy.command, command);
        // The space and the semicolon would split the path if the command line went through a
        // shell unquoted. The expected args file has the whole path on one line.
        const std::string out = fixture.directory() + "/with space;x/out.txt";
        Answered seen;
        answerDestination(toQString(out), true, seen);
        // Both start with the opposite of the expected value, so the test fails if the timer never
        // fires.
        bool enabledWhileRunning = true;
        bool minimisedWhileRunning = false;
        // The 150 ms count from before the dialog opens. The dialog must be answered within that
        // time and the script must still be in its 300 ms sleep, and the wait for the script must
        // let timers fire.
        QTimer::singleShot(150, [&] {
            enabledWhileRunning = frame.isEnabled();
            minimisedWhileRunning = frame.isMinimized();
        });
        frame.runCommand(kCmdCopy);
        // $f became the path and $l the line where the copied text starts, which is 1 in a new
        // file.
        QCOMPARE(fixture.read("args"), out + "\n+1\n");
        QVERIFY(!enabledWhileRunning);
        QVERIFY(minimisedWhileRunning);
        QVERIFY(frame.isEnabled());
        QVERIFY(!frame.isMinimized());
    }

    // The built-in keys and the menus reach the three commands once a log is open.
    void theCommandsAnswerTheirKeysAndMenus_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("caption");
        QTest::newRow("F7") << int(Qt::Key_F7) << 0 << kCmdCopy << "複写先ファイルの指定";
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << kCmdCut << "切り出し先ファイルの指定";
        QTest::newRow("Ctrl+F2") << int(Qt::Key_F2) << int(Qt::ControlModifier) << kCmdTitleOutput
                                 << "タイトル出力先ファイルの指定";
    }
    void theCommandsAnswerTheirKeysAndMenus() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, command);
        QFETCH(QString, caption);
        FrameFixture fixture;
        FrameWindow& frame = fixture.start({fixture.log("a.log")});
        QVERIFY(!fixture.greyed(command));
        // Each round cancels its dialog, so nothing is written and the second way of calling the
        // command meets the same state as the first.
        for (bool byMenu : {false, true}) {
            QString shown;
            whenModal([&shown](QWidget* modal) {
                shown = modal->windowTitle();
                QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cancel")),
                                  Qt::LeftButton);
            });
            // The key is sent to the native window rather than to a widget, so it takes the normal
            // route through shortcut handling.
            if (byMenu)
                frame.menus().action(command)->trigger();
            else
                QTest::keyClick(frame.windowHandle(), Qt::Key(key),
                                Qt::KeyboardModifiers(modifiers));
            // Keeps processing events until the caption arrives, in case the dialog comes up only
            // after the key or menu call has returned.
            QTRY_COMPARE(shown, caption);
        }
    }

    void cutMarksTheItemDeleted() {
        FrameFixture fixture;
        FrameWindow& frame = startWithHeaders(fixture, 0);
        LogDocument& doc = frame.activeLogWindow()->document();
        const std::string item = currentItemBytes(doc, fixture.settings());
        // The node is remembered before the cut, since the current item may be another one
        // afterwards. It stays in the list and only gains the Deleted flag, so the pointer can
        // still be read.
        TitleNode* cutItem = doc.view.current;
        Answered seen;
        // Neither new nor new/dir exists yet; the command has to create both levels.
        answerDestination(toQString(fixture.directory() + "/new/dir/cut.txt"), true, seen);
        frame.runCommand(kCmdCut);
        QCOMPARE(seen.caption, QStringLiteral("切り出し先ファイルの指定"));
        QCOMPARE(fixture.read("new/dir/cut.txt"), "--head--\r\n" + item + "--foot--\r\n");
        QVERIFY((cutItem->flags & NodeFlag::Deleted) != 0);
        QCOMPARE(doc.deletedCount, 1);
    }

    void titleOutputWritesTheListedTitles() {
        FrameFixture fixture;
        FrameWindow& frame = startWithHeaders(fixture, 0);
        LogDocument& doc = frame.activeLogWindow()->document();
        // Title output has a heading of its own. The copy header and footer set by the helper must
        // not show up in the file.
        copyBounded(fixture.environment().titleOutput, sizeof fixture.environment().titleOutput,
                    "== titles ==");
        Answered seen;
        answerDestination(toQString(fixture.directory() + "/titles.txt"), true, seen);
        frame.runCommand(kCmdTitleOutput);
        QCOMPARE(seen.dialogName, QStringLiteral("TitleoutSet"));
        QCOMPARE(seen.caption, QStringLiteral("タイトル出力先ファイルの指定"));
        // This dialog offers append alone, without the boxes for header and footer or for running
        // a command.
        QCOMPARE(seen.boxes, QStringList{"append"});
        QCOMPARE(fixture.read("titles.txt"), "== titles ==\r\n" + listedTitles(doc));
    }
};

}  // namespace kelm

// Supplies a main with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(kelm::FrameOutputTest)
#include "frame_output_test.moc"

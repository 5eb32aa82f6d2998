/*
 * Checks the panel that lets a user pick files, either from separate file and directory lists or
 * from one list holding both. Most tests open a panel on a temporary directory, send real mouse
 * and key events to its lists, and compare the path label, the name field and the chosen rows. The
 * name field ties the parts together: choices in the lists write into it, and a typed pattern or
 * directory changes what is listed.
 */
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "gui/file_list_panel.h"
#include "gui/qt_text.h"
#include "modal_answer.h"
#include "platform/posix_file_system.h"
#include "support/fixtures.h"

namespace kelm {

namespace {

QStringList rows(const QListWidget* list) {
    QStringList result;
    for (int i = 0; i < list->count(); ++i) result << list->item(i)->text();
    return result;
}

// Row numbers in ascending order, whatever order the rows were clicked in.
QList<int> selectedRows(const QListWidget* list) {
    QList<int> result;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) result << i;
    return result;
}

// The text must match in full. Gives -1 when there is no such row, so a caller that goes on to
// click should know the row exists.
int rowOf(const QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) return i;
    return -1;
}

// A list refilled a moment ago is laid out only when it is next painted.
QPoint centreOf(QListWidget* list, int row) {
    // Without this the rectangle of the row could be out of date and the click would land
    // elsewhere.
    list->doItemsLayout();
    return list->visualItemRect(list->item(row)).center();
}

// Item views take mouse events on their viewport, and the row's rectangle is in viewport
// coordinates too.
void click(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, centreOf(list, row));
}

// As a person double-clicks: a click, then the second press, which Qt reports alone.
void doubleClick(QListWidget* list, int row) {
    click(list, row);
    // The centre is worked out again, since the first click may have changed the list.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, row));
}

}  // namespace

class FileListPanelTest : public QObject {
    Q_OBJECT
private:
    // Four logs and a note, a subdirectory with one log of its own.
    void makeFiles() {
        for (const char* name : {"a.log", "b.log", "c.log", "d.log", "note.txt", "sub/inner.log"})
            m_dir.write(name, "x");
    }
    // The result ends in a slash when below is empty or ends in one, which is the form the path
    // label shows.
    QString dir(const char* below = "") const { return toQString(m_dir.path() + "/" + below); }
    // Builds a panel without a parent, owned by the caller. The wildcard is set before open, so
    // the first listing is already filtered, and the panel is on screen before events are sent to
    // it.
    std::unique_ptr<FileListPanel> panel(FileListPanel::Form form,
                                         FileListPanel::Selection selection) {
        auto made = std::make_unique<FileListPanel>(m_files, m_paths, form, selection);
        made->listing().setWildcard("*.log");
        made->resize(600, 400);
        made->show();
        if (!QTest::qWaitForWindowExposed(made.get())) qWarning("not shown");
        made->open(m_dir.path() + "/");
        return made;
    }

    test::TempDir m_dir;
    PosixFileSystem m_files;
    PosixPathRules m_paths;

private slots:
    void init() {
        // The directory has to exist before makeFiles writes sub/inner.log into it.
        m_files.makeDirectory(m_dir.file("sub"));
        makeFiles();
    }

    void aChosenFileAndAChosenDirectoryGoIntoTheNameField() {
        auto p = panel(FileListPanel::Form::Lists, FileListPanel::Selection::Single);
        QCOMPARE(rows(p->fileList()), (QStringList{"a.log", "b.log", "c.log", "d.log"}));
        QCOMPARE(p->pathLabel()->text(), dir());
        QCOMPARE(p->nameField()->currentText(), QStringLiteral("*.log"));
        click(p->fileList(), 1);
        QCOMPARE(p->nameField()->currentText(), QStringLiteral("b.log"));
        const int sub = rowOf(p->directoryList(), QStringLiteral("[sub]"));
        QVERIFY(sub >= 0);
        // One click on a directory only puts it in front of the name: b.log becomes sub/b.log and
        // the listing stays where it was.
        click(p->directoryList(), sub);
        QCOMPARE(p->nameField()->currentText(), QStringLiteral("sub/b.log"));
        QCOMPARE(p->pathLabel()->text(), dir());
        // The double click enters the directory, so the part sub/ moves from the name field into
        // the path label and b.log is left.
        doubleClick(p->directoryList(), rowOf(p->directoryList(), QStringLiteral("[sub]")));
        QCOMPARE(p->pathLabel()->text(), dir("sub/"));
        QCOMPARE(rows(p->fileList()), QStringList{"inner.log"});
        QCOMPARE(p->nameField()->currentText(), QStringLiteral("b.log"));
        // A name is resolved against the directory now listed, not the one the panel was opened
        // on.
        QCOMPARE(p->pathOf(p->nameText()), m_dir.path() + "/sub/b.log");
        // Back up with the keyboard: the entry under the caret is the one Return enters.
        p->directoryList()->setFocus();
        p->directoryList()->setCurrentRow(rowOf(p->directoryList(), QStringLiteral("[..]")));
        QTest::keyClick(p->directoryList(), Qt::Key_Return);
        QCOMPARE(p->pathLabel()->text(), dir());
    }

    void okTakesOnlyANameOfAFile() {
        auto p = panel(FileListPanel::Form::Lists, FileListPanel::Selection::Single);
        struct Case {
            QString typed;
            bool file;
            QString directoryAfter;
            QString nameAfter;
        };
        // The cases run in order on one panel and build on each other: sub enters the directory
        // and brings back the pattern typed before it, and the last name is then typed from inside
        // sub/. That name counts as a file although the directory missing was never created.
        const Case cases[] = {
            {"", false, dir(), ""},
            {"new.log", true, dir(), "new.log"},
            {"*.txt", false, dir(), "*.txt"},
            {"sub", false, dir("sub/"), "*.txt"},
            {"../missing/new.log", true, dir("sub/"), "../missing/new.log"},
        };
        for (const Case& c : cases) {
            // keyClicks adds to what is in the field, so the text of the case before must go
            // first.
            p->nameField()->lineEdit()->clear();
            QTest::keyClicks(p->nameField()->lineEdit(), c.typed);
            QCOMPARE(p->nameNamesFile(), c.file);
            QCOMPARE(p->pathLabel()->text(), c.directoryAfter);
            QCOMPARE(p->nameField()->currentText(), c.nameAfter);
        }
        // The typed pattern stayed the wildcard for what is listed after it.
        QCOMPARE(rows(p->fileList()), QStringList{});
    }

    void severalFilesAreChosenByTheListsOwnRules() {
        auto p = panel(FileListPanel::Form::Lists, FileListPanel::Selection::Multiple);
        QListWidget* files = p->fileList();
        // A plain click toggles its own row and leaves the others alone: 0 and 2 end up chosen
        // together, and a second click on 2 leaves only 0.
        click(files, 0);
        click(files, 2);
        QCOMPARE(selectedRows(files), (QList<int>{0, 2}));
        click(files, 2);
        QCOMPARE(selectedRows(files), QList<int>{0});
        // The range runs from the caret, and everything outside it is let go.
        click(files, 1);
        click(files, 3, Qt::ShiftModifier);
        QCOMPARE(selectedRows(files), (QList<int>{1, 2, 3}));
        // With Control the row is added and the range stays. The plain click after it takes row 1
        // out, which leaves rows 0, 2 and 3.
        click(files, 0, Qt::ControlModifier);
        QCOMPARE(selectedRows(files), (QList<int>{0, 1, 2, 3}));
        click(files, 1);
        QCOMPARE(p->selectedFiles(), (std::vector<std::string>{"a.log", "c.log", "d.log"}));
        // Shift+Down toggles the entry the caret leaves.
        files->setFocus();
        // The caret stands on row 1 after the last click. The first press turns row 1 on and moves
        // to 2; the second turns row 2 off and moves to 3.
        QTest::keyClick(files, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(selectedRows(files), (QList<int>{0, 1, 2, 3}));
        QTest::keyClick(files, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(selectedRows(files), (QList<int>{0, 1, 3}));
        QCOMPARE(files->currentRow(), 3);
        // The name field is not touched by a choice among several; typing drops the choice.
        QCOMPARE(p->nameField()->currentText(), QStringLiteral("*.log"));
        QTest::keyClicks(p->nameField()->lineEdit(), QStringLiteral("x"));
        QCOMPARE(selectedRows(files), QList<int>{});
    }

    void theOneListHoldsFilesThenDirectoriesAndPlaces() {
        auto p = panel(FileListPanel::Form::OneList, FileListPanel::Selection::Multiple);
        QVERIFY(p->directoryList() == nullptr);
        QListWidget* list = p->fileList();
        const QStringList shown = rows(list);
        // Four logs come first, so [..] is row 4 and [sub] is row 5; the clicks below rely on
        // these numbers.
        QCOMPARE(shown.size(), 4 + 4);  // [..], [sub], the root, the home directory
        QVERIFY(shown[0].startsWith(QStringLiteral(" a       .log        1 ")));
        QVERIFY(shown[4].startsWith(QStringLiteral("  [..]           <DIR> ")));
        QVERIFY(shown[5].startsWith(QStringLiteral("  [sub]          <DIR> ")));
        QCOMPARE(shown[6], QStringLiteral("  [-/-]        "));
        // A directory among the chosen rows is entered; the pattern stays.
        click(list, 1);
        click(list, 5);
        // The chosen directory is not among the files; it is taken up by enterSelectedDirectory
        // instead.
        QCOMPARE(p->selectedFiles(), std::vector<std::string>{"b.log"});
        QVERIFY(p->enterSelectedDirectory());
        QCOMPARE(p->pathLabel()->text(), dir("sub/"));
        QCOMPARE(p->nameField()->currentText(), QStringLiteral("*.log"));
        QVERIFY(rows(p->fileList()).first().startsWith(QStringLiteral(" inner   .log")));
        // The refilled list has no directory chosen, so a second call has nothing to enter and
        // gives false.
        QVERIFY(!p->enterSelectedDirectory());
        QSignalSpy activated(p.get(), &FileListPanel::fileActivated);
        doubleClick(list, 0);
        QCOMPARE(activated.count(), 1);
        // Rows carry padding and further columns, so the entry is found by a part of its text and
        // the full row text is then looked up. A directory is entered without the signal, so the
        // count stays at 1.
        doubleClick(list, rowOf(list, rows(list).filter(QStringLiteral("[..]")).first()));
        QCOMPARE(p->pathLabel()->text(), dir());
        QCOMPARE(activated.count(), 1);
    }

    void theNameFieldTakesNoMoreBytesThanItsLimit() {
        auto p = panel(FileListPanel::Form::Lists, FileListPanel::Selection::Single);
        QLineEdit* edit = p->nameField()->lineEdit();
        edit->clear();
        // 79 double-byte characters and two more bytes fill the 160.
        const QString wide(79, QChar(0x3042));
        test::commitText(edit, wide);
        // The wide characters take 158 bytes, so of these seven letters only a and b still fit.
        QTest::keyClicks(edit, QStringLiteral("abcdefg"));
        QCOMPARE(p->nameText().size(), FileListPanel::kNameBytes);
        QCOMPARE(edit->text(), wide + QStringLiteral("ab"));
    }

    // Return on an entry is that entry's double click and never also the dialog's OK.
    void returnInAListIsNotTheDialogsOk() {
        // Built by hand because the panel must be a child of a dialog with a default button: a
        // Return that the list lets through would click OK. The dialog owns the panel, the button
        // and the layout.
        QDialog dialog;
        auto* p = new FileListPanel(m_files, m_paths, FileListPanel::Form::Lists,
                                    FileListPanel::Selection::Single, &dialog);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(p);
        layout->addWidget(ok);
        p->listing().setWildcard("*.log");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        p->open(m_dir.path() + "/");
        QSignalSpy clicked(ok, &QPushButton::clicked);
        QSignalSpy activated(p, &FileListPanel::fileActivated);
        p->directoryList()->setFocus();
        p->directoryList()->setCurrentRow(rowOf(p->directoryList(), QStringLiteral("[sub]")));
        QTest::keyClick(p->directoryList(), Qt::Key_Return);
        QCOMPARE(p->pathLabel()->text(), dir("sub/"));
        p->fileList()->setFocus();
        // In sub/ the only file is inner.log, so row 0 is that file, and Return must report it
        // once.
        p->fileList()->setCurrentRow(0);
        QTest::keyClick(p->fileList(), Qt::Key_Return);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(clicked.count(), 0);
    }

    void historyEntriesAreOfferedWithoutChangingTheName() {
        auto p = panel(FileListPanel::Form::Lists, FileListPanel::Selection::Multiple);
        // The entries are offered in the order given and as full paths, even for a directory other
        // than the listed one.
        p->setHistory({m_dir.path() + "/b.log", "/elsewhere/z.log"});
        QCOMPARE(p->nameField()->count(), 2);
        QCOMPARE(p->nameField()->itemText(1), QStringLiteral("/elsewhere/z.log"));
        QCOMPARE(p->nameField()->currentText(), QStringLiteral("*.log"));
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::FileListPanelTest)
#include "file_list_panel_test.moc"

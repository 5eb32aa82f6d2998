/*
 * Checks the dialogs that ask where output should go: the program's own dialog in two styles and
 * the standard save dialog in a third. Each test fills a request, opens a dialog on it, works the
 * controls as a user would and compares the answer with the request. The tests share one temporary
 * directory whose four files decide what the lists show.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui/destination_dialogs.h"
#include "gui/file_list_panel.h"
#include "gui/qt_text.h"
#include "modal_answer.h"
#include "platform/posix_file_system.h"
#include "support/fixtures.h"
#include "text/encoding.h"

namespace kelm {

using test::whenModal;

namespace {

// Boxes without an object name are left out, and the names are sorted so that the result does not
// depend on the order in which the dialog creates its children.
QStringList boxesOf(const QWidget& dialog) {
    QStringList names;
    for (const QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (!box->objectName().isEmpty()) names << box->objectName();
    names.sort();
    return names;
}

}  // namespace

class DestinationDialogsTest : public QObject {
    Q_OBJECT
private:
    // The flags are given different values, so an answer that mixes them up or resets them shows:
    // runCommand comes in true, the other two false.
    DestinationRequest request(OutputOperation operation, int style) const {
        DestinationRequest r;
        r.operation = operation;
        r.style = static_cast<std::int16_t>(style);
        r.proposal = m_dir.path() + "/old.log";
        r.suffix = "log";
        r.headerAndFooter = false;
        r.runCommand = true;
        r.append = false;
        return r;
    }

    // One directory serves the whole run, so a file left behind by one test would be seen by the
    // next. The save dialog test counts on exactly four entries.
    test::TempDir m_dir;
    PosixFileSystem m_files;
    PosixPathRules m_paths;

private slots:
    // Qt Test calls this before each test function and each data row; it writes the same four
    // names again.
    void init() {
        for (const char* name : {"old.log", "other.log", "notes.txt", "README"})
            m_dir.write(name, "x");
    }

    // Each style opens on the proposal with the boxes as they were; ﾍﾙﾌﾟ asks for the
    // command's own keyword.
    void theOwnStylesOpenOnTheProposal_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("boxes");
        const QStringList three{"append", "headerAndFooter", "runCommand"};
        // Styles 0 and 2 are the program's own dialogs; style 1 is used with the save dialog
        // further down. Operations travel as int because the table's column is declared as int.
        QTest::newRow("CopySet") << int(OutputOperation::Copy) << 0 << "CopySet"
                                 << "複写" << three;
        QTest::newRow("CopyXdlg") << int(OutputOperation::Cut) << 2 << "CopyXdlg"
                                  << "切り出し" << three;
        QTest::newRow("TitleoutSet") << int(OutputOperation::Titles) << 0 << "TitleoutSet"
                                     << "タイトル出力" << QStringList{"append"};
        QTest::newRow("TitleoutXdlg") << int(OutputOperation::Titles) << 2 << "TitleoutXdlg"
                                      << "タイトル出力" << QStringList{"append"};
    }
    void theOwnStylesOpenOnTheProposal() {
        QFETCH(int, operation);
        QFETCH(int, style);
        QFETCH(QString, name);
        QFETCH(QString, keyword);
        QFETCH(QStringList, boxes);
        QString asked;
        DestinationDialog dialog(request(static_cast<OutputOperation>(operation), style), m_files,
                                 m_paths, [&](std::string_view k) { asked = toQString(k); });
        QCOMPARE(dialog.objectName(), name);
        QCOMPARE(boxesOf(dialog), boxes);
        QCOMPARE(dialog.panel().nameField()->currentText(), QStringLiteral("old.log"));
        // Of the four files only old.log and other.log match the suffix of the request, hence 2.
        QCOMPARE(dialog.panel().listing().files().size(), std::size_t{2});  // *.log
        QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("append"))->isChecked());
        // Title output has no such box, so a null result here is expected; the comparison of box
        // names above has already settled which boxes must exist.
        if (auto* header = dialog.findChild<QCheckBox*>(QStringLiteral("headerAndFooter")))
            QVERIFY(!header->isChecked());
        // The dialog is never run modally here; the click reaches the button directly and the
        // callback stores the keyword in asked.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("help")), Qt::LeftButton);
        QCOMPARE(asked, keyword);
    }

    // OK takes the boxes as they stand and the name as a full path; title output keeps the
    // boxes it does not show as they came.
    void okAnswersWithTheBoxesAndTheFullPath() {
        for (OutputOperation operation : {OutputOperation::Copy, OutputOperation::Titles}) {
            DestinationDialog dialog(request(operation, 0), m_files, m_paths, {});
            dialog.findChild<QCheckBox*>(QStringLiteral("append"))->setChecked(true);
            // Only the copy dialog has this box. For title output the request's false must come
            // through untouched, so the expected value below differs by operation.
            if (auto* header = dialog.findChild<QCheckBox*>(QStringLiteral("headerAndFooter")))
                header->setChecked(true);
            QLineEdit* edit = dialog.panel().nameField()->lineEdit();
            edit->clear();
            // A bare name is typed; the answer must join it to the directory of the proposal.
            QTest::keyClicks(edit, QStringLiteral("new.log"));
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
            const DestinationAnswer answer = dialog.answer();
            QVERIFY(answer.ok);
            QCOMPARE(answer.name, m_dir.path() + "/new.log");
            QVERIFY(answer.append);
            QCOMPARE(answer.headerAndFooter, operation == OutputOperation::Copy);
            // Nothing touched this flag: for Copy its box stays as it opened, and for Titles the
            // value is carried over from the request.
            QVERIFY(answer.runCommand);
        }
    }

    // The save dialog: its filters from the suffix, the first chosen, in the proposal's
    // directory, the name PRT taken as typed.
    void theSaveDialogOffersTheSuffixFirst() {
        DestinationAnswer answer;
        QStringList filters;
        QString selected;
        QString directory;
        QString suffix;
        QStringList shownFiles;
        // Set up before the dialog is opened, because chooseWithSaveDialog returns only after the
        // dialog has closed. What the dialog shows is copied into locals so that it can be
        // compared afterwards.
        whenModal([&](QWidget* modal) {
            auto* save = qobject_cast<QFileDialog*>(modal);
            QVERIFY(save != nullptr);
            filters = save->nameFilters();
            selected = save->selectedNameFilter();
            directory = save->directory().absolutePath();
            suffix = save->defaultSuffix();
            // Picked as a person picks it, すべてのﾌｧｲﾙ lists names without a dot too.
            auto* types = save->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            // setCurrentIndex alone does not emit the activated signals, which Qt sends only for a
            // user's choice, so they are emitted by hand. Index 2 is the third filter.
            types->setCurrentIndex(2);
            emit types->activated(2);
            emit types->textActivated(types->itemText(2));
            auto* model = save->findChild<QFileSystemModel*>();
            const QModelIndex listed = model->index(toQString(m_dir.path()));
            // The file system model reads directories in the background, so the rows arrive some
            // time after the filter changes.
            QTRY_COMPARE(model->rowCount(listed), 4);
            for (int row = 0; row < model->rowCount(listed); ++row)
                shownFiles << model->index(row, 0, listed).data().toString();
            auto* edit = save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            edit->setText(QStringLiteral("PRT"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        answer = chooseWithSaveDialog(request(OutputOperation::Copy, 1), m_paths, {}, nullptr);
        QCOMPARE(filters,
                 (QStringList{"ﾕｰｻﾞ指定ﾌｧｲﾙ (*.log)", "ﾃｷｽﾄﾌｧｲﾙ (*.TXT)", "すべてのﾌｧｲﾙ (*.*)"}));
        QCOMPARE(selected, filters.value(0));
        QCOMPARE(directory, toQString(m_dir.path()));
        QCOMPARE(suffix, QStringLiteral("log"));
        // Sorting makes the order independent of the model; capitals sort before small letters, so
        // README comes first.
        shownFiles.sort();
        QCOMPARE(shownFiles, (QStringList{"README", "notes.txt", "old.log", "other.log"}));
        QVERIFY(answer.ok);
        // Neither the default suffix log nor the directory is added: the answer is PRT, not
        // PRT.log and not a full path.
        QCOMPARE(answer.name, std::string("PRT"));
        QVERIFY(!answer.headerAndFooter);
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::DestinationDialogsTest)
#include "destination_dialogs_test.moc"

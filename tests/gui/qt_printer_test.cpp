/*
 * Prints small texts to PDF through printFile and QtPrinter, then checks the files, their text and
 * the messages. Tests take the settings from pdfSettings, change what they need and hand them to
 * both the printer and printFile. The fixed clock makes the file names predictable. One test
 * object serves all the slots, so a PDF written by one test is still in the directory for the
 * next.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "gui/qt_printer.h"
#include "modal_answer.h"
#include "output/print_file.h"
#include "pdf_text.h"
#include "platform/posix_file_system.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"
#include "text/encoding.h"

namespace kelm {

using test::pdfPageCount;
using test::pdfPageLines;

class QtPrinterTest : public QObject {
    Q_OBJECT
private:
    test::TempDir dir;
    test::ScriptedUserInterface ui;
    PosixFileSystem files;
    PosixPathRules paths;
    test::FixedClock clock{{1996, 4, 1, 21, 30, 0, 1}};
    // Built from the members above, so it must stay below them: members are initialised in the
    // order of declaration.
    Platform platform{ui, files, paths, clock};

    Settings pdfSettings() {
        Settings settings;
        settings.PrtPdf = 1;
        settings.PrtPdfDir = dir.path();
        return settings;
    }
    QString pdfPath() const { return QString::fromStdString(dir.file("kelm-19960401-213000.pdf")); }

private slots:
    void pagesGoToAPdfFileWithTheirText() {
        Settings settings = pdfSettings();
        settings.Prtpage = 1;
        settings.Prttop = 20;
        settings.Prtleft = 20;
        QtPrinter printer(nullptr, settings, clock);
        // A form feed starts a new page, so this text makes three: two lines, then "third", then
        // the full-width line in Shift JIS.
        const std::string text =
            dir.write("print.txt", "first line\nsecond\n\fthird\f" + sjis(u8"全角の行") + "\n");
        QCOMPARE(printFile(platform, printer, settings, text, "/logs/a.log"),
                 PrintOutcome::Printed);
        QCOMPARE(pdfPageCount(pdfPath()), 3);
        // "Page 1" is the line added by Prtpage = 1; it is not in the text.
        QCOMPARE(pdfPageLines(pdfPath(), 1), (QStringList{"Page 1", "first line", "second"}));
        QCOMPARE(pdfPageLines(pdfPath(), 3),
                 (QStringList{"Page 3", QString::fromUtf8(u8"全角の行")}));
        // The whole list is compared, so nothing may have been reported to the shared ui before
        // this test.
        QCOMPARE(ui.errors(),
                 (std::vector<std::string>{pdfPath().toStdString() + " ファイルに出力しました"}));
    }

    void aSecondDocumentGetsANameOfItsOwn() {
        const Settings settings = pdfSettings();
        QtPrinter printer(nullptr, settings, clock);
        const std::string text = dir.write("print.txt", "x\n");
        printFile(platform, printer, settings, text, "/a.log");
        printFile(platform, printer, settings, text, "/a.log");
        QVERIFY(QFile::exists(pdfPath()));
        // Both documents get the same second from the clock; the suffix -2 keeps the later one
        // from taking the first one's name.
        QVERIFY(QFile::exists(QString::fromStdString(dir.file("kelm-19960401-213000-2.pdf"))));
    }

    void aPdfThatCannotBeWrittenIsTold() {
        Settings settings = pdfSettings();
        settings.PrtPdfDir = dir.file("missing");
        QtPrinter printer(nullptr, settings, clock);
        const std::string text = dir.write("print.txt", "x\n");
        // A separate user interface, so the count of one message is not mixed with those of other
        // tests.
        test::ScriptedUserInterface told;
        const Platform telling{told, files, paths, clock};
        QCOMPARE(printFile(telling, printer, settings, text, "/a.log"), PrintOutcome::NotPrinted);
        QCOMPARE(told.errors().size(), std::size_t{1});
        QVERIFY(told.errors()[0].find("missing/kelm-19960401-213000.pdf") != std::string::npos);
    }

    // IDPRINT names the document and where it goes; its ｷｬﾝｾﾙ drops the document at once.
    void cancelInIdprintDropsThePdf() {
        const Settings settings = pdfSettings();
        QtPrinter printer(nullptr, settings, clock);
        std::string pages;
        // The click must arrive before the last page is done for the outcome to be Cancelled,
        // hence a long document.
        for (int i = 0; i < 500; ++i) pages += "page " + std::to_string(i) + "\f";
        const std::string text = dir.write("print.txt", pages);
        QStringList shown;
        test::whenModal([&](QWidget* dialog) {
            for (QLabel* label : dialog->findChildren<QLabel*>()) shown << label->text();
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) button->click();
        });
        QCOMPARE(printFile(platform, printer, settings, text, "/a.log"), PrintOutcome::Cancelled);
        // Asked of the printer, since pdfPath() may already be taken by an earlier test and this
        // document would then have a numbered name.
        const QString pdf = QString::fromStdString(printer.target().pdfPath);
        QCOMPARE(shown, (QStringList{"KELM/Win Print Data", pdf}));
        QVERIFY(!QFile::exists(pdf));
    }

    void fixedPitchFamiliesWithSystem() {
        const Settings settings;
        QtPrinter printer(nullptr, settings, clock);
        const std::vector<std::string> families = printer.fontFamilies();
        QCOMPARE(families.front(), std::string("System"));
        // On Windows a leading '@' marks the rotated variant of a font for vertical text.
        for (const std::string& family : families) QVERIFY(family.front() != '@');
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::QtPrinterTest)
#include "qt_printer_test.moc"

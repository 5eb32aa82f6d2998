/*
 * Runs the print command on a started frame whose settings send the pages to a PDF, then reads
 * that file back to check the question, the first printed line and the final report. The expected
 * line is taken from the document before the command runs.
 */
#include <QDir>
#include <QTest>

#include "document/item_text.h"
#include "frame_fixture.h"
#include "gui/qt_text.h"
#include "pdf_text.h"
#include "shell/frame_commands.h"
#include "text/encoding.h"

namespace kelm {

using test::FrameFixture;

class FramePrintingTest : public QObject {
    Q_OBJECT
private slots:
    // No printer here: the pages go to a PDF file in the directory the profile names.
    void printPutsTheCurrentItemIntoAPdf() {
        FrameFixture fixture;
        const std::string log = fixture.log("a.log");
        FrameWindow& frame = fixture.start({log});
        fixture.settings().PrtPdf = 1;
        fixture.settings().PrtPdfDir = fixture.directory();
        LogWindowWidget* window = frame.activeLogWindow();
        QVERIFY(window != nullptr);
        LogDocument& doc = window->document();
        readItemText(doc, doc.view.current, false, fixture.settings());
        // simplified() drops the line end and folds runs of blanks into one, the form in which the
        // PDF's line is compared.
        const QString firstLine = toQString(doc.itemText.line(0)).simplified();
        // Counted here because the start may have reported something already; printing must add
        // exactly one report, carrying the PDF's path.
        const std::size_t startErrors = fixture.ui().errors().size();
        // Set before the command, which asks during its run.
        fixture.ui().answer(true);
        frame.runCommand(kCmdPrint);
        QCOMPARE(fixture.ui().questions().back(), std::string("1件の内容を印刷しますか"));
        const QStringList pdfs = QDir(QString::fromStdString(fixture.directory()))
                                     .entryList({"kelm-*.pdf"}, QDir::Files);
        QCOMPARE(pdfs.size(), 1);
        const QString pdf = QString::fromStdString(fixture.directory()) + "/" + pdfs[0];
        QVERIFY(test::pdfPageCount(pdf) >= 1);
        QCOMPARE(test::pdfPageLines(pdf, 1).value(0), firstLine);
        const std::vector<std::string> errors = fixture.ui().errors();
        QCOMPARE(errors.size(), startErrors + 1);
        QVERIFY(errors.back().find(pdf.toStdString()) != std::string::npos);
        QCOMPARE(doc.selectedCount, 0);
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::FramePrintingTest)
#include "frame_printing_test.moc"

/*
 * Drives the Qt user interface with button clicks and key presses and checks what its boxes and
 * progress dialog show and return. The message box tests hand whenModal a callback before the
 * blocking call, since the box has to be answered while that call still waits. The progress tests
 * need no callback: openProgress returns with the dialog open, and advanceProgress updates it and
 * returns 1 once a cancel was asked for. Calling advanceProgress with 0, 0 ends the dialog, so
 * each test that opens one finishes that way.
 */
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "gui/progress_dialog.h"
#include "gui/qt_text.h"
#include "gui/qt_user_interface.h"
#include "modal_answer.h"
#include "text/encoding.h"

namespace kelm {

using test::whenModal;

class UserInterfaceTest : public QObject {
    Q_OBJECT
private slots:
    void errorBoxShowsTheTextWithTheProgramCaption() {
        QtUserInterface ui;
        // These locals carry what the callback sees out of it, so that the checks can run after
        // error() has returned.
        bool openWhileShown = false;
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            openWhileShown = ui.errorBoxOpen();
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        ui.error(sjis(u8"ファイル A.LOG が見つかりません"));
        QVERIFY(openWhileShown);
        QVERIFY(!ui.errorBoxOpen());
        QCOMPARE(caption, QStringLiteral("KELM for Windows"));
        QCOMPARE(text, QStringLiteral("ファイル A.LOG が見つかりません"));
        QCOMPARE(icon, QMessageBox::Critical);
    }

    void confirmAnswersByTheButtonPressed_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Yes") << QStringLiteral("はい(&Y)") << true;
        QTest::newRow("No") << QStringLiteral("いいえ(&N)") << false;
        // The empty name stands for no button: the test presses Return instead, and true shows
        // that はい is the default.
        QTest::newRow("Enter takes the default") << QString() << true;
    }
    void confirmAnswersByTheButtonPressed() {
        QFETCH(QString, button);
        QFETCH(bool, expected);
        QtUserInterface ui;
        QString caption;
        whenModal([&](QWidget* modal) {
            caption = modal->windowTitle();
            if (button.isEmpty()) {
                QTest::keyClick(modal, Qt::Key_Return);
                return;
            }
            for (QPushButton* b : modal->findChildren<QPushButton*>()) {
                if (b->text() == button) b->click();
            }
        });
        QCOMPARE(ui.confirm(sjis(u8"削除しますか？")), expected);
        QCOMPARE(caption, QStringLiteral("KELM for Windows"));
    }

    void progressReportsCancelAfterTheFirstUpdate() {
        QWidget frame;
        frame.show();
        QtUserInterface ui(&frame);
        ui.openProgress(sjis(u8"読み込み中"));
        ProgressDialog* dialog = ui.progressDialog();
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->isVisible());
        QVERIFY(!frame.isEnabled());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("読み込み中"));
        QCOMPARE(dialog->percentText(), QStringLiteral("  0%"));
        QVERIFY(dialog->findChild<QLabel*>() != nullptr);

        // 5 of 10 is 50, and the number is padded to three places, so the text is four characters
        // long from 0 to 100.
        QCOMPARE(ui.advanceProgress(5, 10), 0);
        QCOMPARE(dialog->percentText(), QStringLiteral(" 50%"));
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cancel"));
        QCOMPARE(cancel->text(), QStringLiteral("取消"));
        QVERIFY(cancel->isEnabled());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY2(ui.progressDialog() == dialog, "取消 leaves the dialog open");
        // The click only leaves a mark; the next progress report brings it back as 1, and so do
        // the later ones.
        QCOMPARE(ui.advanceProgress(6, 10), 1);
        // 30 of 10 would be 300%, but the text stops at 100%.
        QCOMPARE(ui.advanceProgress(30, 10), 1);
        QCOMPARE(dialog->percentText(), QStringLiteral("100%"));

        QCOMPARE(ui.advanceProgress(0, 0), 1);
        QVERIFY(ui.progressDialog() == nullptr);
        QVERIFY(frame.isEnabled());

        // A dialog opened afresh does not inherit the earlier cancel, so its first report returns
        // 0.
        ui.openProgress(sjis(u8"次検索処理中"));
        QCOMPARE(ui.advanceProgress(1, 3), 0);
        ui.advanceProgress(0, 0);
    }

    void escapeAndTheCloseBoxOnlyAskForCancel() {
        QtUserInterface ui;
        ui.openProgress("x");
        QTest::keyClick(ui.progressDialog(), Qt::Key_Escape);
        QVERIFY(ui.progressDialog()->isVisible());
        QCOMPARE(ui.advanceProgress(1, 2), 1);
        ui.openProgress("y");
        // False from close() means the dialog refused to close; the request to cancel comes out of
        // the next report.
        QVERIFY(!ui.progressDialog()->close());
        QCOMPARE(ui.advanceProgress(1, 2), 1);
        ui.advanceProgress(0, 0);
    }

    void longCaptionsAreCutWithoutSplittingACharacter() {
        QtUserInterface ui;
        std::string caption(102, 'a');
        // 漢 takes two bytes in CP932, which makes the caption 104 bytes long. A cut after byte 103
        // would leave half a character, so the expected title drops all of it.
        caption += sjis(u8"漢");
        ui.openProgress(caption);
        QCOMPARE(ui.progressDialog()->windowTitle(), QString(102, QLatin1Char('a')));
        ui.advanceProgress(0, 0);
    }

    void barFillsItsShareOfTheWidthInBlue() {
        QtUserInterface ui;
        ui.openProgress("x");
        ui.advanceProgress(1, 4);
        auto* bar = ui.progressDialog()->findChild<ProgressBarArea*>();
        // A quarter of 200 pixels is 50, so x 25 lies inside the filled part and x 150 beyond it.
        bar->resize(200, 16);
        const QImage image = bar->grab().toImage();
        QCOMPARE(QColor(image.pixel(25, 8)), QColor(0, 0, 255));
        QVERIFY(QColor(image.pixel(150, 8)) != QColor(0, 0, 255));
        ui.advanceProgress(0, 0);
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::UserInterfaceTest)
#include "user_interface_test.moc"

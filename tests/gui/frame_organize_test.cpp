#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "frame_fixture.h"
#include "modal_answer.h"
#include "gui/qt_text.h"
#include "shell/frame_commands.h"
#include "text/encoding.h"
#include "views/window_commands.h"

namespace kelm {

using test::FrameFixture;

namespace {

// The environment file the fixture's profile names: forum messages by forum, nothing else.
void writeOrganizeTables(const FrameFixture& fixture) {
    std::string bytes;
    for (char c : test::cp932(u8";1.60 test\nログ整理出力ﾌｧｲﾙ設定(大分類)\n004=$F.LOG\n000=\nEND\n"
                              u8"ログ整理出力ﾌｧｲﾙ設定(詳細分類)\n004=$F$B.LOG\n000=\nEND\n"))
        bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::ofstream(fixture.directory() + "/none.cfg", std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

template <typename T>
T* child(QWidget* dialog, const char* name) {
    T* widget = dialog->findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) qWarning("no %s in the dialog", name);
    return widget;
}

// Answers every modal dialog that comes up for as long as the timer lives.
std::unique_ptr<QTimer> answerEachModal(std::function<void(QWidget*)> action) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(5);
    QObject::connect(timer.get(), &QTimer::timeout, [action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || modal->property("answered").toBool()) return;
        modal->setProperty("answered", true);
        modal->activateWindow();
        if (!QTest::qWaitForWindowActive(modal)) qWarning("the dialog did not become active");
        action(modal);
    });
    timer->start();
    return timer;
}

const std::string kFirstLineOf43 = toUtf8(test::cp932(u8"00043/00045 ABC01234"));

}  // namespace

class FrameOrganizeTest : public QObject {
    Q_OBJECT
private slots:
    // Into LogoutDir, after the question; the log stays open with LogEndMode 0 and is
    // deleted with its tens digit 1 once organized cleanly.
    void organizingFromTheFrameFilesTheItems() {
        FrameFixture fixture;
        writeOrganizeTables(fixture);
        const std::string log = fixture.log("a.log");
        FrameWindow& frame = fixture.start({log});
        QVERIFY(frame.activeLogWindow() != nullptr);
        QVERIFY(!fixture.greyed(kCmdOrganizeCoarse));
        const std::string out = fixture.directory() + "/out/forums";
        fixture.settings().LogoutDir = out;
        fixture.ui().answer(true);
        frame.runCommand(kCmdOrganizeCoarse);
        QCOMPARE(fixture.ui().questions().back(), std::string("ﾛｸﾞ整理(大分類)を行いますか"));
        QVERIFY(toUtf8(readFile(out + "/FSAMPLE.LOG")).starts_with(kFirstLineOf43));
        QCOMPARE(frame.logWindows().size(), std::size_t{1});

        fixture.settings().LogEndMode = 10;
        fixture.ui().answer(true);
        frame.runCommand(kCmdOrganizeCoarse);
        QCOMPARE(fixture.ui().questions().back(),
                 std::string("ﾛｸﾞ整理(大分類)済です。ﾛｸﾞ整理(大分類)を行いますか"));
        QApplication::processEvents();
        QVERIFY(frame.logWindows().empty());
        QVERIFY(!exists(log));
    }

    // "ErrFileDlg": 再試行 waits for a name and files the items there, which lets LogEndMode
    // delete the log; 中止 keeps the log and its window whatever LogEndMode says.
    void aFileThatCannotBeOpenedIsAskedAbout() {
        for (bool retry : {true, false}) {
            FrameFixture fixture(0, "LogEndMode=10\r\n");
            writeOrganizeTables(fixture);
            const std::string log = fixture.log("a.log");
            FrameWindow& frame = fixture.start({log});
            fixture.settings().LogoutDir = fixture.directory() + "/out";
            std::filesystem::create_directories(fixture.directory() + "/out/FSAMPLE.LOG");
            const std::string other = fixture.directory() + "/other.LOG";
            int asked = 0;
            bool retryWaited = false;
            // Message 46 comes after a room heading that closed the file opened for 43 and 44,
            // and tries the failed name again.
            auto answering = answerEachModal([&](QWidget* dialog) {
                if (dialog->objectName() == QStringLiteral("ErrFileDlg")) ++asked;
                auto* name = child<QLineEdit>(dialog, "name");
                auto* retryButton = child<QPushButton>(dialog, "retry");
                if (name == nullptr || retryButton == nullptr) return;
                QCOMPARE(name->text().toStdString(), fixture.directory() + "/out/FSAMPLE.LOG");
                if (!retry) return child<QPushButton>(dialog, "stop")->click();
                name->clear();
                retryWaited = !retryButton->isEnabled();
                test::commitText(name, QString::fromStdString(other));
                QTest::keyClick(dialog, Qt::Key_Return);
            });
            fixture.ui().answer(true);
            frame.runCommand(kCmdOrganizeCoarse);
            QApplication::processEvents();
            QCOMPARE(asked, retry ? 2 : 1);
            QCOMPARE(exists(log), !retry);
            QCOMPARE(frame.logWindows().size(), std::size_t{retry ? 0u : 1u});
            if (retry) {
                QVERIFY(retryWaited);
                QVERIFY(toUtf8(readFile(other)).starts_with(kFirstLineOf43));
            }
        }
    }

    // -o: organized right after loading, no question, and the log gone as the units digit
    // says; Batmode then ends the program.
    void aBatchRunOrganizesOnOpening() {
        FrameFixture fixture(0, "LogEndMode=1\r\nBatmode=1\r\n");
        writeOrganizeTables(fixture);
        const std::string log = fixture.log("a.log");
        const std::string out = fixture.directory() + "/batch";
        FrameWindow& frame = fixture.start({"-o", "-D", out, log});
        QVERIFY(fixture.ui().questions().empty());
        QVERIFY(toUtf8(readFile(out + "/FSAMPLE.LOG")).starts_with(kFirstLineOf43));
        QVERIFY(!exists(log));
        QVERIFY(frame.logWindows().empty());
        QVERIFY(!fixture.continuesAfterStart());
    }

    // -Z organizes in detail after opening; with the units digit 3 the log is then shown, and
    // the program goes on.
    void organizingAfterOpeningCanKeepTheLogOpen() {
        FrameFixture fixture(0, "LogEndMode=3\r\nBatmode=1\r\n");
        writeOrganizeTables(fixture);
        const std::string log = fixture.log("a.log");
        const std::string out = fixture.directory() + "/rooms";
        FrameWindow& frame = fixture.start({"-Z", "-D", out, log});
        QVERIFY(toUtf8(readFile(out + "/FSAMPLE_2.LOG")).starts_with(kFirstLineOf43));
        QVERIFY(exists(log));
        QCOMPARE(frame.logWindows().size(), std::size_t{1});
        QVERIFY(frame.logWindows().front()->isVisible());
        QVERIFY(fixture.continuesAfterStart());
    }

    // 一括整理 organizes the logs chosen in its dialog as a batch run does, without a question.
    void theBatchCommandOrganizesTheLogsChosen() {
        FrameFixture fixture(0, "LogEndMode=3\r\n");
        writeOrganizeTables(fixture);
        const std::string log = fixture.log("a.log");
        const std::string out = fixture.directory() + "/chosen";
        fixture.settings().LogoutDir = out;
        FrameWindow& frame = fixture.start({});
        test::whenModal([&](QWidget* box) {
            QLineEdit* name = child<QComboBox>(box, "name")->lineEdit();
            name->setText(toQString(log));
            child<QPushButton>(box, "ok")->click();
        });
        frame.runCommand(kCmdBatchLogs);
        QTRY_VERIFY(exists(out + "/FSAMPLE.LOG"));
        QVERIFY(toUtf8(readFile(out + "/FSAMPLE.LOG")).starts_with(kFirstLineOf43));
        QVERIFY(fixture.ui().questions().empty());
        QVERIFY(exists(log));
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::FrameOrganizeTest)
#include "frame_organize_test.moc"

/*
 * Drives the print settings dialog through a real frame and checks what reaches the profile. A
 * handler is armed with whenModal before kCmdPrintSettings runs, because the command returns only
 * once the dialog has been answered. The results are then read from the profile text, the settings
 * and the messages. Messages count from a number taken after start-up, so whatever start-up itself
 * reports does not matter.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "frame_fixture.h"
#include "modal_answer.h"
#include "shell/frame_commands.h"

namespace kelm {

using test::FrameFixture;
using test::whenModal;

namespace {

// Matches the whole caption, so half-width kana must be given as the button shows them. Without a
// match the dialog is left as it was and only a warning is printed.
void click(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    qWarning("no button %s", qPrintable(text));
}

void setMargins(QWidget* dialog, std::initializer_list<int> values) {
    // Values go to these names by position, so a list holds at most four: {12, 8, 15, 5} is top
    // 12, bottom 8, left 15, right 5.
    const char* names[] = {"top", "bottom", "left", "right"};
    int i = 0;
    for (int value : values) dialog->findChild<QSpinBox*>(names[i++])->setValue(value);
}

// The messages since the first count of them.
std::vector<std::string> errorsSince(FrameFixture& fixture, std::size_t first) {
    // One local copy supplies both iterators; first must not exceed its size.
    const std::vector<std::string> all = fixture.ui().errors();
    return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
}

bool hasLine(const std::string& profile, const std::string& line) {
    // The line breaks on both sides make this a whole-line match: Prtgyo=1 is not found in
    // Prtgyo=12.
    return profile.find("\r\n" + line + "\r\n") != std::string::npos;
}

}  // namespace

class PrintSetTest : public QObject {
    Q_OBJECT
private slots:
    void okStoresTheLayoutInTheProfile() {
        FrameFixture fixture;
        FrameWindow& frame = fixture.start({});
        const std::size_t startErrors = fixture.ui().errors().size();
        QString caption;
        whenModal([&](QWidget* dialog) {
            caption = dialog->windowTitle();
            setMargins(dialog, {12, 8, 15, 5});
            dialog->findChild<QRadioButton*>("spacing1")->click();
            dialog->findChild<QCheckBox*>("pageNumber")->click();
            dialog->findChild<QCheckBox*>("fileName")->click();
            dialog->findChild<QComboBox*>("size")->setEditText("12");
            click(dialog, "OK");
        });
        frame.runCommand(kCmdPrintSettings);
        QCOMPARE(caption, QString::fromUtf8(u8"印刷の設定"));
        const std::string profile = fixture.profileText();
        // pageNumber and fileName end up in one value, Prtpage=5. Prtbold and PrtFont were not
        // touched in the dialog but are expected in the profile too.
        for (const char* line : {"Prttop=12", "Prtbtm=8", "Prtleft=15", "Prtright=5", "Prtgyo=1",
                                 "Prtpage=5", "PrtSize=12", "Prtbold=0", "PrtFont=System"})
            QVERIFY2(hasLine(profile, line), line);
        QCOMPARE(fixture.settings().Prtgyo, std::int16_t{1});
        QVERIFY(errorsSince(fixture, startErrors).empty());
    }

    void refusedChoicesAreToldAndNothingIsStored() {
        struct Case {
            const char* name;
            std::initializer_list<int> margins;
            const char* size;
            std::string error;
        };
        const Case cases[] = {
            {"margins past the page",
             {0, 0, 150, 150},
             "10",
             "マージンが大きすぎて、1行も印刷できません"},
            {"a size not offered", {0, 0, 0, 0}, "11", "ポイントが選択されていません"},
        };
        for (const Case& c : cases) {
            // A fresh fixture for each case keeps the profile and messages of one case out of the
            // next.
            FrameFixture fixture;
            FrameWindow& frame = fixture.start({});
            const std::size_t startErrors = fixture.ui().errors().size();
            std::vector<std::string> told;
            whenModal([&](QWidget* dialog) {
                setMargins(dialog, c.margins);
                dialog->findChild<QComboBox*>("size")->setEditText(c.size);
                click(dialog, "OK");
                // Read between the two clicks, so the message is known to come from OK. The
                // refused dialog is still open, and the cancel button then ends it.
                told = errorsSince(fixture, startErrors);
                click(dialog, QString::fromUtf8(u8"ｷｬﾝｾﾙ"));
            });
            frame.runCommand(kCmdPrintSettings);
            QCOMPARE(told, std::vector<std::string>{c.error});
            QVERIFY2(fixture.profileText().find("Prttop") == std::string::npos, c.name);
        }
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::PrintSetTest)
#include "print_set_test.moc"

/*
 * Opens the heading dialog over a small built log and works it by keyboard, mouse and buttons. A
 * handler armed with whenModal acts while chooseHeading() is blocked in the dialog, and copies out
 * what it saw for the checks that follow. The result is the heading's place in the log counted
 * from 1, whatever order the list shows, or 0 after a cancel. The sort switch starts from OyaSort
 * in a profile beside the log and is written back there on acceptance.
 */
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>

#include "gui/heading_dialog.h"
#include "modal_answer.h"
#include "shell/settings_profile.h"
#include "text/encoding.h"
#include "unit/views/built_log.h"
#include "views/heading_list.h"

namespace kelm {

using test::BuiltLog;
using test::LogRow;
using test::whenModal;

namespace {

constexpr LogRow heading(std::u8string_view title) {
    return {.kind = kKindRoomHeading, .title = title};
}
constexpr LogRow message() {
    return {.kind = kKindForumMessage};
}

// Reads the texts in row order, so comparing the result checks the list's sorting as well as its
// contents.
QStringList rows(QListWidget* list) {
    QStringList result;
    for (int i = 0; i < list->count(); ++i) result << list->item(i)->text();
    return result;
}

}  // namespace

// Where the dialog keeps OyaSort: a profile beside the log.
struct SortHome {
    // The reader holds the log by reference, so the BuiltLog must outlive this object; the tests
    // declare it first for that reason. Reading goes to the file itself and so shows what was
    // really written, not what the settings hold in memory.
    explicit SortHome(BuiltLog& log, const std::string& lines = {})
        : profile(log.files, log.dir.write("dazedur.ini", "[DazeDur Setup]\r\n" + lines)),
          read([&log] { return log.dir.read("dazedur.ini"); }) {}
    Settings settings;
    SettingsProfile profile;
    std::function<std::string()> read;
};

class HeadingDialogTest : public QObject {
    Q_OBJECT
private:
    // Three rooms; the current item stands in the second one.
    BuiltLog makeLog() {
        return BuiltLog{heading(u8"Ｂ会議室"), message(), heading(u8"Ｃ会議室"), message(),
                        heading(u8"Ａ会議室")};
    }

private slots:
    void opensInListOrderAtTheCurrentHeading() {
        BuiltLog log = makeLog();
        log.doc.view.current = &log[3];
        HeadingList list(log.doc, false);
        SortHome home(log);
        QtHeadingDialog dialog(nullptr, home.settings, home.profile, {});
        QString title;
        QStringList shown;
        int row = -1;
        // Has to be armed before chooseHeading(), which does not return until the dialog is
        // closed.
        whenModal([&](QWidget* modal) {
            title = modal->windowTitle();
            auto* entries = modal->findChild<QListWidget*>(QStringLiteral("headings"));
            shown = rows(entries);
            row = entries->currentRow();
            QTest::keyClick(entries, Qt::Key_Return);
        });
        // Rows count from 0 and the result from 1, so row 1, Ｃ会議室, comes back as 2.
        QCOMPARE(dialog.chooseHeading(list), 2);
        QCOMPARE(title, QStringLiteral("親ﾀｲﾄﾙへの移動"));
        QCOMPARE(shown, (QStringList{QStringLiteral("Ｂ会議室"), QStringLiteral("Ｃ会議室"),
                                     QStringLiteral("Ａ会議室")}));
        QCOMPARE(row, 1);
    }

    void sortingKeepsTheChosenHeading() {
        BuiltLog log = makeLog();
        HeadingList list(log.doc, false);
        SortHome home(log, "OyaSort=0\r\n");
        QtHeadingDialog dialog(nullptr, home.settings, home.profile, {});
        QStringList sorted;
        whenModal([&](QWidget* modal) {
            auto* entries = modal->findChild<QListWidget*>(QStringLiteral("headings"));
            QTest::keyClick(entries, Qt::Key_End);  // Ａ会議室, position 2
            // Sent to the dialog and not to the list, because the mnemonic belongs to the sort
            // switch.
            QTest::keyClick(modal, Qt::Key_S, Qt::AltModifier);
            QTRY_VERIFY(modal->findChild<QCheckBox*>(QStringLiteral("sort"))->isChecked());
            sorted = rows(entries);
            QVERIFY(entries->currentItem() != nullptr);
            QCOMPARE(entries->currentItem()->text(), QStringLiteral("Ａ会議室"));
            modal->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        // Sorting moves Ａ会議室 from row 2 to row 0, yet the result is still its third place in the
        // log.
        QCOMPARE(dialog.chooseHeading(list), 3);
        QCOMPARE(sorted, (QStringList{QStringLiteral("Ａ会議室"), QStringLiteral("Ｂ会議室"),
                                      QStringLiteral("Ｃ会議室")}));
        QCOMPARE(home.settings.OyaSort, 1);
        QCOMPARE(home.read(), std::string("[DazeDur Setup]\r\nOyaSort=1\r\n"));
    }

    void doubleClickChoosesCancelGivesNothing() {
        BuiltLog log = makeLog();
        HeadingList list(log.doc, false);
        SortHome home(log, "OyaSort=1\r\n");
        QtHeadingDialog dialog(nullptr, home.settings, home.profile, {});
        bool sortChecked = false;
        whenModal([&](QWidget* modal) {
            sortChecked = modal->findChild<QCheckBox*>(QStringLiteral("sort"))->isChecked();
            auto* entries = modal->findChild<QListWidget*>(QStringLiteral("headings"));
            QListWidgetItem* item = entries->item(2);  // Ｃ会議室 in title order
            // visualItemRect() is in viewport coordinates, so the clicks below go to the viewport
            // and not to the list widget.
            const QPoint centre = entries->visualItemRect(item).center();
            // A real double click starts with a plain click, which selects the row first.
            QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(entries->viewport(), Qt::LeftButton, {}, centre);
        });
        // Row 2 in title order is the second heading of the log, hence 2 and not 3.
        QCOMPARE(dialog.chooseHeading(list), 2);
        QVERIFY(sortChecked);

        // ｷｬﾝｾﾙ leaves the switch where the profile has it.
        std::vector<std::string> keywords;
        QtHeadingDialog withHelp(nullptr, home.settings, home.profile,
                                 [&](std::string_view k) { keywords.emplace_back(k); });
        whenModal([&](QWidget* modal) {
            modal->findChild<QCheckBox*>(QStringLiteral("sort"))->click();
            // Help must leave the dialog open, as cancel is still to be pressed in it.
            modal->findChild<QPushButton*>(QStringLiteral("help"))->click();
            modal->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        });
        QCOMPARE(withHelp.chooseHeading(list), 0);
        // The callback gets its keyword in CP932, so the expected text is converted too.
        QCOMPARE(keywords, std::vector<std::string>{sjis(u8"親タイトル移動")});
        QCOMPARE(home.read(), std::string("[DazeDur Setup]\r\nOyaSort=1\r\n"));
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::HeadingDialogTest)
#include "heading_dialog_test.moc"

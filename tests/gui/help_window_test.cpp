/*
 * Opens the help window by menu command, by keyword and from the settings dialogs' help buttons,
 * and checks the page, the place on it and the keyword index. Keywords go in as CP932 text, fill
 * the search field and narrow the index to the matching rows, while the browser's source gives the
 * page as file name and the place as fragment. One test goes through the keywords of the dialogs
 * and the menu, and looks each of them up in the pages built into the program.
 */
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "frame_fixture.h"
#include "gui/help_window.h"
#include "gui/qt_text.h"
#include "modal_answer.h"
#include "shell/frame_commands.h"
#include "shell/help_index.h"
#include "shell/main_menu.h"
#include "text/encoding.h"

namespace kelm {

using test::FrameFixture;

namespace {

// Narrowing hides rows and does not remove them, so count() still covers the whole index and
// hidden rows have to be left out here.
std::vector<QString> shownKeywords(const HelpWindow& window) {
    std::vector<QString> shown;
    for (int row = 0; row < window.keywords().count(); ++row)
        if (!window.keywords().item(row)->isHidden())
            shown.push_back(window.keywords().item(row)->text());
    return shown;
}

// Looks for the label, so it needs no object name from the dialog. Null means that the dialog has
// no such button.
QPushButton* helpButtonOf(QWidget* dialog) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("ﾍﾙﾌﾟ(&H)")) return button;
    return nullptr;
}

// Presses ﾍﾙﾌﾟ in the next dialog and closes it; the keyword the help window then shows.
// opener: the button of that dialog which opens the one to ask instead, if any.
QString askHelpOfDialog(FrameWindow& frame, int command, const char* opener) {
    bool pressed = false;
    const auto askAndClose = [&](QWidget* dialog) {
        if (QPushButton* help = helpButtonOf(dialog)) {
            help->click();
            pressed = true;
        }
        // Rejected even when no help button was found; otherwise the modal loop would go on and
        // runCommand() would not return.
        qobject_cast<QDialog*>(dialog)->reject();
    };
    test::whenModal([&](QWidget* dialog) {
        if (opener == nullptr) return askAndClose(dialog);
        // Armed before the click, since click() returns only when the inner dialog has closed. For
        // "iconSet" the order is: display settings open, the icon dialog opens and is asked, the
        // icon dialog closes, the display settings close.
        test::whenModal(askAndClose);
        dialog->findChild<QPushButton*>(QString::fromLatin1(opener))->click();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    frame.runCommand(command);
    HelpWindow* window = frame.help().window();
    // An empty text stands for a missing button or help window and fails the caller's comparison
    // with the keyword.
    if (!pressed || window == nullptr) return {};
    return window->searchField().text();
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    void contentsOpensTheFirstPage() {
        FrameFixture f;
        FrameWindow& frame = f.start({});
        frame.runCommand(7001);
        HelpWindow* window = frame.help().window();
        QVERIFY(window != nullptr && window->isVisible());
        QCOMPARE(window->browser().source().fileName(), QString("index.html"));
        QVERIFY(window->browser().toPlainText().contains("ｼﾞｬﾝﾌﾟ メニュー"));
    }

    void aKeywordOpensItsPlaceAndNarrowsTheIndex() {
        FrameFixture f;
        FrameWindow& frame = f.start({});
        frame.help().showKeyword(sjis(u8"切り出し"));
        HelpWindow& window = *frame.help().window();
        QCOMPARE(window.browser().source().fileName(), QString("edit.html"));
        QCOMPARE(window.browser().source().fragment(), QString("cut"));
        QCOMPARE(window.searchField().text(), QString("切り出し"));
        QCOMPARE(shownKeywords(window), std::vector<QString>{"切り出し"});

        // Choosing another keyword from the index shows its page.
        window.searchField().setText("複写");
        QVERIFY(shownKeywords(window).size() >= 2);
        // At least two keywords match at this point, and Return opens one of them. Only the page
        // is compared, not the place on it.
        QTest::keyClick(&window.searchField(), Qt::Key_Return);
        QCOMPARE(window.browser().source().fileName(), QString("edit.html"));
    }

    // The help built into the program holds a page, and the place on it, for every keyword
    // the ﾍﾙﾌﾟ buttons and the menu commands ask for.
    void everyKeywordTheProgramAsksForIsInTheBuiltHelp() {
        // The two iterators come from separate calls, so dialogHelpKeywords() has to give the same
        // storage both times.
        std::vector<std::u8string_view> keywords(dialogHelpKeywords().begin(),
                                                 dialogHelpKeywords().end());
        for (const MenuPopup& popup : mainMenu())
            for (const MenuEntry& entry : popup.entries)
                if (entry.command != 0) keywords.push_back(entry.text);
        FrameFixture f;
        FrameWindow& frame = f.start({});
        // The window has to be there before its index can be read.
        frame.help().showContents();
        const std::vector<HelpTopic>& index = frame.help().window()->index();
        for (std::u8string_view keyword : keywords) {
            const QString name = fromUtf8Text(keyword);
            const std::optional<std::string> place = helpPlace(index, sjis(keyword));
            // Leaves the test when the keyword has no place, so the dereference below is reached
            // only with a value.
            QVERIFY2(place, qPrintable(name));
            // A place such as "edit.html#cut" is split at the "#": edit.html must open among the
            // resources and contain id="cut". Without an anchor the page alone is enough.
            const QString where = QString::fromStdString(*place);
            QFile page(QStringLiteral(":/help/") + where.section('#', 0, 0));
            QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(name + " -> " + where));
            const QString anchor = where.section('#', 1);
            QVERIFY2(
                anchor.isEmpty() || page.readAll().contains(("id=\"" + anchor + "\"").toUtf8()),
                qPrintable(name + " -> " + where));
        }
    }

    // Each settings dialog's ﾍﾙﾌﾟ opens the help at the dialog's own page.
    void everySettingsDialogsHelpOpensItsPage_data() {
        QTest::addColumn<int>("command");
        // Names the button that leads on to the dialog meant. It is empty where the command opens
        // that dialog itself.
        QTest::addColumn<QByteArray>("opener");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("anchor");
        const QByteArray none;
        QTest::newRow("KankyouSet") << kCmdEnvironmentSettings << none << "環境の設定"
                                    << "env";
        QTest::newRow("SousaSet") << kCmdOperationSettings << none << "操作の設定"
                                  << "operation";
        QTest::newRow("DispSet") << kCmdDisplaySettings << none << "画面モードの設定"
                                 << "dispmode";
        // The icon dialog has no command in this table; it is reached through a button of the
        // display settings.
        QTest::newRow("IconSet") << kCmdDisplaySettings << QByteArray("iconSet")
                                 << "スピードアイコンの設定"
                                 << "iconset";
        QTest::newRow("ColorSet") << kCmdColorSettings << none << "色の設定"
                                  << "color";
        QTest::newRow("SelectFont") << kCmdFontSettings << none << "フォントの設定"
                                    << "font";
        QTest::newRow("font chooser")
            << kCmdFontSettings << QByteArray("titleFont") << "フォントの指定"
            << "fontchooser";
        QTest::newRow("KeySet") << kCmdKeySettings << none << "キー＆マウスの設定"
                                << "keys";
        QTest::newRow("PrintSet") << kCmdPrintSettings << none << "印刷の設定"
                                  << "printset";
    }
    void everySettingsDialogsHelpOpensItsPage() {
        QFETCH(int, command);
        QFETCH(QByteArray, opener);
        QFETCH(QString, keyword);
        QFETCH(QString, anchor);
        FrameFixture f;
        FrameWindow& frame = f.start({});
        // The helper tests for a null pointer, so an empty name is turned into one. The pointer
        // from constData() stays valid because opener lives until the test ends.
        const QString asked =
            askHelpOfDialog(frame, command, opener.isEmpty() ? nullptr : opener.constData());
        QCOMPARE(asked, keyword);
        QCOMPARE(frame.help().window()->browser().source().fragment(), anchor);
    }

    void keywordSearchStartsWithTheWholeIndex() {
        FrameFixture f;
        FrameWindow& frame = f.start({});
        frame.runCommand(7002);
        HelpWindow& window = *frame.help().window();
        QVERIFY(window.searchField().text().isEmpty());
        // Equal counts mean that no row is hidden.
        QCOMPARE(shownKeywords(window).size(), static_cast<std::size_t>(window.keywords().count()));
        // A keyword the index does not hold is only searched for.
        frame.help().showKeyword(sjis(u8"存在しない語"));
        QVERIFY(shownKeywords(window).empty());
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::HelpWindowTest)
#include "help_window_test.moc"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>

#include "frame_fixture.h"
#include "gui/help_window.h"
#include "gui/qt_text.h"
#include "text/encoding.h"

namespace kelm {

using test::FrameFixture;

namespace {

std::vector<QString> shownKeywords(const HelpWindow& window) {
    std::vector<QString> shown;
    for (int row = 0; row < window.keywords().count(); ++row)
        if (!window.keywords().item(row)->isHidden())
            shown.push_back(window.keywords().item(row)->text());
    return shown;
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
        QTest::keyClick(&window.searchField(), Qt::Key_Return);
        QCOMPARE(window.browser().source().fileName(), QString("edit.html"));
    }

    void keywordSearchStartsWithTheWholeIndex() {
        FrameFixture f;
        FrameWindow& frame = f.start({});
        frame.runCommand(7002);
        HelpWindow& window = *frame.help().window();
        QVERIFY(window.searchField().text().isEmpty());
        QCOMPARE(shownKeywords(window).size(), static_cast<std::size_t>(window.keywords().count()));
        // A keyword the index does not hold is only searched for.
        frame.help().showKeyword(sjis(u8"存在しない語"));
        QVERIFY(shownKeywords(window).empty());
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::HelpWindowTest)
#include "help_window_test.moc"

/*
 * Converts half-width kana, kanji and a circled digit from Shift JIS bytes to a QString and back,
 * expecting the same bytes.
 */
#include <QTest>

#include "gui/qt_text.h"
#include "text/encoding.h"

namespace kelm {

class QtTextTest : public QObject {
    Q_OBJECT
private slots:
    void roundTripsJapaneseAndHalfWidth() {
        const std::string bytes = sjis(u8"ﾀｲﾄﾙ画面 ①");
        QCOMPARE(toQString(bytes), QString::fromUtf8("ﾀｲﾄﾙ画面 ①"));
        QCOMPARE(fromQString(toQString(bytes)), bytes);
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::QtTextTest)
#include "qt_text_test.moc"

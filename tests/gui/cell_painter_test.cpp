/*
 * Checks how a row of Shift_JIS bytes is painted on a grid of fixed cells, and how colour items
 * are read from the settings. A row is painted into a small image in memory, and the tests look
 * only at which colours turn up in each cell, so they do not depend on exact glyph shapes.
 */
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>

#include "gui/cell_painter.h"
#include "gui/color_items.h"
#include "text/encoding.h"

namespace kelm {

namespace {

constexpr CellGeometry kCell{8, 16, 13};
constexpr int kCells = 10;

// Paints one row on white and returns it.
QImage paint(std::string_view bytes, int firstColumn, std::span<const CellSpan> spans = {}) {
    QImage image(kCells * kCell.width, kCell.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(14);
    // Without smoothing, glyph pixels have exactly the text colour; blended edge pixels would
    // break the tests that allow a single colour in a cell.
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    CellPainter(painter, kCell).paintRow(0, bytes, firstColumn, Qt::black, spans);
    return image;
}

// The colours found in one cell.
QSet<QRgb> cellColours(const QImage& image, int cell) {
    QSet<QRgb> colours;
    for (int x = cell * kCell.width; x < (cell + 1) * kCell.width; ++x) {
        // The alpha byte is forced to 255 so that the values compare equal to those made by qRgb.
        for (int y = 0; y < kCell.height; ++y) colours.insert(image.pixel(x, y) | 0xff000000u);
    }
    return colours;
}

const QRgb kWhitePixel = qRgb(255, 255, 255);
const QRgb kBlackPixel = qRgb(0, 0, 0);
const QRgb kRedPixel = qRgb(255, 0, 0);
const QRgb kYellowPixel = qRgb(255, 255, 0);

}  // namespace

class CellPainterTest : public QObject {
    Q_OBJECT
private slots:
    void everyByteKeepsItsCell() {
        // A, 漢 over cells 1-2, ｱ, a control byte, B, a lead byte without its trail.
        const std::string row = "A" + sjis(u8"漢ｱ") + "\x01" + "B" + "\x88";
        // The span covers cells 1 and 2, both halves of 漢, so red and yellow are expected in each
        // and no white may be left over.
        const CellSpan span{1, 2, Qt::red, QColor(Qt::yellow)};
        const QImage image = paint(row, 0, std::span(&span, 1));

        QVERIFY(cellColours(image, 0).contains(kBlackPixel));
        for (int cell : {1, 2}) {
            const QSet<QRgb> colours = cellColours(image, cell);
            QVERIFY2(colours.contains(kRedPixel), "the span's text colour");
            QVERIFY2(colours.contains(kYellowPixel), "the span's background");
            QVERIFY(!colours.contains(kWhitePixel));
        }
        // The row is 7 bytes for cells 0 to 6. ｱ is a single byte and takes cell 3 alone.
        QVERIFY(cellColours(image, 3).contains(kBlackPixel));
        // The control byte draws nothing but still uses up its cell, which is why B is found in
        // cell 5 and not in 4. The lone lead byte likewise leaves cell 6 blank.
        QCOMPARE(cellColours(image, 4), QSet<QRgb>{kWhitePixel});
        QVERIFY(cellColours(image, 5).contains(kBlackPixel));
        QCOMPARE(cellColours(image, 6), QSet<QRgb>{kWhitePixel});
    }

    void scrollingMovesByBytes_data() {
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<QList<bool>>("inked");  // cells 0-4
        // 漢字A: 漢 bytes 0-1, 字 bytes 2-3, A byte 4.
        QTest::newRow("from 0") << 0 << QList<bool>{true, true, true, true, true};
        // Starting at byte 1 puts the second half of 漢 in cell 0, 字 in cells 1-2 and A in cell 3;
        // cell 4 lies past the 5 bytes.
        QTest::newRow("half a character") << 1 << QList<bool>{true, true, true, true, false};
        QTest::newRow("from 2") << 2 << QList<bool>{true, true, true, false, false};
        QTest::newRow("past the row") << 5 << QList<bool>{false, false, false, false, false};
    }
    void scrollingMovesByBytes() {
        QFETCH(int, firstColumn);
        QFETCH(QList<bool>, inked);
        const QImage image = paint(sjis(u8"漢字A"), firstColumn);
        for (int cell = 0; cell < inked.size(); ++cell) {
            const bool hasInk = cellColours(image, cell).contains(kBlackPixel);
            QVERIFY2(hasInk == inked[cell], qPrintable(QStringLiteral("cell %1").arg(cell)));
        }
    }

    void colourItemsComeFromTheSettings() {
        Settings settings;
        QCOMPARE(colorItem(settings, kColorTitleFocused), QColor(0xff, 0xff, 0x99));
        QCOMPARE(colorItem(settings, kColorContentUnfocused), QColor(0xdd, 0xff, 0xff));
        // 300 is above the range of a colour part and comes out as 255; 0 and 18 pass unchanged.
        settings.Color[16] = {300, 0, 18};
        QCOMPARE(colorItem(settings, kColorSearchHit), QColor(255, 0, 18));
        // Numbers outside the list of items, here 24 and -1, fall back to the colour of the
        // content text.
        QCOMPARE(colorItem(settings, 24), colorItem(settings, kColorContentText));
        QCOMPARE(colorItem(settings, -1), colorItem(settings, kColorContentText));
    }
};

}  // namespace kelm

QTEST_MAIN(kelm::CellPainterTest)
#include "cell_painter_test.moc"

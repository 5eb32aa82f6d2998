/*
 * Offers the font faces that pass keepsOneCellPerByte() and returns the chosen face, style and
 * size as a FontChoice. A change of face refills the size list through listSizes(). The size lives
 * in m_points rather than in the list, so it survives a face that does not offer it, while
 * choice() reads face and style straight from their lists.
 */
#include "gui/font_chooser.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialog_parts.h"
#include "gui/pane_fonts.h"
#include "gui/qt_text.h"
#include "shell/help_index.h"
#include "text/encoding.h"

namespace kelm {

namespace {

// Rows of the style list: bit 0 bold, bit 1 italic.
const QString kStyles[] = {QStringLiteral("標準"), QStringLiteral("太字"), QStringLiteral("斜体"),
                           QStringLiteral("太字 斜体")};

// The match ignores case; without a match the current row stays as it was.
void selectText(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
    if (!found.isEmpty()) list->setCurrentItem(found.front());
}

}  // namespace

bool keepsOneCellPerByte(const QString& family) {
    if (QFontDatabase::isFixedPitch(family)) return true;
    const QFontMetrics metrics(QFont(family, 12));
    // The digit's width is the cell. A face whose i is narrower than its 0 fails on the first
    // character tried.
    const int cell = metrics.horizontalAdvance(QLatin1Char('0'));
    for (QChar c : QStringLiteral("iMW.m_ｱ"))
        if (metrics.horizontalAdvance(c) != cell) return false;
    return true;
}

FontChooserDialog::FontChooserDialog(const QString& title, const FontChoice& working,
                                     HelpRequest help, QWidget* parent)
    : QDialog(parent),
      m_faces(named(new QListWidget(this), "faces")),
      m_styles(named(new QListWidget(this), "styles")),
      m_sizes(named(new QListWidget(this), "sizes")),
      m_points(working.points) {
    setObjectName(QStringLiteral("Font2Dlg"));
    setWindowTitle(title);
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family) && keepsOneCellPerByte(family))
            m_faces->addItem(family);
    for (const QString& style : kStyles) m_styles->addItem(style);
    // The bits double as the row number in kStyles: bold and italic give 1 | 2 = 3, the row 太字 斜体.
    const int bits = (working.bold ? 1 : 0) | (working.italic ? 2 : 0);
    m_styles->setCurrentRow(bits);
    connect(m_faces, &QListWidget::currentTextChanged, this, [this] { listSizes(); });
    connect(m_sizes, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) m_points = text.toInt();
    });
    // "FixedSys" and missing faces show as the face that stands in for them.
    selectText(m_faces, paneFont(working.name, working.points, bits).family());
    // Needed for a face that is not in the list: no row changes then, no signal comes, and the
    // sizes would stay empty.
    listSizes();

    QVBoxLayout* buttons = sideButtons(this, helpAt(std::move(help), kHelpFontChooser));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(labelled(QStringLiteral("フォント名"), m_faces, 0), 2);
    layout->addLayout(labelled(QStringLiteral("スタイル"), m_styles, 0), 1);
    layout->addLayout(labelled(QStringLiteral("サイズ"), m_sizes, 0), 1);
    layout->addLayout(buttons);
}

// The sizes the face offers, the working size kept when it is one of them.
void FontChooserDialog::listSizes() {
    // Kept aside because a change of the current row during the refill reaches the handler that
    // writes m_points.
    const int points = m_points;
    m_sizes->clear();
    QList<int> sizes = QFontDatabase::pointSizes(
        m_faces->currentItem() != nullptr ? m_faces->currentItem()->text() : QString());
    if (sizes.isEmpty()) sizes = QFontDatabase::standardSizes();
    for (int size : sizes) m_sizes->addItem(QString::number(size));
    m_points = points;
    // With a working size of 13 and sizes 10, 12 and 14 no row is selected here, yet choice()
    // still returns 13.
    selectText(m_sizes, QString::number(points));
}

FontChoice FontChooserDialog::choice() const {
    // Without a current row currentRow() is -1, which becomes 0, the plain style.
    const int bits = std::max(0, m_styles->currentRow());
    const QString face =
        m_faces->currentItem() != nullptr ? m_faces->currentItem()->text() : QString();
    return {fromQString(face), static_cast<std::int16_t>(m_points), (bits & 1) != 0,
            (bits & 2) != 0};
}

}  // namespace kelm

#include "gui/color_dialog.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/color_items.h"
#include "gui/dialog_parts.h"
#include "gui/qt_text.h"
#include "shell/color_settings.h"
#include "shell/help_index.h"

namespace kelm {

namespace {

QPushButton* makeButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

// Box 103: "サンプル行" in the item's sample colours.
class ColorSample final : public QWidget {
public:
    ColorSample(const Settings& copy, QWidget* parent) : QWidget(parent), m_copy(copy) {
        setObjectName(QStringLiteral("sample"));
        setMinimumSize(160, 40);
    }
    void showItem(int item) {
        m_item = item;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_item < 0) return;
        const ColorItemEntry& entry = colorItemEntries()[static_cast<std::size_t>(m_item)];
        QPainter painter(this);
        painter.fillRect(rect(), colorItem(m_copy, entry.sampleBackground));
        painter.setPen(colorItem(m_copy, entry.sampleText));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("サンプル行"));
    }

private:
    const Settings& m_copy;
    int m_item = -1;
};

ColorSettingsDialog::ColorSettingsDialog(const Settings& settings, HelpRequest help,
                                         QWidget* parent)
    : QDialog(parent),
      m_copy(settings),
      m_items(new QListWidget(this)),
      m_sample(new ColorSample(m_copy, this)) {
    setObjectName(QStringLiteral("ColorSet"));
    setWindowTitle(QStringLiteral("色の設定"));
    m_items->setObjectName(QStringLiteral("items"));
    m_items->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const ColorItemEntry& entry : colorItemEntries())
        m_items->addItem(fromUtf8Text(entry.name));

    QPushButton* choose = makeButton(QStringLiteral("色設定"), "choose", this);
    QPushButton* ok = makeButton(QStringLiteral("OK"), "ok", this);
    QPushButton* cancel = makeButton(QStringLiteral("ｷｬﾝｾﾙ"), "cancel", this);
    QPushButton* helpButton = makeButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), "help", this);
    ok->setDefault(true);
    connect(m_items, &QListWidget::currentRowChanged, m_sample, &ColorSample::showItem);
    connect(m_items, &QListWidget::itemDoubleClicked, this, &ColorSettingsDialog::chooseColor);
    connect(choose, &QPushButton::clicked, this, &ColorSettingsDialog::chooseColor);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, helpAt(std::move(help), kHelpColorSet));

    auto* side = new QVBoxLayout;
    side->addWidget(m_sample);
    side->addWidget(choose);
    side->addStretch();
    side->addWidget(ok);
    side->addWidget(cancel);
    side->addWidget(helpButton);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_items, 1);
    layout->addLayout(side);
    m_items->setCurrentRow(0);
}

void ColorSettingsDialog::chooseColor() {
    const int item = m_items->currentRow();
    if (item < 0) return;
    for (std::size_t i = 0; i < kCustomColors; ++i)
        QColorDialog::setCustomColor(static_cast<int>(i), toQColor(m_copy.Color2[i]));
    QColorDialog chooser(toQColor(m_copy.Color[static_cast<std::size_t>(item)]), this);
    if (chooser.exec() != QDialog::Accepted) return;
    m_copy.Color[static_cast<std::size_t>(item)] = toRgb(chooser.selectedColor());
    for (std::size_t i = 0; i < kCustomColors; ++i)
        m_copy.Color2[i] = toRgb(QColorDialog::customColor(static_cast<int>(i)));
    m_sample->update();
}

}  // namespace kelm

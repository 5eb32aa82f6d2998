/*
 * Shows how far an operation has come and passes on the wish to stop it. setPercent updates the
 * painted bar and the text beside it together. The button, reject() and closeEvent() all end in
 * cancelRequested and none of them closes the window, so whoever runs the operation has to take
 * the dialog down.
 */
#include "gui/progress_dialog.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/qt_text.h"
#include "platform/progress_state.h"

namespace kelm {

ProgressBarArea::ProgressBarArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bar"));
}

void ProgressBarArea::setPercent(int percent) {
    m_percent = std::clamp(percent, 0, 100);
    update();
}

QSize ProgressBarArea::sizeHint() const {
    return {220, 16};
}

void ProgressBarArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.eraseRect(rect());
    // Integer division rounds down: at 220 pixels 50 percent gives 110, while at 60 pixels 1
    // percent gives 0 and nothing is drawn.
    const int width = this->width() * m_percent / 100;
    if (width <= 0) return;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(QColor(0, 0, 255));
    // The outline adds one pixel to the width and height given, so 109 covers the 110 pixels
    // wanted.
    painter.drawRect(0, 0, width - 1, height() - 1);
}

ProgressDialog::ProgressDialog(QWidget* parent)
    : QDialog(parent),
      m_bar(new ProgressBarArea(this)),
      m_percent(new QLabel(toQString(progressText(0)), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this)) {
    setObjectName(QStringLiteral("GrhDlg"));
    setModal(false);
    m_percent->setObjectName(QStringLiteral("percent"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    // The percentage keeps its three columns so that the bar does not shift.
    m_percent->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* barRow = new QHBoxLayout;
    barRow->addWidget(m_bar, 1);
    barRow->addWidget(m_percent);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_cancel);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barRow);
    layout->addWidget(new QLabel(QStringLiteral("暫くお待ちください"), this), 0, Qt::AlignCenter);
    layout->addLayout(buttonRow);

    m_cancel->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &ProgressDialog::cancelRequested);
}

void ProgressDialog::setPercent(int percent) {
    m_bar->setPercent(percent);
    m_percent->setText(toQString(progressText(percent)));
}

QString ProgressDialog::percentText() const {
    return m_percent->text();
}

// Esc arrives here. The base reject() is not called, because it would hide the dialog while the
// operation still runs.
void ProgressDialog::reject() {
    emit cancelRequested();
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
    // An ignored close event leaves the window open, so close() does not end the dialog either.
    event->ignore();
    emit cancelRequested();
}

}  // namespace kelm

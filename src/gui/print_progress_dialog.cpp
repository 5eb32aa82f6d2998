#include "gui/print_progress_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelm {

PrintProgressDialog::PrintProgressDialog(const QString& document, const QString& printer,
                                         QWidget* parent)
    : QDialog(parent) {
    setObjectName("IDPRINT");
    setWindowTitle(QString::fromUtf8(u8"印刷"));
    // Modal while shown, so the frame takes no commands while pages are printed.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(document, this));
    layout->addWidget(new QLabel(printer, this));
    auto* cancel = new QPushButton(QString::fromUtf8(u8"ｷｬﾝｾﾙ"), this);
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
}

}  // namespace kelm

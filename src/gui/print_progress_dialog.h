#pragma once
// "IDPRINT" (印刷): what is being printed where, and ｷｬﾝｾﾙ, which stops the printing at once.

#include <QDialog>

namespace kelm {

class PrintProgressDialog : public QDialog {
    Q_OBJECT
public:
    PrintProgressDialog(const QString& document, const QString& printer, QWidget* parent);
    bool cancelled() const { return m_cancelled; }

private:
    bool m_cancelled = false;
};

}  // namespace kelm

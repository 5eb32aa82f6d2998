#pragma once
// "ErrFileDlg": a file log organizing could not open or write, with a new name to try, the
// item to skip or the run to stop.

#include <QDialog>

#include "output/failed_output_dialog.h"

class QLineEdit;
class QPushButton;

namespace kelm {

class ErrFileDialog : public QDialog {
    Q_OBJECT
public:
    // name (CP932) opens in the field.
    explicit ErrFileDialog(std::string_view name, QWidget* parent = nullptr);
    // What the buttons chose; 取消 also for a closed dialog.
    FailedOutputAnswer answer() const;

private:
    QLineEdit* m_name;
    QPushButton* m_retry;
    FailedOutputChoice m_choice = FailedOutputChoice::Skip;
};

class QtFailedOutputDialog final : public FailedOutputDialog {
public:
    explicit QtFailedOutputDialog(QWidget* parent) : m_parent(parent) {}
    FailedOutputAnswer askAfterFailure(std::string_view name) override;

private:
    QWidget* m_parent;
};

}  // namespace kelm

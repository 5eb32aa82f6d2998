#pragma once
// "GrhDlg": the one modeless progress dialog, with its bar, percentage and 取消 button.

#include <QDialog>

class QLabel;
class QPushButton;

namespace kelm {

// Control 101: the part of the bar up to the percentage is filled blue and outlined.
class ProgressBarArea : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBarArea(QWidget* parent = nullptr);
    void setPercent(int percent);
    int percent() const { return m_percent; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_percent = 0;
};

class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget* parent = nullptr);

    void setPercent(int percent);
    QString percentText() const;

signals:
    // 取消, Esc or the window's close box: the operation is asked to stop, the dialog stays.
    void cancelRequested();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ProgressBarArea* m_bar;
    QLabel* m_percent;
    QPushButton* m_cancel;
};

}  // namespace kelm

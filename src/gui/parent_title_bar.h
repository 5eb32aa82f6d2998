#pragma once
// The parent-title line at the top of a log window: it paints what paintParentTitleLine
// gives in the parent-title font and opens the heading list on a left click.

#include <QFont>
#include <QWidget>

namespace kelm {

class LogWindowModel;

class ParentTitleBar final : public QWidget {
    Q_OBJECT
public:
    explicit ParentTitleBar(QWidget* parent);

    void attach(LogWindowModel& window);
    void setBarFont(const QFont& font);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    LogWindowModel* m_window = nullptr;
    QFont m_font;
};

}  // namespace kelm

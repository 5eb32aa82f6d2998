#pragma once
// The title screen as a widget: it paints the rows TitleView composes, one cell per byte in
// the title font, with the cursor bar, marks, emphasis words, search hits and the comment
// tree's lines, and forwards keys, mouse, wheel, bars and timers to the model.

#include "gui/pane_widget.h"

namespace kelm {

class TitlePane final : public PaneWidget {
    Q_OBJECT
public:
    explicit TitlePane(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

    int lineHeight() const override;
    int charWidth() const override;
    ScrollBarState verticalBar() const override;
    ScrollBarState horizontalBar() const override;
    void scrollVertical(const ScrollRequest& request) override;
    void scrollHorizontal(const ScrollRequest& request) override;
    void setModelSize(int width, int height) override;
    void modelKeyDown(int virtualKey) override;
    void modelTimer(int id) override;
    void modelMouseDown(MouseButton button, int x, int y, int shift) override;
    void modelMouseUp(MouseButton button, int x, int y, int shift) override;
    void modelDoubleClick(MouseButton button, int x, int y, int shift) override;
    void modelMouseMove(int x, int y) override;
};

}  // namespace kelm

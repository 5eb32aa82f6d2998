#pragma once
// The content screen as a widget: it paints the lines of the loaded item, one cell per byte in
// the content font, with emphasis words, search hits, the selection and the line-break
// mark, and forwards keys, mouse, wheel, bars and timers (the automatic display) to the model.

#include "gui/pane_widget.h"

namespace kelm {

class ContentPane final : public PaneWidget {
    Q_OBJECT
public:
    explicit ContentPane(QWidget* parent);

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

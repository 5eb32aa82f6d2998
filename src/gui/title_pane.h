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
};

}  // namespace kelm

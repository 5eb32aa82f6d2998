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
};

}  // namespace kelm

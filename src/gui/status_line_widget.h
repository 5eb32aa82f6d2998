#pragma once
// The frame's status line: it paints statusLineCells for the active log window in the status
// font, one character width per byte, and carries clicks on its cells out on that window. The
// bars' hover help replaces the line for one paint.

#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>

namespace kelm {

class LogWindowModel;
struct Settings;

class StatusLineWidget final : public QWidget {
    Q_OBJECT
public:
    // activeWindow: the active log window's model, null when none; shiftState: the key
    // table's shift state now.
    StatusLineWidget(const Settings& settings, std::function<LogWindowModel*()> activeWindow,
                     std::function<int()> shiftState, QWidget* parent);

    // The font from StsFontName, StsFontSize and StsBold again (after the settings changed).
    void applyFont();
    int charWidth() const { return m_charWidth; }

    // The long name of command code `code` until it has been painted once or the help ends.
    void showCommandHelp(int code);
    void endCommandHelp();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const Settings& m_settings;
    std::function<LogWindowModel*()> m_activeWindow;
    std::function<int()> m_shiftState;
    QFont m_font;
    int m_charWidth = 8;
    std::optional<int> m_helpCode;
};

}  // namespace kelm

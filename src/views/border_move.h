#pragma once
// Moving the border between the two screens (境界線), with the mouse or from the menu: the
// log window captures the mouse, an inverted line follows the pointer within the limits, and
// the release turns the final position into Line or Keta for every log window.

namespace kelm {

class LogWindowModel;

class BorderMove {
public:
    explicit BorderMove(LogWindowModel& window);

    // Left button down on the border gap (client pixels). Nothing in the switch layout.
    void buttonDown(int x, int y, bool fromMenu = false);
    // 境界線を変更 (4008): the pointer goes onto the border and the move starts there.
    void startFromMenu();
    void mouseMove(int x, int y);
    void buttonUp(int x, int y);
    // The arrow keys and Enter while the move is a mouse drag; false when the key is not used.
    bool keyDown(int virtualKey);

    bool active() const;

private:
    bool horizontal() const;
    // The border position for a pointer coordinate, within the limits.
    int follow(int pointer, bool nearFarEdge) const;
    int position() const;
    void setPosition(int position);
    // Takes the inverted line from the old position to the new one.
    void moveLine(int border);
    void pointerTo(int x, int y);

    LogWindowModel& m_window;
    int m_pointerX = 0;
    int m_pointerY = 0;
};

}  // namespace kelm

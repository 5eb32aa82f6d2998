#pragma once
// The title screen's step-item request: 前の項目へ / 次の項目へ, the automatic display's next
// item, and the content screen paging beyond its text. The result tells the window what is
// left for it to do: which rows to repaint, whether to reload the content, where the focus goes.

#include <cstdint>

namespace kelm {

struct LogDocument;
struct Settings;

enum class StepDirection { Previous, Next };

// The end of the list that a step or a cursor key ran into.
enum class ListEnd { None, First, Last };

// What the top-end rule leaves to the window once it has changed the view and shown its
// message.
enum class TopEndAction {
    None,
    StopAutoDisplay,  // the automatic display reached the end of the list
    FocusTitles,      // 先頭最終時ﾀｲﾄﾙに戻る: the title screen takes the focus
};

// At the first item (First) or the end of the list (Last): stops the automatic display,
// returns to the title screen, says "先頭です" / "最終です", or does nothing, as set.
TopEndAction applyTopEndRule(LogDocument& doc, const Settings& settings, ListEnd end);

struct StepResult {
    bool moved = false;  // previous is the old current item, current the new one
    ListEnd end = ListEnd::None;
    TopEndAction topEnd = TopEndAction::None;
    std::int32_t scrolledBy = 0;  // lines the title screen scrolled before repainting
    bool repaintAll = false;      // else only the rows of the previous and the current item
    bool reloadContent = false;
};

// byJumpMode: step by the document's jump mode (the menu and the automatic display); without
// it (the content screen) one item, unless ReturnMode asks for the jump mode as well.
StepResult stepItem(LogDocument& doc, const Settings& settings, StepDirection direction,
                    bool byJumpMode);

}  // namespace kelm

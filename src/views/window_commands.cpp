/*
 * Carries out a log window's menu commands. LogWindowModel::command sorts a code by range into one
 * of four handlers, for editing, jumps, display modes and the window's own switches. The handler
 * works on the document or its view state and returns a Refresh saying what must be redrawn, and
 * command hands that to refresh together with the item that was current before. Where a handler
 * passes a key or a step to a screen instead, it returns kNone, since the screen makes that move
 * itself. The sorting relies on the numeric order of the command codes.
 */
#include "views/window_commands.h"

#include <string>

#include "document/display_mode.h"
#include "document/environment_tables.h"
#include "document/log_document.h"
#include "views/comment_tree.h"
#include "views/content_selection.h"
#include "views/find_jump.h"
#include "views/find_narrow.h"
#include "views/heading_dialog.h"
#include "views/heading_list.h"
#include "views/id_mode.h"
#include "views/jumps.h"
#include "views/log_window_model.h"
#include "views/marks.h"
#include "views/output_commands.h"
#include "views/post_commands.h"
#include "views/restore_normal.h"
#include "views/tag_narrowing.h"
#include "views/view_context.h"
#include "views/virtual_keys.h"
#include "views/window_host.h"

namespace kelm {

namespace {

// The handlers return these by value. Whatever forward holds in them is overwritten in command
// before refresh sees it.
constexpr Refresh kNone{};
constexpr Refresh kMenus{0, true};
constexpr Refresh kShowCurrent{1};
constexpr Refresh kRelayout{4};

// A null result, meaning the jump gave no item, asks for no drawing at all.
Refresh showIfMoved(const TitleNode* moved) {
    return moved != nullptr ? kShowCurrent : kNone;
}

// Unlike markOrStep, this leaves the cursor where it is even when the current item alone changed.
Refresh repaintIf(MarkResult result) {
    return result != MarkResult::Nothing ? kRepaintTitles : kNone;
}

// 選択 and 既読反転: in the title screen the cursor goes on to the next title.
Refresh markAndStep(LogWindowModel& window, MarkResult result) {
    if (result == MarkResult::Nothing) return kNone;
    // With the content screen active the cursor stays, and the current item is shown again with
    // its new mark.
    if (window.document().view.activePane == kContentPane) return kShowCurrent;
    window.title().keyDown(kVkDown);
    return kNone;
}

// 切り出し, 削除 and タグ設定: a change of the current item alone steps on in the title screen;
// a change of the selection repaints the list.
Refresh markOrStep(LogWindowModel& window, int result) {
    if (result == 0) return kNone;
    // The numbers from copyItems and the cast MarkResult values meet in this one test. So 0 has to
    // mean nothing in both, and copyItems' 2, the current item alone, has to equal
    // MarkResult::CurrentOnly. With the content screen active, that result falls through to the
    // repaint below.
    if (result == static_cast<int>(MarkResult::CurrentOnly) &&
        window.document().view.activePane == kTitlePane) {
        window.title().keyDown(kVkDown);
        return kNone;
    }
    return kRepaintTitles;
}

SearchContext searchContext(LogWindowModel& window) {
    ViewContext& context = window.context();
    return {context.search, window.dialogs().searchHistory, window.dialogs().find,
            context.settings};
}

std::string contentSelection(LogWindowModel& window) {
    return selectedText(window.document(), window.context().selection);
}

// 複写 and 切り出し: 0 nothing written, 1 the selection, 2 the current item alone.
int copyItems(LogWindowModel& window, bool cut) {
    // The output commands may be absent. The 0 returned then reads as nothing written, so the
    // callers neither repaint nor step on.
    OutputCommands* output = window.dialogs().output;
    return output != nullptr ? output->copyItems(window.document(), cut) : 0;
}

int post(LogWindowModel& window) {
    PostCommands* posts = window.dialogs().posts;
    return posts != nullptr ? posts->post(window.document(), window.context().selection) : 0;
}

int copyToClipboard(LogWindowModel& window, bool quoted) {
    PostCommands* posts = window.dialogs().posts;
    // As in post, an absent handler counts as nothing done, and the caller skips the relayout.
    if (posts == nullptr) return 0;
    return posts->copyToClipboard(window.document(), window.context().selection, quoted);
}

Refresh editCommand(LogWindowModel& window, int code) {
    LogDocument& doc = window.document();
    const Settings& settings = window.context().settings;
    switch (code) {
        case kCmdPost:
            return post(window) != 0 ? kRepaintTitles : kNone;
        case kCmdClipboardCopy:
        case kCmdClipboardQuote:
            // Both clipboard codes share this case; the comparison turns the code into the quoted
            // argument.
            return copyToClipboard(window, code == kCmdClipboardQuote) != 0 ? kRelayout : kNone;
        case kCmdCopy:
            return copyItems(window, false) != 0 ? kRepaintTitles : kNone;
        case kCmdCut:
            return markOrStep(window, copyItems(window, true));
        case kCmdDelete:
            return markOrStep(window, static_cast<int>(deleteItems(doc, settings)));
        case kCmdSelect:
            return markAndStep(window, selectCurrent(doc));
        case kCmdSelectAll:
            // The calls whose result is not looked at, here and below, repaint the list whether or
            // not a mark changed.
            selectAll(doc);
            return kRepaintTitles;
        case kCmdInvertSelection:
            invertSelection(doc);
            return kRepaintTitles;
        case kCmdCancelSelection:
            cancelSelection(doc);
            return kRepaintTitles;
        case kCmdCancelDeletion:
            return repaintIf(cancelDeletion(doc, settings));
        case kCmdSetTag:
            return markOrStep(window, static_cast<int>(setTags(doc, settings)));
        case kCmdCancelTag:
            return repaintIf(cancelTags(doc, settings));
        case kCmdSetRead:
            readUpToHere(doc);
            return kRepaintTitles;
        case kCmdCancelRead:
            unreadFromHere(doc);
            return kRepaintTitles;
        case kCmdInvertRead:
            return markAndStep(window, invertRead(doc));
        default:
            // ログ整理 is the frame's to run: it may close the window.
            return kNone;
    }
}

Refresh headingListJump(LogWindowModel& window) {
    LogDocument& doc = window.document();
    // The dialog sorts the list by OyaSort when it opens.
    HeadingList list(doc, false);
    // The dialog runs first, and its choice goes straight into the jump. If the jump gives null,
    // the screens stay as they are.
    return showIfMoved(jumpToHeading(doc, window.dialogs().heading.chooseHeading(list)));
}

// Home and End go to the active screen as keys.
void keyToActiveScreen(LogWindowModel& window, int virtualKey) {
    if (window.document().view.activePane == kTitlePane) {
        window.title().keyDown(virtualKey);
    } else {
        window.content().keyDown(virtualKey);
    }
}

Refresh jumpCommand(LogWindowModel& window, int code) {
    LogDocument& doc = window.document();
    switch (code) {
        case kCmdFind:
        case kCmdFindPrevious:
        case kCmdFindNext: {
            SearchContext search = searchContext(window);
            const FindDirection direction = code == kCmdFind       ? FindDirection::Dialog
                                            : code == kCmdFindNext ? FindDirection::Next
                                                                   : FindDirection::Previous;
            // The selected text is gathered only for the search that opens the dialog; the next
            // and previous searches are handed an empty string.
            const std::string selection =
                direction == FindDirection::Dialog ? contentSelection(window) : std::string();
            return showIfMoved(findJump(doc, search, direction, selection));
        }
        case kCmdFirstLine:
            keyToActiveScreen(window, kVkHome);
            return kNone;
        case kCmdLastLine:
            keyToActiveScreen(window, kVkEnd);
            return kNone;
        case kCmdPreviousItem:
        case kCmdNextItem:
            // The title view moves the cursor and updates the screens itself, so its StepResult is
            // not needed here.
            window.title().step(
                code == kCmdNextItem ? StepDirection::Next : StepDirection::Previous, true);
            return kNone;
        case kCmdImmediatelyPrevious:
            return showIfMoved(jumpToImmediatelyPrevious(doc));
        case kCmdCommentSource:
            return showIfMoved(jumpToCommentSource(doc));
        case kCmdPreviousParentComment:
            return showIfMoved(jumpToPreviousParentComment(doc));
        case kCmdNextParentComment:
            return showIfMoved(jumpToNextParentComment(doc));
        case kCmdPreviousTag:
            return showIfMoved(jumpToPreviousTag(doc));
        case kCmdNextTag:
            return showIfMoved(jumpToNextTag(doc));
        case kCmdPreviousUnread:
            return showIfMoved(jumpToPreviousUnread(doc));
        case kCmdNextUnread:
            return showIfMoved(jumpToNextUnread(doc));
        case kCmdHeadingList:
            return headingListJump(window);
        case kCmdPreviousParentTitle:
            return showIfMoved(jumpToPreviousParentTitle(doc));
        // Takes kCmdNextParentTitle, the last code of the jump range. A code added inside that
        // range without its own case would end up here too.
        default:
            return showIfMoved(jumpToNextParentTitle(doc));
    }
}

Refresh modeCommand(LogWindowModel& window, int code) {
    LogDocument& doc = window.document();
    ViewContext& context = window.context();
    const Settings& settings = context.settings;
    std::string shownId;
    switch (code) {
        case kCmdCommentTreeMode:
            // A null item keeps the current one, but the window is laid out again in either case.
            if (TitleNode* item = enterCommentTree(doc, settings, context.environment.treeGlyphs,
                                                   TreeEntry::Menu)) {
                doc.view.current = item;
            }
            return kRelayout;
        case kCmdIdMode:
            return enterIdMode(doc, settings, shownId) != 0 ? kRelayout : kNone;
        case kCmdCommentIdMode:
            enterCommentAndId(doc, settings, context.environment.treeGlyphs, shownId);
            return kRelayout;
        case kCmdSearchMode: {
            SearchContext search = searchContext(window);
            const int narrowed = findNarrow(doc, search, contentSelection(window));
            // A result of 1 lays the window out again, 2 only brings the current item into view,
            // and anything else leaves the screens alone.
            return narrowed == 1 ? kRelayout : narrowed == 2 ? kShowCurrent : kNone;
        }
        case kCmdTagNarrowing:
            return enterTagNarrowing(doc, settings) ? kRelayout : kNone;
        case kCmdNormalMode:
            // Returning early keeps restoreNormal from regrouping a list that is already in normal
            // mode.
            if (doc.displayMode == kModeNormal) return kNone;
            restoreNormal(doc, settings, RestoreOrder::Regrouped);
            return kRelayout;
        default:
            // If the automatic display does not start, neither the layout nor the menus are
            // touched.
            return window.autoDisplay().start() ? kRelayoutAndMenus : kNone;
    }
}

Refresh viewCommand(LogWindowModel& window, int code) {
    ViewState& view = window.document().view;
    switch (code) {
        case kCmdMoveBorder:
            window.border().startFromMenu();
            return kNone;
        case kCmdParentLine:
            // Any nonzero value counts as on and becomes 0; 0 becomes 1.
            view.parentLineOn = view.parentLineOn != 0 ? 0 : 1;
            return kRelayoutAndMenus;
        case kCmdHorizontalSplit:
        case kCmdVerticalSplit:
        case kCmdSwitchScreens:
            // The distance from the first code is the stored layout, so kCmdHorizontalSplit gives
            // 0. The three codes must keep the order of the layout values.
            view.layout = static_cast<std::int16_t>(code - kCmdHorizontalSplit);
            return kRelayoutAndMenus;
        default:
            // isWindowCommand admits codes up to kCmdJumpAll + 3, so the stored mode runs from 0
            // to 3; kCmdJumpAll + 2, for instance, stores 2. Any new view command needs a case
            // above, or it would be taken for a jump mode.
            view.jumpMode = static_cast<std::int16_t>(code - kCmdJumpAll);
            return kMenus;
    }
}

}  // namespace

// Three closed ranges, so codes in the gaps between them are refused. The first range also takes
// in the log organizing codes, for which editCommand does nothing.
bool isWindowCommand(int code) {
    return (code >= kCmdPost && code <= kCmdOrganizeDetailed) ||
           (code >= kCmdFind && code <= kCmdNextParentTitle) ||
           (code >= kCmdCommentTreeMode && code <= kCmdJumpAll + 3);
}

// Tells refresh which way the cursor is taken to have moved. Besides the forward jumps it lists
// the marking commands that can step on to the next title. kCmdNextItem is not among them, because
// step is told its direction directly.
bool isForwardCommand(int code) {
    switch (code) {
        case kCmdFindNext:
        case kCmdNextParentComment:
        case kCmdNextTag:
        case kCmdNextUnread:
        case kCmdNextParentTitle:
        case kCmdSearchMode:
        case kCmdCut:
        case kCmdDelete:
        case kCmdSelect:
        case kCmdSetTag:
        case kCmdInvertRead:
            return true;
        default:
            return false;
    }
}

// False means only that the code is not a window command. A command that is ignored, or that
// changes nothing, still returns true.
bool LogWindowModel::command(int code) {
    if (!isWindowCommand(code)) return false;
    LogDocument& doc = document();
    // The menus are greyed while the automatic display runs or pauses.
    if (isAutoDisplayMode(doc.displayMode)) return true;
    // Taken before the handlers run, because they may change view.current and refresh needs the
    // item the screens showed until now.
    TitleNode* oldCurrent = doc.view.current;
    // Without items only the window's own switches have anything to work on.
    if (oldCurrent == nullptr && code < kCmdMoveBorder) return true;
    Refresh result;
    // Only upper bounds are tested, which works because isWindowCommand has already refused the
    // codes in the gaps. The group starts must stay in ascending order: kCmdFind,
    // kCmdCommentTreeMode, kCmdMoveBorder.
    if (code < kCmdFind) {
        result = editCommand(*this, code);
    } else if (code < kCmdCommentTreeMode) {
        result = jumpCommand(*this, code);
    } else if (code < kCmdMoveBorder) {
        result = modeCommand(*this, code);
    } else {
        result = viewCommand(*this, code);
    }
    // The searches read other items' texts into the store the content screen shows; when the
    // same item stays on screen its text is read back.
    const bool searched = (code >= kCmdFind && code <= kCmdFindNext) || code == kCmdSearchMode;
    // Done even when the search found nothing, since it may have read other texts on the way, and
    // before refresh, so that any drawing there finds the item's own text.
    if (searched && doc.view.current == doc.view.contentItem) content().reloadText();
    result.forward = isForwardCommand(code);
    // Called for kNone as well, so every command that reaches a handler ends here.
    refresh(result, oldCurrent);
    return true;
}

}  // namespace kelm

#include "views/tag_narrowing.h"

#include "document/display_mode.h"
#include "document/log_document.h"
#include "text/encoding.h"
#include "views/list_steps.h"
#include "views/messages.h"
#include "views/renumber.h"
#include "views/restore_normal.h"

namespace kelm {

namespace {

// Flags the listed tagged nodes for the renumbering, and clears the flag everywhere else so
// that a hidden node cannot come back. Returns the node to become current.
TitleNode* flagTags(LogDocument& doc) {
    const TitleNode* current = doc.view.current;
    const std::int32_t currentSeqNo = current != nullptr ? current->seqNo : 0;
    TitleNode* atOrBefore = nullptr;
    TitleNode* after = nullptr;
    for (TitleNode* n = doc.firstNode; n != nullptr; n = n->next) {
        n->flags &= ~NodeFlag::Arranged;
        if (!isListed(*n) || (n->flags & NodeFlag::Tagged) == 0 || n->kind == kKindEnd) continue;
        n->flags |= NodeFlag::Arranged;
        if (n->seqNo <= currentSeqNo) {
            atOrBefore = n;
        } else if (after == nullptr) {
            after = n;
        }
    }
    return atOrBefore != nullptr ? atOrBefore : after;
}

}  // namespace

bool enterTagNarrowing(LogDocument& doc, const Settings& settings) {
    if (doc.taggedCount == 0) {
        doc.platform.ui.error(sjis(kMsgNoTag));
        return false;
    }
    if (doc.displayMode == kModeCommentTree || doc.displayMode == kModeCommentAndId) {
        restoreNormal(doc, settings, RestoreOrder::Regrouped);
    }
    TitleNode* chosen = flagTags(doc);
    renumber(doc, RenumberScope::ArrangedOnly);
    doc.displayMode = kModeTagNarrowing;
    // With every tag hidden by the mode only the end line is left, and the cursor goes there:
    // it must stand on the display list.
    doc.view.current = chosen != nullptr ? chosen : endItem(doc);
    return true;
}

}  // namespace kelm

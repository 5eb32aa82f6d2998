#include "views/id_mode.h"

#include <cstring>

#include "document/display_mode.h"
#include "document/log_document.h"
#include "text/encoding.h"
#include "views/comment_tree.h"
#include "views/messages.h"
#include "views/renumber.h"
#include "views/restore_normal.h"

namespace kelm {

namespace {

constexpr std::uint16_t kClassBits =
    NodeFlag::TreeClassA | NodeFlag::TreeClassB | NodeFlag::TreeClassC;

bool hasText(const TitleNode& node) {
    return node.endOffset > node.startOffset;
}

bool sameSender(const TitleNode& node, std::string_view id) {
    return std::string_view(node.senderId, strnlen(node.senderId, sizeof node.senderId)) == id;
}

bool isThreadRoot(const TitleNode& node) {
    const bool threaded = node.kind == kKindForumMessage || node.kind == kKindPartyMessage ||
                          (node.flags & kClassBits) != 0;
    return threaded && node.depth == 0;
}

// The node after a thread: the next one with depth 0.
TitleNode* afterThread(TitleNode* root) {
    TitleNode* n = root->next;
    while (n != nullptr && n->kind != kKindEnd && n->depth != 0) n = n->next;
    return n;
}

void flagThreadsOf(LogDocument& doc, std::string_view id) {
    TitleNode* n = doc.firstNode;
    while (n != nullptr && n->kind != kKindEnd) {
        if (!isThreadRoot(*n)) {
            if (sameSender(*n, id)) n->flags |= NodeFlag::Arranged;
            n = n->next;
            continue;
        }
        TitleNode* next = afterThread(n);
        bool took = false;
        for (TitleNode* t = n; t != next && !took; t = t->next) took = sameSender(*t, id);
        for (TitleNode* t = n; took && t != next; t = t->next) t->flags |= NodeFlag::Arranged;
        n = next;
    }
}

}  // namespace

std::string idModeSenderId(const LogDocument& doc) {
    const TitleNode* node = doc.view.current;
    // The end node is listed but has no sender; the items before it do.
    while (node != nullptr && (node->kind == kKindEnd || node->seqNo == 0)) node = node->prev;
    return node != nullptr ? std::string(senderIdOf(*node)) : std::string();
}

int enterIdMode(LogDocument& doc, const Settings& settings, std::string& shownId) {
    const TitleNode* current = doc.view.current;
    // Without text the item would not list itself, leaving current outside the list.
    if (current == nullptr || !hasText(*current)) return 0;
    const std::string id(senderIdOf(*current));
    if (doc.displayMode == 1 || doc.displayMode == kModeCommentAndId)
        restoreNormal(doc, settings, RestoreOrder::Regrouped);
    for (TitleNode* n = doc.firstNode; n != nullptr && n->kind != kKindEnd; n = n->next)
        if (n->seqNo != 0 && hasText(*n) && sameSender(*n, id)) n->flags |= NodeFlag::Arranged;
    renumber(doc, RenumberScope::ArrangedOnly);
    doc.displayMode = kModeId;
    shownId = id;
    return 1;
}

int enterCommentAndId(LogDocument& doc, const Settings& settings, const TreeGlyphs& glyphs,
                      std::string& shownId) {
    const TitleNode* current = doc.view.current;
    if (current == nullptr || current->senderId[0] == '\0' || !hasText(*current)) {
        doc.platform.ui.error(sjis(kMsgNoSenderId));
        return 0;
    }
    const std::string id(senderIdOf(*current));
    shownId = id;
    if (doc.displayMode != kModeNormal) restoreNormal(doc, settings, RestoreOrder::Regrouped);
    if (!buildCommentTree(doc, settings, glyphs, RenumberScope::All)) return 0;
    flagThreadsOf(doc, id);
    renumber(doc, RenumberScope::ArrangedOnly);
    doc.displayMode = kModeCommentAndId;
    return 1;
}

}  // namespace kelm

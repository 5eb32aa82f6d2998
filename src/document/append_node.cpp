/*
 * Builds the title list of a log one node at a time as the loader meets headings and items. The
 * other append functions only choose a section number and pass it to appendNode, which takes a
 * node from the pool, ends the previous node's range, finds the section, numbers the node and
 * links it at the tail. LoaderState carries the current section, a cached section lookup and the
 * mail or forum context from one call to the next. Steps inside appendNode depend on itemCount and
 * lastNode still describing the list before the new node.
 */
#include "document/append_node.h"

#include <cstring>

#include "document/lead_byte.h"
#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/messages.h"
#include "document/settings.h"
#include "text/encoding.h"

namespace kelm {

namespace {

constexpr std::size_t kTitleBytes = 79;

// Titles keep 79 bytes, or 78 when the 79th would be the first half of a character.
std::string_view cutTitle(std::string_view title) {
    // A title of exactly 79 bytes is still checked, since its last byte (index 78) may be a lead
    // byte without its trail; it is then cut to 78.
    if (title.size() < kTitleBytes) return title;
    return title.substr(0, isLeadByteAt(title, kTitleBytes - 1) ? kTitleBytes - 1 : kTitleBytes);
}

// Separators need bit 0 of SepaMode, and a discarded node needs some node before it. This is asked
// before the pool is touched, so a refusal uses up no node.
bool refused(const LogDocument& doc, const Settings& settings, int kind) {
    if (kind == kKindSeparator) return (settings.SepaMode & 1) == 0;
    return kind == kKindDiscarded && doc.lastNode == nullptr;
}

// With itemCount 5, section number 5 means the node itself, which is about to become number 6;
// section number 2 looks for seqNo 3. The walk back from the tail also stops at the nearest
// heading, whatever its number. Null when the list holds neither.
TitleNode* findSection(const LogDocument& doc, LoaderState& loader, TitleNode* node,
                       std::int32_t sectionNumber) {
    if (sectionNumber == doc.itemCount) return node;
    std::int32_t wanted = sectionNumber + 1;
    // The cache counts only when its number is the wanted one; otherwise the list is walked again.
    if (loader.sectionCache && loader.sectionCache->seqNo == wanted) return loader.sectionCache;
    for (TitleNode* n = doc.lastNode; n; n = n->prev) {
        if (isHeading(n->kind) || n->seqNo == wanted) {
            loader.sectionCache = n;
            return n;
        }
    }
    return nullptr;
}

// The first node of the list also becomes the place where arrangeCursor starts.
void link(LogDocument& doc, TitleNode* node) {
    node->prev = doc.lastNode;
    if (doc.lastNode)
        doc.lastNode->next = node;
    else
        doc.firstNode = doc.arrangeCursor = node;
    doc.lastNode = node;
}

// Runs only after a node has really been linked, so a refused kind leaves the pending fields as
// they were. The allowance counts down to zero and stops; a negative one is left alone.
void keepBooks(LoaderState& loader, int kind) {
    loader.linesSinceNode = 1;
    loader.pendingStart = 0;
    loader.pendingNo = 0;
    loader.pendingKind = 0;
    if (loader.nodeAllowance > 0) --loader.nodeAllowance;
    setMailForumContext(loader, kind);
}

// A discarded node takes no number and itemCount stays put, so the numbers of listed nodes have no
// gaps. The title must have gone through cutTitle, as the copy has no bound of its own.
void fillNumberAndTitle(LogDocument& doc, TitleNode* node, std::string_view title) {
    if (node->kind == kKindDiscarded) {
        node->flags |= NodeFlag::Unnumbered | NodeFlag::Deleted;
        return;
    }
    node->seqNo = ++doc.itemCount;
    std::memcpy(node->title, title.data(), title.size());
}

void fillSenderId(TitleNode* node, const LoaderState& loader) {
    if (loader.senderId[0] == '\0')
        std::memcpy(node->senderId, "ID", 2);
    else
        std::memcpy(node->senderId, loader.senderId, sizeof node->senderId);
}

}  // namespace

// 2 stands for mail, 1 for a forum and 0 for neither. An empty result differs from 0: it leaves
// the loader's context alone.
std::optional<std::int16_t> mailForumContextAfter(int kind) {
    switch (kind) {
        case kKindMailHeading:
            return 2;
        case kKindForumHeading:
        case kKindRoomHeading:
        case kKindPatioHeading:
            return 1;
        case kKindNewsHeading:
        case kKindBoardHeading:
        case kKindChatHeading:
        case kKindNoticeHeading:
        case kKindMemberInfoHeading:
        case kKindInfoServiceHeading:
        case kKindTopMenuHeading:
        case kKindOther:
            return 0;
        default:
            return std::nullopt;
    }
}

void setMailForumContext(LoaderState& loader, int kind) {
    if (std::optional<std::int16_t> context = mailForumContextAfter(kind))
        loader.mailForumContext = *context;
}

int appendNode(LogDocument& doc, LoaderState& loader, const Settings& settings, int kind,
               std::int32_t sectionNumber, std::string_view title) {
    if (refused(doc, settings, kind)) return 0;
    title = cutTitle(title);
    TitleNode* node = doc.nodePool.take();
    if (!node) {
        doc.platform.ui.error(sjis(kMsgNoMemory));
        doc.errorFlags |= kErrorNoMemory;
        return -1;
    }
    // The range test guards the index into fileFlags. An end node by itself does not mark its file
    // for saving.
    if (kind != kKindEnd && doc.currentFile >= 1 && doc.currentFile <= kMaxFiles)
        doc.fileFlags[doc.currentFile] |= kFileSaveState;
    node->kind = static_cast<std::int16_t>(kind);
    node->startLine = loader.lineNo + 1;
    node->fileIndex = doc.currentFile;
    node->startOffset = loader.lineStart;
    if (kind == kKindEnd) node->endOffset = node->startOffset;
    // The previous node ends where this one starts: with starts at 0 and 1200, the first gets end
    // offset 1200. It must come before link, while lastNode is still the previous node.
    if (doc.itemCount != 0 && doc.lastNode) doc.lastNode->endOffset = node->startOffset;
    if (isHeading(kind)) loader.sectionCache = nullptr;
    // Must come before the numbering, which raises itemCount: a heading is recognised by its
    // section number being equal to the old count.
    node->parent = node->section = findSection(doc, loader, node, sectionNumber);
    fillNumberAndTitle(doc, node, title);
    // A discarded node can be its own section too, but without a number it must not become the
    // section later items go under.
    if (node->parent == node && node->seqNo != 0) loader.sectionNo = sectionNumber;
    fillSenderId(node, loader);
    link(doc, node);
    keepBooks(loader, kind);
    return 1;
}

int appendHeading(LogDocument& doc, LoaderState& loader, const Settings& settings, int kind,
                  std::string_view title) {
    return appendNode(doc, loader, settings, kind, doc.itemCount, title);
}

int appendItem(LogDocument& doc, LoaderState& loader, const Settings& settings, int kind,
               std::string_view title) {
    return appendNode(doc, loader, settings, kind, loader.sectionNo, title);
}

int appendHeadingOnce(LogDocument& doc, LoaderState& loader, const Settings& settings, int kind,
                      std::string_view title) {
    // Only the very last node is compared, so a heading shown again after an item is appended
    // again.
    const TitleNode* last = doc.lastNode;
    if (last && last->kind == kind && last->fileIndex == doc.currentFile) return 0;
    return appendHeading(doc, loader, settings, kind, title);
}

}  // namespace kelm

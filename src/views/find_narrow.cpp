#include "views/find_narrow.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/display_mode.h"
#include "document/item_text.h"
#include "document/log_document.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/list_steps.h"
#include "views/messages.h"
#include "views/renumber.h"
#include "views/restore_normal.h"
#include "views/search_hits.h"

namespace kelm {

namespace {

constexpr std::int32_t kProgressStep = 10;
constexpr int kMostHits = INT16_MAX;  // depth holds the count

// The pattern with its "%d" replaced by n.
std::string withCount(std::string_view pattern, int n) {
    for (std::size_t i = findChar(pattern, '%'); i != std::string_view::npos;
         i = findChar(pattern, '%', i + 1)) {
        if (i + 1 < pattern.size() && pattern[i + 1] == 'd')
            return std::string(pattern.substr(0, i)) + std::to_string(n) +
                   std::string(pattern.substr(i + 2));
    }
    return std::string(pattern);
}

int countInCurrent(LogDocument& doc, const SearchState& state, const Settings& settings) {
    const TitleNode* current = doc.view.current;
    int hits = current != nullptr ? itemHits(doc, *current, state.pattern(), settings) : 0;
    std::string_view pattern = sjis(hits != 0 ? kMsgHitCount : kMsgNarrowNotFound);
    doc.platform.ui.error(formatMessage(withCount(pattern, hits), state.text()));
    return 2;
}

// AND looks at the listed items only; OR at every item that could be listed, so that hits
// outside the present list join it. Unnumbered nodes never show in a list.
bool isScanned(const TitleNode& node, bool widen) {
    return widen ? (node.flags & NodeFlag::Unnumbered) == 0 : isListed(node);
}

// The nodes from first to the end node, inclusive.
template <typename Visit>
void forEachUpToEnd(TitleNode* first, Visit visit) {
    for (TitleNode* node = first; node != nullptr; node = node->next) {
        if (!visit(*node) || node->kind == kKindEnd) return;
    }
}

// Flags the nodes that the narrowed list keeps and sets their hit counts. An OR keeps the
// present list with its counts, which are hit counts only while the list is a search result.
void flagHits(LogDocument& doc, const std::vector<ItemHits>& found, bool widen) {
    const bool keepCounts = widen && doc.displayMode == kModeSearch;
    for (TitleNode* node = doc.firstNode; node != nullptr; node = node->next) {
        if (widen && isListed(*node)) {
            node->flags |= NodeFlag::Arranged;
            if (!keepCounts) node->depth = 0;
        } else {
            node->flags &= ~NodeFlag::Arranged;
            if (widen || isListed(*node)) node->depth = 0;
        }
    }
    for (const ItemHits& item : found) {
        item.node->flags |= NodeFlag::Arranged;
        item.node->depth =
            static_cast<std::int16_t>(std::min(item.node->depth + item.hits, kMostHits));
    }
}

int narrowByHits(LogDocument& doc, const SearchState& state, const Settings& settings) {
    if (doc.displayMode == kModeCommentTree || doc.displayMode == kModeCommentAndId)
        restoreNormal(doc, settings, RestoreOrder::Regrouped);
    std::vector<ItemHits> found = findItemsWithHits(doc, state, settings);
    UserInterface& ui = doc.platform.ui;
    if (found.empty()) {
        ui.error(formatMessage(sjis(kMsgNarrowNotFound), state.text()));
        return 0;
    }
    flagHits(doc, found, state.options().narrowType == NarrowType::Or);
    std::int32_t listed = renumber(doc, RenumberScope::ArrangedOnly);
    doc.displayMode = kModeSearch;
    // The cursor is on the narrowed list before the box that tells its size stands over it.
    doc.view.current = doc.arrangeCursor;
    doc.view.titleTop = 0;
    ui.error(withCount(sjis(kMsgTitlesFound), listed));
    readItemText(doc, doc.view.current, true, settings);
    return 1;
}

}  // namespace

std::vector<ItemHits> findItemsWithHits(LogDocument& doc, const SearchState& state,
                                        const Settings& settings) {
    const bool widen = state.options().narrowType == NarrowType::Or;
    TitleNode* first = widen ? doc.firstNode : doc.arrangeCursor;
    std::int32_t total = 0;
    forEachUpToEnd(first, [&](TitleNode& node) {
        total += isScanned(node, widen) ? 1 : 0;
        return true;
    });
    UserInterface& ui = doc.platform.ui;
    ui.openProgress(sjis(widen ? kMsgSearchingOr : kMsgSearchingAnd));
    ItemHitCounter counter(doc, state.pattern(), settings);
    std::vector<ItemHits> found;
    std::int32_t done = 0;
    forEachUpToEnd(first, [&](TitleNode& node) {
        if (!isScanned(node, widen)) return true;
        if (++done % kProgressStep == 0 && ui.advanceProgress(done, std::max(total, 1)) != 0)
            return false;
        if (int hits = counter.hits(node); hits != 0) found.push_back({&node, hits});
        return true;
    });
    counter.finish();
    ui.advanceProgress(0, 0);
    return found;
}

int narrowList(LogDocument& doc, const SearchState& state, const Settings& settings) {
    if (state.empty()) return 0;
    if (state.options().narrowType == NarrowType::Content)
        return countInCurrent(doc, state, settings);
    return narrowByHits(doc, state, settings);
}

int findNarrow(LogDocument& doc, SearchContext& search, std::string_view selection) {
    FindRequest request = openFindRequest(search.state, search.history, selection);
    if (!acceptFindNarrowDialog(search.state, search.history,
                                search.dialogs.runFindNarrowDialog(request)))
        return 0;
    return narrowList(doc, search.state, search.settings);
}

}  // namespace kelm

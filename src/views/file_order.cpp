/*
 * Relinks the document's existing title nodes into file and line order without allocating or
 * copying any. The end node is taken out first, the rest are sorted through their next links
 * alone, and then the prev links, firstNode and lastNode are rebuilt and the end node is put back
 * last.
 */
#include "views/file_order.h"

#include "document/log_document.h"
#include "document/title_node.h"
#include "views/node_chain.h"

namespace kelm {

namespace {

constexpr int kRunBins = 32;

bool goesBefore(const TitleNode* a, const TitleNode* b) {
    if (a->fileIndex != b->fileIndex) return a->fileIndex < b->fileIndex;
    return a->startLine < b->startLine;
}

// On equal keys the node of the earlier run comes first.
TitleNode* merge(TitleNode* earlier, TitleNode* later) {
    TitleNode* head = nullptr;
    TitleNode** tail = &head;
    while (earlier != nullptr && later != nullptr) {
        // taken is a reference to the chosen run's own pointer, so advancing it advances that run.
        // The strict comparison with later first makes equal keys take the earlier node.
        TitleNode*& taken = goesBefore(later, earlier) ? later : earlier;
        *tail = taken;
        tail = &taken->next;
        taken = taken->next;
    }
    *tail = earlier != nullptr ? earlier : later;
    return head;
}

// A stable merge sort over next links that needs no memory: bins[i] holds a sorted run of
// 2^i nodes, older runs in higher bins.
TitleNode* sortChain(TitleNode* list) {
    TitleNode* bins[kRunBins] = {};
    while (list != nullptr) {
        TitleNode* run = list;
        list = list->next;
        run->next = nullptr;
        int i = 0;
        // Works like adding one to a binary number: after five nodes, bins 0 and 2 hold runs of 1
        // and 4. The bin's run is older, so it is merge's first argument.
        for (; i < kRunBins - 1 && bins[i] != nullptr; ++i) {
            run = merge(bins[i], run);
            bins[i] = nullptr;
        }
        bins[i] = bins[i] != nullptr ? merge(bins[i], run) : run;
    }
    TitleNode* sorted = nullptr;
    // Goes from the newest runs to the oldest, so each bin is again the earlier side of the merge.
    for (TitleNode* bin : bins)
        if (bin != nullptr) sorted = merge(bin, sorted);
    return sorted;
}

}  // namespace

void sortIntoFileOrder(LogDocument& doc) {
    TitleNode* end = endNode(doc);
    if (end != nullptr) unlinkNode(doc, end);
    // sortChain walks until a null link, so the chain must end here.
    if (doc.lastNode != nullptr) doc.lastNode->next = nullptr;
    TitleNode* sorted = sortChain(doc.firstNode);
    doc.firstNode = doc.lastNode = nullptr;
    TitleNode* prev = nullptr;
    for (TitleNode* n = sorted; n != nullptr; n = n->next) {
        n->prev = prev;
        if (prev == nullptr) doc.firstNode = n;
        prev = n;
    }
    doc.lastNode = prev;
    if (end == nullptr) return;
    end->prev = prev;
    end->next = nullptr;
    if (prev != nullptr)
        prev->next = end;
    else
        doc.firstNode = end;
    doc.lastNode = end;
}

}  // namespace kelm

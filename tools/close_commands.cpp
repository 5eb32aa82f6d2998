/*
 * Turns item numbers from the command line into marks on a loaded log. Each marking function looks
 * a number up in the title list and skips an item that already carries the mark; deleting and
 * reading first make the item current, since their commands take only the document. A number
 * without an item ends the run but leaves the earlier marks in place.
 */
#include "close_commands.h"

#include <charconv>
#include <iostream>

#include "document/log_document.h"
#include "views/marks.h"

namespace kelm {

namespace {

TitleNode* listedItem(LogDocument& doc, std::int32_t seqNo) {
    for (TitleNode* n = doc.firstNode; n != nullptr; n = n->next)
        if (n->seqNo == seqNo && n->kind != kKindEnd) return n;
    std::cerr << "kelmtool: no item " << seqNo << '\n';
    return nullptr;
}

}  // namespace

std::optional<std::int32_t> parseSeqNo(std::string_view text) {
    std::int32_t seqNo = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seqNo);
    // from_chars stops at the first character it cannot use, so the end check refuses "12x"; empty
    // text and overflow come back as an error.
    if (ec != std::errc() || end != text.data() + text.size() || seqNo < 1) return std::nullopt;
    return seqNo;
}

std::optional<std::vector<std::int32_t>> parseSeqNos(std::string_view list) {
    std::vector<std::int32_t> seqNos;
    while (true) {
        std::size_t comma = list.find(',');
        // Without a comma, substr takes all that is left. "3,,5" and "3," each yield an empty
        // piece, which fails the whole list.
        std::optional<std::int32_t> seqNo = parseSeqNo(list.substr(0, comma));
        if (!seqNo) return std::nullopt;
        seqNos.push_back(*seqNo);
        if (comma == list.npos) return seqNos;
        list.remove_prefix(comma + 1);
    }
}

bool markDeleted(LogDocument& doc, const Settings& settings,
                 const std::vector<std::int32_t>& seqNos) {
    for (std::int32_t seqNo : seqNos) {
        TitleNode* item = listedItem(doc, seqNo);
        if (item == nullptr) return false;
        if (item->flags & NodeFlag::Deleted) continue;
        doc.view.current = item;
        deleteItems(doc, settings);
    }
    return true;
}

bool markRead(LogDocument& doc, const std::vector<std::int32_t>& seqNos) {
    for (std::int32_t seqNo : seqNos) {
        TitleNode* item = listedItem(doc, seqNo);
        if (item == nullptr) return false;
        if (item->flags & NodeFlag::Read) continue;
        doc.view.current = item;
        invertRead(doc);
    }
    return true;
}

bool markSelected(LogDocument& doc, const std::vector<std::int32_t>& seqNos) {
    for (std::int32_t seqNo : seqNos) {
        TitleNode* item = listedItem(doc, seqNo);
        if (item == nullptr) return false;
        // A toggle would clear an existing selection, as when a number is named twice.
        if ((item->flags & NodeFlag::Selected) == 0) toggleSelection(doc, *item);
    }
    return true;
}

}  // namespace kelm

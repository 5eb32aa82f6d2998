#pragma once
// The Edit-menu marks: selection (選択), deletion (削除), tags (タグ) and read (既読), with the
// counters beside them. Questions and messages go to the document's user interface.

namespace kelm {

struct LogDocument;
struct Settings;
struct TitleNode;

// What a mark command did; the log window picks its refresh from it.
enum class MarkResult {
    Nothing = 0,
    Done = 1,
    CurrentOnly = 2,  // only the current item changed (or was looked at)
};

// 選択を保持する: a command that used the selection leaves it in place.
bool keepsSelection(const Settings& settings);
// Selects or unselects node, keeping the document's count.
void setSelected(LogDocument& doc, TitleNode& node, bool on);

// 選択 on one item, also used item by item by range selection: the end node cannot be
// selected and a separator is left as it is.
MarkResult toggleSelection(LogDocument& doc, TitleNode& item);
MarkResult selectCurrent(LogDocument& doc);
MarkResult selectAll(LogDocument& doc);
MarkResult invertSelection(LogDocument& doc);
MarkResult cancelSelection(LogDocument& doc);

// 削除: the selection after a question, else the current item (toggled).
MarkResult deleteItems(LogDocument& doc, const Settings& settings);
MarkResult cancelDeletion(LogDocument& doc, const Settings& settings);

// タグ設定: the selection after a question, else the current item (toggled).
MarkResult setTags(LogDocument& doc, const Settings& settings);
MarkResult cancelTags(LogDocument& doc, const Settings& settings);

// 既読設定 / 既読取消し: the listed items up to / from the current one.
MarkResult readUpToHere(LogDocument& doc);
MarkResult unreadFromHere(LogDocument& doc);
// 既読反転 on the current item.
MarkResult invertRead(LogDocument& doc);

}  // namespace kelm

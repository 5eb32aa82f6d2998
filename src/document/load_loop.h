#pragma once
// The load loop: every line of every file of a document is offered to the recognizer, and
// the title list it builds is closed with the end node.
//
// Per line the loop keeps the books the recognizers rely on: loader.lineStart and lineNo
// before the line is read, nextLineStart after it, doc.lineCount and loader.linesSinceNode
// counted up. Lines are read with the prompt check: while doc.skipToPrompt is set every
// line up to and including the next prompt is dropped; otherwise a prompt line is offered
// as read (" \b\n" or "next>...", not cleaned), so that it can be the previous line a
// recognizer asks about. Without a script, lines shorter than 2 bytes are not offered; a
// script sees every line, and in switch mode reads pieces of up to 256 bytes without the
// prompt check. loader.prevLine holds the last line offered (at most 80 bytes of it).

#include <cstdint>
#include <string_view>

#include "document/log_document.h"

namespace kelm {

class LineRecognizer;
struct LoaderState;
struct Settings;

// The most lines an item holds: a line beyond them starts a copy of the last node, so that
// no item holds more lines than the item text store can show.
inline constexpr std::int32_t kLongItemLines = 9999;
// Lines read between two progress updates.
inline constexpr int kProgressLines = 201;

// How a script takes part in a load: none, alone (切替), or ahead of the built-in chain (追加).
enum class ScriptMode { None = 0, Switch = 1, Add = 2 };

// Loads doc, whose first file is open in doc.reader, appending at most allowance nodes.
// Returns 1 when the person cancelled (the remaining files are not read), else 0. The end
// node is appended whenever a numbered node was; doc.spareNode goes back to the pool. With
// doc.unreadMode set each file starts from its unread memory, unless ignoreMemory (-m).
int loadLog(LogDocument& doc, LoaderState& loader, LineRecognizer& recognizer,
            const Settings& settings, std::int32_t allowance = kMaxItems,
            ScriptMode script = ScriptMode::None, bool ignoreMemory = false);

// The end node's title: ten full-width spaces, then "<<　データの終わり　>>".
std::string_view endNodeTitle();

}  // namespace kelm

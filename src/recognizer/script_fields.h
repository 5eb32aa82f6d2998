#pragma once
// The script fields of an item: its first lines matched again against the script's patterns of
// its kind, for the templates of the outputs to insert.

#include "document/load_loop.h"
#include "document/log_document.h"
#include "document/title_node.h"
#include "recognizer/script_file.h"
#include "recognizer/script_match.h"

namespace kelm {

// Reads the node's first line (with the line reader of mode) into field 0 and tries the
// script's entries of the node's kind in file order. On the first match the fields hold its
// captures and the names its `X` renumbering; true then. Without a script in use (mode None),
// or when nothing matches, false: fields 1-20 are empty and the names keep what they held.
bool captureScriptFields(LogDocument& doc, const TitleNode& node, const ScriptFile& script,
                         ScriptMode mode, ScriptCaptures& captures);

}  // namespace kelm

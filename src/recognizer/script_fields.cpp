/*
 * Matches a node's log text against the script again to recover its captures. captureScriptFields
 * moves the reader to the node's file and start, reads the first line at the length the mode calls
 * for, and tries the entries of the node's kind in script order. The first match wins and its
 * names are renumbered; false means that the text could not be read or nothing matched.
 */
#include "recognizer/script_fields.h"

#include <cstdint>
#include <string>

#include "document/log_reader.h"
#include "recognizer/script_lines.h"

namespace kelm {

namespace {

constexpr int kRenumberedNames = 20;

// Every `X` of the action list, wherever it stands, renumbers the names from the first on.
void applyEveryRenumbering(std::string_view actions, ScriptCaptures& captures) {
    captures.resetNames();
    std::size_t i = 0;
    while (i < actions.size()) {
        if (actions[i] != 'X') {
            ++i;
            continue;
        }
        // Passes the X and the byte after it. A character that is no capture name is consumed and
        // ends the list; a later X starts again at name 1, over what earlier ones set.
        i += 2;
        for (int k = 1; k <= kRenumberedNames && i < actions.size(); ++k) {
            int field = captureName(actions[i++]);
            if (field == 0) break;
            captures.names[k] = field;
        }
    }
}

// The reader is left after the line, where the patterns read on; lineCount belongs to loading
// and is left alone.
bool readFirstLine(LogDocument& doc, bool longLines, std::string& line) {
    std::int32_t lineCount = doc.lineCount;
    int read = 1;
    if (longLines) {
        char buffer[kScriptLineBytes];
        read = readScriptLine(doc, buffer);
        line = buffer;
    } else {
        char buffer[kRecognizerLineBytes];
        read = readRecognizerLine(doc, buffer, false);
        line = buffer;
    }
    // Put back before the result is judged, so a failed read leaves the count unchanged too.
    doc.lineCount = lineCount;
    return read == 0;
}

}  // namespace

bool captureScriptFields(LogDocument& doc, const TitleNode& node, const ScriptFile& script,
                         ScriptMode mode, ScriptCaptures& captures) {
    if (mode == ScriptMode::None) return false;
    captures.startLine({});
    if (switchToNodeFile(doc, node, node.startOffset) != 0) return false;
    bool longLines = mode == ScriptMode::Switch;
    std::string first;
    if (!readFirstLine(doc, longLines, first)) return false;
    captures.startLine(first);
    for (const ScriptEntry& entry : script.entries) {
        if (entry.kind != node.kind) continue;
        LogLineSource more(doc, longLines);
        if (matchScriptPattern(entry.pattern, first, more, captures)) {
            applyEveryRenumbering(entry.actions, captures);
            return true;
        }
        // A failed pattern may have filled some fields, which must not reach the next entry.
        captures.clearFields();
    }
    return false;
}

}  // namespace kelm

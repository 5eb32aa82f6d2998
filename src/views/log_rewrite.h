#pragma once
// Rewriting a log without the items marked deleted, on closing. Each file with deleted
// items is written anew beside the old one in list order, its unread memory entry written
// along with it, and put in the log's place; every byte outside the deleted items is kept,
// those before the first node and those a terminal appended after the end node included.

namespace kelm {

struct LogDocument;
struct Settings;

struct RewriteOptions {
    bool fileOrderFirst = false;  // -S: the items go back into file order first
    bool memoryOn = false;        // the unread memory is written (no -M, a plain close, Tagmode)
};

// Rewrites every file of the document that holds deleted items, and writes the memory of
// every file whose fileFlags ask for it. A failure stops at the file it hit, which stays as
// it was, as do its entry and the files after it: then false, its message shown.
bool rewriteLog(LogDocument& doc, const Settings& settings, const RewriteOptions& options);

// Whether another program has a file open that the rewrite would replace, such as a
// terminal still capturing into the log; its message shown. Replacing it would lose what the
// program writes after the replacement.
bool rewriteFindsLogInUse(LogDocument& doc);

}  // namespace kelm

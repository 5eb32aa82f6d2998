#pragma once
// Back to normal mode: every node listed again, in log order or with each room's messages
// still gathered under its first heading of each file.

namespace kelm {

struct LogDocument;
struct Settings;

enum class RestoreOrder {
    Regrouped,  // leaving a mode: rooms stay gathered, plain titles and separators come back
    FileOrder,  // before a rewrite: every file's nodes in the order of its lines
};

void restoreNormal(LogDocument& doc, const Settings& settings, RestoreOrder order);

}  // namespace kelm

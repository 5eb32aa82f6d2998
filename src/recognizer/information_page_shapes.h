#pragma once
// The line shapes of the information-page recognizer, one family per file. A shape gives no
// value when the line does not fit it, and otherwise the recognizer's result for the line:
// 1 or 2 consumed, 0 not recognised (no later shape is tried), -1 an append failed, -2 the
// end of the file was met while reading ahead.

#include <cstdint>
#include <optional>
#include <string_view>

#include "recognizer/recognition.h"

namespace kelm {

using ShapeResult = std::optional<int>;

ShapeResult recognizeBillingStatement(Recognition& r, std::string_view line);
ShapeResult recognizeTitleListEntry(Recognition& r, std::string_view line);
// Author, software-registry and password lines, which start with a double-byte character.
ShapeResult recognizeRegistryLine(Recognition& r, std::string_view line);
// True for the header line above a mail list; the list line below it is the one to examine.
bool isMailListHeader(std::string_view line);
ShapeResult recognizeMailListEntry(Recognition& r, std::string_view line);
ShapeResult recognizeAbsenceNotice(Recognition& r, std::string_view line);
ShapeResult recognizeBoardEntry(Recognition& r, std::string_view line);
ShapeResult recognizeDatedEntry(Recognition& r, std::string_view line);
ShapeResult recognizeRemittanceEntry(Recognition& r, std::string_view line);
ShapeResult recognizeInfoServiceEntry(Recognition& r, std::string_view line);

// Appends an item of kind under the current section: 1, or -1 when memory ran out. On
// success the item is the document's last node.
int appendEntry(Recognition& r, int kind, std::string_view title);
// Fills the sender ID of the node just appended from the ID that starts text.
void setEntrySenderId(Recognition& r, std::string_view text);
void setEntryMsgNo(Recognition& r, std::int32_t msgNo);

}  // namespace kelm

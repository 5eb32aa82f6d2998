#pragma once
// Appending to the title list while a log loads. Every form returns 1 when a node was
// appended, 0 when the rules append nothing (which is not a failure) and -1 when memory ran
// out: the message has then been shown and the load is to stop.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelm {

struct LoaderState;
struct LogDocument;
struct Settings;

// Appends at the loader's current line under the section numbered sectionNumber (the seqNo
// of its heading less one). A sectionNumber equal to itemCount makes the node its own
// section, and a numbered node that is its own section becomes the loader's current section.
int appendNode(LogDocument& doc, LoaderState& loader, const Settings& settings, int kind,
               std::int32_t sectionNumber, std::string_view title);

// The node is its own section.
int appendHeading(LogDocument& doc, LoaderState& loader, const Settings& settings, int kind,
                  std::string_view title);
// The node goes under the loader's current section.
int appendItem(LogDocument& doc, LoaderState& loader, const Settings& settings, int kind,
               std::string_view title);
// As appendHeading, unless the last node already has this kind in the same file, so that a
// screen shown again does not repeat its heading.
int appendHeadingOnce(LogDocument& doc, LoaderState& loader, const Settings& settings, int kind,
                      std::string_view title);

// The forum or mail context a node of this kind leaves for the lines after it; nothing for
// kinds that say nothing of it, which keep the context.
std::optional<std::int16_t> mailForumContextAfter(int kind);
void setMailForumContext(LoaderState& loader, int kind);

}  // namespace kelm

#pragma once
// Where copy, cut and title output send text that is to be printed rather than kept.

#include <string_view>

namespace kelm {

class TextPrinter {
public:
    virtual ~TextPrinter() = default;
    // Prints the whole text file at path; title names it on the pages (the log's path).
    // False when nothing could be printed.
    virtual bool printTextFile(std::string_view path, std::string_view title) = 0;
};

}  // namespace kelm

/*
 * Rewrites the log's bytes in an expanded template so that they cannot act as path syntax, using a
 * flag for each byte that tells the log's from the template's.
 */
#include "output/confined_name.h"

#include <vector>

#include "text/sjis.h"

namespace kelm {

namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\' || c == ':';
}

bool isDotsOnly(std::string_view component) {
    return component == "." || component == "..";
}

}  // namespace

std::string confinedFileName(const ExpandedTemplate& expanded) {
    std::string text = expanded.text;
    std::vector<bool> fromLog(text.size(), false);
    for (const LogInsertion& span : expanded.fromLog)
        for (std::size_t i = span.begin; i < span.end && i < text.size(); ++i) fromLog[i] = true;
    // Insertions hold whole characters, so stepping by characters from 0 finds their bytes.
    for (std::size_t i = 0; i < text.size(); i += isDoubleByteAt(text, i) ? 2 : 1)
        if (fromLog[i] && isSeparator(text[i])) text[i] = '_';
    // Runs after the separators are replaced, so each "/" still found is the template's own; being
    // below every trail byte, it never splits a character. A component ".." from the log becomes
    // "__", while "." from the template followed by "." from the log becomes "._".
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        if (isDotsOnly(std::string_view(text).substr(start, end - start)))
            for (std::size_t i = start; i < end; ++i)
                if (fromLog[i]) text[i] = '_';
        start = end + 1;
    }
    return text;
}

}  // namespace kelm

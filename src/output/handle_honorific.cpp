/*
 * Appends the list's first token to a handle unless the handle already ends with one of the later
 * tokens.
 */
#include "output/handle_honorific.h"

#include <vector>

#include "text/sjis.h"

namespace kelm {

namespace {

// The separators are below every trail byte, so a plain split never cuts a character.
std::vector<std::string_view> tokensOf(std::string_view list) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    // One step past the last byte lets the end of the list close a token; empty tokens are
    // dropped.
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i < list.size() && list[i] != ':' && list[i] != ',' && list[i] != '\n') continue;
        if (i > start) tokens.push_back(list.substr(start, i - start));
        start = i + 1;
    }
    return tokens;
}

bool endsWithCharacters(std::string_view text, std::string_view ending) {
    // An ending must leave at least one byte of the handle before it, and must not start on the
    // second byte of a character.
    if (ending.size() >= text.size() || !text.ends_with(ending)) return false;
    return !leadByteBefore(text, 0, text.size() - ending.size());
}

}  // namespace

std::string handleWithHonorific(std::string_view handle, std::string_view list) {
    std::vector<std::string_view> tokens = tokensOf(list);
    if (handle.empty() || tokens.empty()) return std::string(handle);
    // The honorific itself is not tested: the list "san" turns Kensan into Kensansan, while
    // "san:san" keeps it.
    for (std::size_t i = 1; i < tokens.size(); ++i)
        if (endsWithCharacters(handle, tokens[i])) return std::string(handle);
    return std::string(handle) + std::string(tokens[0]);
}

}  // namespace kelm

#pragma once
// The search string and its options, program-wide and kept only while the program runs.
// Every screen highlights the string, so it is held compiled.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/sjis.h"
#include "views/search_match.h"

namespace kelm {

inline constexpr std::size_t kSearchTextBytes = 38;

enum class NarrowType : std::uint8_t { And = 0, Or = 1, Content = 2 };

struct SearchOptions {
    bool distinguishCase = false;   // 大･小文字/平仮名･片仮名を区別する
    bool distinguishWidth = false;  // 全角と半角を区別する
    bool titlesOnly = false;        // タイトル文字列のみ検索する
    NarrowType narrowType = NarrowType::And;

    MatchOptions matchOptions() const { return {distinguishCase, distinguishWidth}; }
};

class SearchState {
public:
    // No search string: nothing is searched and nothing highlighted.
    bool empty() const { return m_text.empty(); }
    const std::string& text() const { return m_text; }
    const SearchOptions& options() const { return m_options; }
    const SearchPattern& pattern() const { return m_pattern; }

    // Keeps the first 38 bytes of text, never half a character.
    void setText(std::string_view text) {
        m_text = cutToBytes(text, kSearchTextBytes);
        compile();
    }
    void setOptions(const SearchOptions& options) {
        m_options = options;
        compile();
    }
    void clear() { setText({}); }

private:
    void compile() { m_pattern = SearchPattern(m_text, m_options.matchOptions()); }

    std::string m_text;
    SearchOptions m_options;
    SearchPattern m_pattern;
};

}  // namespace kelm

#pragma once
// The titles of a drawn tree: tree lines, one glyph per level, before the item's title.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/environment_tables.h"

namespace kelm {

struct TitleNode;

// Branch, last branch, vertical line, depth limit (the environment file's "ツリー").
using TreeGlyphs = std::array<std::string, kTreeGlyphs>;

inline constexpr int kMaxTreeLevels = 70;

// How many levels fit before the title field that TitleMoji leaves.
int treeDepthLimit(std::int16_t titleMoji);

class TreePrefix {
public:
    TreePrefix(const TreeGlyphs& glyphs, std::int16_t titleMoji, bool datedForumTitles);

    // Draws one item at this depth; moreSiblings when another reply to the same parent (or
    // another thread) follows. The item keeps its plain title in savedTitle.
    void draw(TitleNode& node, std::int32_t depth, bool moreSiblings, bool hasReplies);

private:
    enum Glyph : std::uint8_t { kBranch, kLastBranch, kVertical, kDepthLimit, kBlank };

    std::string_view glyph(Glyph g) const;
    void decorate(TitleNode& node) const;

    const TreeGlyphs& m_glyphs;
    const std::string& m_blank;
    std::size_t m_titleBytes;
    int m_limit;
    bool m_dated;
    Glyph m_levels[kMaxTreeLevels] = {};
    int m_length = 0;
};

// A forum message's title without the middle of its header line (the count and sender), which
// the tree has no room for; other titles whole.
std::string_view treeTitleText(const TitleNode& node, bool datedForumTitles, char (&buffer)[161]);

}  // namespace kelm

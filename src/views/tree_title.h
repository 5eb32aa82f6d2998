#pragma once
// The titles of a drawn tree: tree lines, one glyph per level, before the item's title.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/environment_tables.h"
#include "document/title_node.h"

namespace kelm {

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
    void setLevel(int level, Glyph g);
    void decorate(TitleNode& node) const;
    static void copyBlocks(char* to, const char* from, std::size_t count);

    // A title shows no more than its field of the line, so only that much of the tree lines is
    // kept: the bytes of every level so far, each level starting where the one before ends.
    // Bytes are moved in whole blocks, with a block to spare past every buffer's end.
    static constexpr std::size_t kLineBytes = sizeof(TitleNode::title);
    static constexpr std::size_t kBlock = 32;
    static constexpr std::size_t kShortGlyph = 8;

    const TreeGlyphs& m_glyphs;
    const std::string& m_blank;
    std::size_t m_titleBytes;
    int m_limit;
    bool m_dated;
    char m_shortGlyphs[kBlank + 1][kShortGlyph] = {};  // each glyph padded, if it fits
    char m_line[kLineBytes + kBlock] = {};
    std::uint8_t m_levelStart[kMaxTreeLevels + 1] = {};
    int m_length = 0;
};

// What a tree shows of a title of this length: its first numberBytes, then the bytes from
// restFrom on. A forum message drops the middle of its header line (the count and sender),
// which the tree has no room for; other titles are shown whole.
struct TreeTitleParts {
    std::size_t numberBytes;
    std::size_t restFrom;
};
TreeTitleParts treeTitleParts(const TitleNode& node, std::size_t length, bool datedForumTitles);

}  // namespace kelm

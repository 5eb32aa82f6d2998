/*
 * Checks how a reply tree is drawn into message titles: which bytes of a title remain, how deep
 * the branches go and how the line is cut to the width. Fixed cases hold treeTitleParts and a
 * reference function to the same answers. PlainDrawing then uses that reference to build whole
 * lines, and a random test compares it with TreePrefix node by node. Both drawers keep the
 * branches of upper levels between calls, so nodes must come in tree order, parents before
 * replies.
 */
#include "views/tree_title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "document/title_node.h"
#include "reference_arrangement.h"
#include "support/fixtures.h"
#include "text/sjis.h"

namespace kelm {
namespace {

using test::cp932;

// The node is value-initialised, so whatever a test does not name here is zero.
TitleNode nodeWith(int kind, std::uint16_t flags, std::string_view title) {
    TitleNode node{};
    node.kind = static_cast<std::int16_t>(kind);
    node.flags = flags;
    copyBounded(node.title, sizeof node.title, title);
    return node;
}

TEST(TreeTitleParts, AForumMessageDropsTheMiddleOfItsHeaderLine) {
    struct Case {
        const char* name;
        int kind;
        std::uint16_t flags;
        bool dated;
        std::string title;
        std::string expected;
    };
    const std::string subject = cp932(u8"雑談の題");
    const Case cases[] = {
        {"three digits", kKindForumMessage, 0, false, "012/034   ABC01234  " + subject,
         "012 " + subject},
        {"five digits", kKindForumMessage, NodeFlag::WideNumber, false,
         "01234/00345 ABC01234  " + subject, "01234 " + subject},
        // The number, nine characters of the date line, then the header from its byte 9.
        {"dated", kKindForumMessage, 0, true, "01296/04/01  ABC01234  " + subject,
         "012 " + subject},
        {"shorter than the header", kKindForumMessage, 0, false, "012/034", "012"},
        {"title list entry", kKindForumMessage, NodeFlag::TreeClassC, false,
         "012/034   ABC01234  x", "012/034   ABC01234  x"},
        {"party message", kKindPartyMessage, 0, false, "012  [ABC01234]  x", "012  [ABC01234]  x"},
        // A double-byte character over the cut is not split: the rest starts after it.
        {"character over the cut", kKindForumMessage, 0, false,
         "012/034   ABC0123" + cp932(u8"あ") + "x" + subject, "012x" + subject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TitleNode node = nodeWith(c.kind, c.flags, c.title);
        // Yields two offsets, the end of the number and the start of the rest. In the first case
        // they are 3 and 19, which leaves one space before the subject.
        const TreeTitleParts parts = treeTitleParts(node, c.title.size(), c.dated);
        // substr throws when restFrom is past the end, so a title shorter than the header must
        // still give an offset within it: 7 for the seven bytes of the short case.
        EXPECT_EQ(c.title.substr(0, parts.numberBytes) + c.title.substr(parts.restFrom),
                  c.expected);
        // The random test leans on this reference, so it is held to the hand-written answers too.
        EXPECT_EQ(test::referenceTreeTitleText(node, c.dated), c.expected);
    }
}

TEST(TreeDepthLimit, FollowsTheTitleWidthAndStaysInRange) {
    // 80 and 160 both fit (width - 20) / 2. Outside that the result is held between 1 and 70, so
    // there is at least one level to draw.
    EXPECT_EQ(treeDepthLimit(80), 30);
    EXPECT_EQ(treeDepthLimit(160), 70);
    EXPECT_EQ(treeDepthLimit(0), 1);
    EXPECT_EQ(treeDepthLimit(-300), 1);
    EXPECT_EQ(treeDepthLimit(30000), 70);
}

TEST(TreePrefix, TitlesAreCutToTheTitleWidthWithoutSplittingACharacter) {
    const TreeGlyphs glyphs = builtInTreeGlyphs();
    for (const std::int16_t titleMoji : {80, 160, 1000, 3}) {
        SCOPED_TRACE(titleMoji);
        TreePrefix prefix(glyphs, titleMoji, false);
        std::string title;
        for (int i = 0; i < 39; ++i) title += cp932(u8"長");
        TitleNode node = nodeWith(kKindMessageTitleEntry, 0, title);
        // The node is not reset, so each draw starts from the title the last one left. Depth 79
        // goes past the greatest limit, 70.
        for (int depth = 0; depth < 80; ++depth) prefix.draw(node, depth, true, true);
        const std::string drawn(node.title);
        EXPECT_LE(drawn.size(), std::min<std::size_t>(std::max<int>(titleMoji, 1), 160));
        // A title ending in half a character would lose that byte in the cut and no longer match.
        EXPECT_EQ(cutToBytes(drawn, drawn.size()), drawn);
    }
}

// The drawing written plainly: the whole line built, then cut.
class PlainDrawing {
public:
    PlainDrawing(const TreeGlyphs& glyphs, std::int16_t titleMoji, bool dated)
        : m_glyphs(glyphs),
          m_titleBytes(std::clamp<int>(titleMoji, 1, 160)),
          m_limit(treeDepthLimit(titleMoji)),
          m_dated(dated) {}

    // m_levels holds one glyph per level down to the node. A node with siblings to come draws
    // glyph 0. If it has replies its level then turns into glyph 2, so its last reply draws glyph
    // 2 followed by glyph 1.
    void draw(TitleNode& node, int depth, bool moreSiblings, bool hasReplies) {
        if (depth < m_limit) {
            // Shrinking drops the levels of deeper nodes drawn before.
            m_levels.resize(static_cast<std::size_t>(depth) + 1);
            m_levels[depth] = m_glyphs[moreSiblings ? 0 : 1];
        } else if (depth == m_limit) {
            // At the limit glyph 3 takes the place of the parent's level. Deeper nodes skip both
            // branches and reuse these levels, so the prefix grows no further.
            m_levels.resize(static_cast<std::size_t>(m_limit));
            m_levels[m_limit - 1] = m_glyphs[3];
        }
        // A full field has no terminator, so the length is bounded by its size. The copy is made
        // before the title is overwritten.
        const std::string title(node.title, strnlen(node.title, sizeof node.title));
        std::string line;
        for (const std::string& level : m_levels) line += level;
        line += test::referenceTreeTitleText(node, m_dated);
        copyBounded(node.savedTitle, sizeof node.savedTitle, title);
        // One more than the width, for the terminator.
        copyBounded(node.title, static_cast<std::size_t>(m_titleBytes) + 1, line);
        // Comes after the line is built, as it changes what the replies show and not the node
        // itself. Under a last sibling the column stays blank.
        if (hasReplies && depth < m_limit)
            m_levels[depth] = moreSiblings ? m_glyphs[2] : cp932(u8"　");
    }

private:
    // Only a reference, so the glyphs must outlive the drawing.
    const TreeGlyphs& m_glyphs;
    int m_titleBytes;
    int m_limit;
    bool m_dated;
    std::vector<std::string> m_levels;
};

// Titles of any length up to a full field, of ASCII, double-byte characters, half-width kana
// and lead bytes without a trail byte, so that every cut meets each kind of byte.
std::string randomTitle(std::mt19937& random) {
    static const char* const kPieces[] = {"a",    " ",    "7",        "\x82\xA0", "\x88\x9F",
                                          "\xB1", "\x81", "\xE0\x40", "\x81\x20", "\xFC\xFC"};
    const std::size_t length = random() % 2 == 0 ? random() % 60 : random() % 175;
    std::string title;
    while (title.size() < length) title += kPieces[random() % std::size(kPieces)];
    // The cut can fall inside a piece and leave a lone lead byte at the end.
    return title.substr(0, std::min<std::size_t>(length, sizeof TitleNode::title));
}

// A random tree's nodes in the order the layout draws them: depth, more siblings, replies.
struct Visit {
    int depth;
    bool moreSiblings;
    bool hasReplies;
};

// Entry 0 is a root that is not drawn. A node hangs on the root or on one at most deep numbers
// before it, so no cycle can form.
std::vector<Visit> randomWalk(std::mt19937& random, int size, int deep) {
    std::vector<std::vector<int>> children(static_cast<std::size_t>(size) + 1);
    for (int i = 1; i <= size; ++i) {
        const int parent =
            random() % 4 == 0 ? 0 : std::max(0, i - 1 - static_cast<int>(random() % deep));
        children[static_cast<std::size_t>(parent)].push_back(i);
    }
    std::vector<Visit> out;
    struct Step {
        int node;
        int depth;
        bool more;
    };
    std::vector<Step> stack;
    const auto push = [&](int parent, int depth) {
        const auto& c = children[static_cast<std::size_t>(parent)];
        // Pushed last to first, so the first child is popped first and its replies come before its
        // next sibling. Only the last child has more false.
        for (std::size_t k = c.size(); k-- > 0;) stack.push_back({c[k], depth, k + 1 < c.size()});
    };
    push(0, 0);
    while (!stack.empty()) {
        const Step s = stack.back();
        stack.pop_back();
        out.push_back({s.depth, s.more, !children[static_cast<std::size_t>(s.node)].empty()});
        push(s.node, s.depth + 1);
    }
    return out;
}

TEST(TreePrefix, DrawsAsTheWholeLineBuiltAndCut) {
    const TreeGlyphs glyphSets[] = {
        builtInTreeGlyphs(),
        {"+", "`", "|", "#"},
        {"", "\x81", "||", "\x82\xA0\x82"},
        {"-+-", "-`-", "x\x81", "#########"},
    };
    // Each width serves four rounds in a row, one per glyph set, so 32 rounds cover every pair,
    // and 96 cover them both dated and not.
    const std::int16_t widths[] = {80, 160, 47, 26, 3, 0, -5, 1000};
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        const TreeGlyphs& glyphs = glyphSets[round % std::size(glyphSets)];
        const std::int16_t titleMoji = widths[(round / 4) % std::size(widths)];
        const bool dated = round % 3 == 0;
        SCOPED_TRACE(testing::Message() << "round " << round << " width " << titleMoji);
        TreePrefix fast(glyphs, titleMoji, dated);
        PlainDrawing plain(glyphs, titleMoji, dated);
        const int deep = round % 2 == 0 ? 3 : 90;
        for (const Visit& v : randomWalk(random, 40 + static_cast<int>(random() % 100), deep)) {
            const std::string title = randomTitle(random);
            TitleNode node{};
            node.kind = random() % 3 == 0 ? kKindMessageTitleEntry : kKindForumMessage;
            static constexpr std::uint16_t kFlags[] = {0, NodeFlag::WideNumber,
                                                       NodeFlag::TreeClassC};
            node.flags = kFlags[random() % std::size(kFlags)];
            // Filler after the terminator makes a read past it show up in the drawn title.
            std::memset(node.title, 'z', sizeof node.title);
            std::memcpy(node.title, title.data(), title.size());
            if (title.size() < sizeof node.title) node.title[title.size()] = '\0';
            // Both drawers write into the node, so the copy is taken before the first one runs.
            TitleNode expected = node;
            fast.draw(node, v.depth, v.moreSiblings, v.hasReplies);
            plain.draw(expected, v.depth, v.moreSiblings, v.hasReplies);
            // Later lines build on the levels kept so far, so the test ends at the first
            // difference.
            ASSERT_STREQ(node.title, expected.title) << "depth " << v.depth;
            ASSERT_STREQ(node.savedTitle, expected.savedTitle);
        }
    }
}

}  // namespace
}  // namespace kelm

#include "views/tree_title.h"

#include <gtest/gtest.h>

#include <string>

#include "document/title_node.h"
#include "support/fixtures.h"
#include "text/sjis.h"

namespace kelm {
namespace {

using test::cp932;

TitleNode nodeWith(int kind, std::uint16_t flags, std::string_view title) {
    TitleNode node{};
    node.kind = static_cast<std::int16_t>(kind);
    node.flags = flags;
    copyBounded(node.title, sizeof node.title, title);
    return node;
}

TEST(TreeTitleText, AForumMessageDropsTheMiddleOfItsHeaderLine) {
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
        char buffer[161];
        EXPECT_EQ(treeTitleText(node, c.dated, buffer), c.expected);
    }
}

TEST(TreeDepthLimit, FollowsTheTitleWidthAndStaysInRange) {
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
        for (int depth = 0; depth < 80; ++depth) prefix.draw(node, depth, true, true);
        const std::string drawn(node.title);
        EXPECT_LE(drawn.size(), std::min<std::size_t>(std::max<int>(titleMoji, 1), 160));
        EXPECT_EQ(cutToBytes(drawn, drawn.size()), drawn);
    }
}

}  // namespace
}  // namespace kelm

// Arbitrary titles, numbers, flags and settings through every arrangement in random order: the
// list must stay whole, numbered and counted after each step.

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "arranged_log.h"
#include "views/comment_tree.h"
#include "views/id_mode.h"
#include "views/restore_normal.h"

namespace kelm {
namespace {

using test::ArrangedLog;
using test::ArrangedRow;

// Source of the random choices, one per seed. The same seed gives the same rows, settings and
// steps, so the traced seed is enough to replay a failure. The values come from the raw generator
// by remainder, since standard distributions may give other numbers with another library.
class Dice {
public:
    explicit Dice(unsigned seed) : m_random(seed) {}
    // Gives 0 to n - 1; n must be at least 1, as a remainder by zero is undefined.
    int operator()(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }
    template <typename T, std::size_t N>
    T pick(const T (&values)[N]) {
        return values[(*this)(static_cast<int>(N))];
    }
    // The length runs from 0 to maxLength inclusive and each byte from 1 to 255. No NUL can cut a
    // text short, but half of a double-byte character may stand alone.
    std::string bytes(int maxLength) {
        std::string out(static_cast<std::size_t>((*this)(maxLength + 1)), '\0');
        for (char& c : out) c = static_cast<char>(1 + (*this)(255));
        return out;
    }

private:
    std::mt19937 m_random;
};

std::vector<ArrangedRow> randomRows(Dice& dice) {
    static constexpr int kHeadings[] = {kKindRoomHeading, kKindPartyHeading, kKindMailHeading, 150,
                                        kKindNewsHeading};
    static constexpr int kItems[] = {kKindForumMessage, kKindPartyMessage,      kKindMailEntry,
                                     kKindMailPost,     kKindMessageTitleEntry, kKindRoomPost,
                                     kKindNewsEntry,    kKindSeparator};
    static constexpr std::int32_t kNumbers[] = {0, 1, 2, 3, 5, 8, -1, INT_MAX, INT_MIN};
    static constexpr std::uint16_t kFlags[] = {0,
                                               NodeFlag::WideNumber,
                                               NodeFlag::TreeClassA,
                                               NodeFlag::TreeClassB,
                                               NodeFlag::TreeClassC,
                                               NodeFlag::Deleted};
    const std::string titles[] = {"- A MES( 1):x", "- A MES( 1):y", "HP:z", "m", ""};
    std::vector<ArrangedRow> rows;
    const int files = 1 + dice(3);
    for (std::int16_t file = 1; file <= files; ++file) {
        // dice(40) gives 0 to 39 rows, so a file can be empty and its number missing from the
        // table.
        for (int n = dice(40); n > 0; --n) {
            ArrangedRow row;
            row.file = file;
            // The first row of the whole table is a heading; later ones are with a chance of one
            // in five, so a later file may start with a plain item.
            const bool heading = rows.empty() || dice(5) == 0;
            row.kind = heading ? dice.pick(kHeadings) : dice.pick(kItems);
            row.title = heading ? dice.pick(titles) : dice.bytes(90);
            // Two times in three the number is 0 to 11, which makes duplicates and replies to
            // existing messages common. Otherwise it comes from kNumbers, with its negative and
            // extreme values.
            row.msgNo = dice(3) ? dice(12) : dice.pick(kNumbers);
            row.commentTo = dice(2) ? dice(12) : dice.pick(kNumbers);
            row.senderId = dice.bytes(9);
            // Two picks combined give a row no mark, one or two.
            row.flags = dice.pick(kFlags) | dice.pick(kFlags);
            if (row.kind == kKindSeparator) row.flags &= ~NodeFlag::Deleted;
            rows.push_back(row);
        }
    }
    return rows;
}

TEST(ArrangementRobustness, EveryModeInAnyOrderKeepsTheListWhole) {
    const TreeGlyphs glyphs = builtInTreeGlyphs();
    for (unsigned seed = 0; seed < 120; ++seed) {
        SCOPED_TRACE(seed);
        Dice dice(seed);
        Settings settings;
        static constexpr std::int16_t kMoji[] = {80, 160, 0, 200};
        settings.TitleMoji = dice.pick(kMoji);
        settings.StartMode = static_cast<std::int16_t>(dice(4));
        settings.NotSaveMode = static_cast<std::int16_t>(dice(8));
        settings.SepaMode = static_cast<std::int16_t>(dice(2));
        settings.TitleMode = static_cast<std::int16_t>(dice(2));
        ArrangedLog log(randomRows(dice), settings);
        for (int step = 0; step < 10; ++step) {
            // Read again on each step, because the step before may have relinked the nodes. The
            // arrangement then starts from any node of the list.
            std::vector<TitleNode*> listed = log.listed();
            log.doc.view.current =
                listed[static_cast<std::size_t>(dice(static_cast<int>(listed.size())))];
            std::string id;
            switch (dice(5)) {
                case 0:
                    // A null result leaves the current node on the one just rolled.
                    if (TitleNode* n = enterCommentTree(log.doc, settings, glyphs, TreeEntry::Menu))
                        log.doc.view.current = n;
                    break;
                case 1:
                    enterIdMode(log.doc, settings, id);
                    break;
                case 2:
                    enterCommentAndId(log.doc, settings, glyphs, id);
                    break;
                case 3:
                    restoreNormal(log.doc, settings, RestoreOrder::Regrouped);
                    break;
                default:
                    restoreNormal(log.doc, settings, RestoreOrder::FileOrder);
                    break;
            }
            test::expectWellFormed(log.doc);
            // A failed EXPECT does not stop the test, so it ends here before further steps run
            // over a broken list.
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// Each message answers the one before, 33000 deep, which is more than a signed 16-bit counter can
// hold.
TEST(ArrangementRobustness, AReplyChainLongerThanTheCountersHoldStaysInOrder) {
    std::vector<ArrangedRow> rows{{.kind = kKindRoomHeading, .title = "- A MES( 1):x"}};
    constexpr std::int32_t kChain = 33000;
    for (std::int32_t no = 1; no <= kChain; ++no)
        rows.push_back({.msgNo = no, .commentTo = no - 1, .title = "t"});
    ArrangedLog log(rows);
    const TreeGlyphs glyphs = builtInTreeGlyphs();

    ASSERT_NE(enterCommentTree(log.doc, log.settings, glyphs, TreeEntry::Menu), nullptr);

    const std::vector<TitleNode*> listed = log.listed();
    ASSERT_EQ(listed.size(), rows.size() + 1);
    // The heading takes position 0, so message no stands at position no.
    for (std::int32_t no = 1; no <= kChain; ++no)
        EXPECT_EQ(listed[static_cast<std::size_t>(no)]->msgNo, no);
    // The depth stops at 32767 instead of wrapping to a negative value.
    EXPECT_EQ(log[kChain].depth, 32767);
    // Message 1 has one direct reply, message 2; the rest of the chain is not counted.
    EXPECT_EQ(log[1].count, 1);
    restoreNormal(log.doc, log.settings, RestoreOrder::Regrouped);
    test::expectWellFormed(log.doc);
}

}  // namespace
}  // namespace kelm

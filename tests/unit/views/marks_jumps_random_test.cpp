// Random title lists under random sequences of mark commands and jumps: nothing may crash,
// the counters must keep matching the marks, and the cursor must stay on the display list.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "built_log.h"
#include "views/heading_list.h"
#include "views/jumps.h"
#include "views/list_steps.h"
#include "views/marks.h"
#include "views/renumber.h"
#include "views/step_item.h"

namespace kelm {
namespace {

using test::BuiltLog;
using test::LogRow;

// Answers Yes and No in turn; the questions themselves are tested elsewhere.
class AlternatingUserInterface final : public UserInterface {
public:
    // The flip comes before the return, so a fresh object starts with Yes: the first question of a
    // round gets Yes, the second No, the third Yes.
    bool confirm(std::string_view) override { return m_yes = !m_yes; }
    void error(std::string_view) override {}
    void openProgress(std::string_view) override {}
    int advanceProgress(std::int32_t, std::int32_t) override { return 0; }

private:
    bool m_yes = false;
};

// Both ends of the size range are included, so an empty list occurs as well as one of 40 rows.
// Message numbers run only from 0 to 7, so they repeat in longer lists, and a commentTo may name
// an absent message, a later one or the row itself.
std::vector<LogRow> randomRows(std::mt19937& random) {
    // The forum message stands twice, so it comes up in 2 of 7 draws on average, twice as often as
    // each other kind.
    static constexpr int kKinds[] = {kKindForumMessage, kKindForumMessage, kKindMailEntry,
                                     kKindRoomHeading,  kKindMailHeading,  kKindSeparator,
                                     kKindDiscarded};
    static constexpr std::uint16_t kMarks[] = {0, NodeFlag::Read, NodeFlag::Tagged,
                                               NodeFlag::Selected, NodeFlag::Deleted};
    std::vector<LogRow> rows(std::uniform_int_distribution<int>(0, 40)(random));
    for (LogRow& row : rows) {
        row.kind = kKinds[random() % std::size(kKinds)];
        row.msgNo = static_cast<std::int32_t>(random() % 8);
        row.commentTo = static_cast<std::int32_t>(random() % 8);
        // Joining two draws gives a row zero, one or two marks: Read with Tagged gives both, while
        // Deleted with 0 or with Deleted again gives Deleted alone.
        row.flags = kMarks[random() % std::size(kMarks)] | kMarks[random() % std::size(kMarks)];
        row.empty = random() % 4 == 0;
    }
    if (!rows.empty()) rows.front().kind = kKindRoomHeading;  // never a discarded first node
    return rows;
}

// Hides some nodes the way a display mode does, and scatters thread depths.
void arrangeAtRandom(LogDocument& doc, std::mt19937& random) {
    for (TitleNode* n = doc.firstNode; n != nullptr; n = n->next) {
        if (random() % 3 != 0) n->flags |= NodeFlag::Arranged;
        n->depth = static_cast<std::int16_t>(random() % 3);
    }
    // Has to follow the loop, because the numbering goes by the Arranged flags set there. The
    // cursor is taken over only afterwards.
    renumber(doc, RenumberScope::ArrangedOnly);
    doc.view.current = doc.arrangeCursor;
}

using Command = std::function<void(BuiltLog&)>;

std::vector<Command> commands() {
    // Returns a reference, so a command sees the settings drawn for its round. The lambda captures
    // nothing itself; it is what the [=] captures below copy.
    auto settings = [](BuiltLog& log) -> const Settings& { return log.settings; };
    return {
        [](BuiltLog& log) { selectCurrent(log.doc); },
        [](BuiltLog& log) { selectAll(log.doc); },
        [](BuiltLog& log) { invertSelection(log.doc); },
        [](BuiltLog& log) { cancelSelection(log.doc); },
        [=](BuiltLog& log) { deleteItems(log.doc, settings(log)); },
        [=](BuiltLog& log) { cancelDeletion(log.doc, settings(log)); },
        [=](BuiltLog& log) { setTags(log.doc, settings(log)); },
        [=](BuiltLog& log) { cancelTags(log.doc, settings(log)); },
        [](BuiltLog& log) { readUpToHere(log.doc); },
        [](BuiltLog& log) { unreadFromHere(log.doc); },
        [](BuiltLog& log) { invertRead(log.doc); },
        [](BuiltLog& log) { jumpToImmediatelyPrevious(log.doc); },
        [](BuiltLog& log) { jumpToPreviousUnread(log.doc); },
        [](BuiltLog& log) { jumpToNextUnread(log.doc); },
        [](BuiltLog& log) { jumpToPreviousParentTitle(log.doc); },
        [](BuiltLog& log) { jumpToNextParentTitle(log.doc); },
        [](BuiltLog& log) { jumpToPreviousTag(log.doc); },
        [](BuiltLog& log) { jumpToNextTag(log.doc); },
        [](BuiltLog& log) { jumpToCommentSource(log.doc); },
        [](BuiltLog& log) { jumpToPreviousParentComment(log.doc); },
        [](BuiltLog& log) { jumpToNextParentComment(log.doc); },
        [=](BuiltLog& log) { stepItem(log.doc, settings(log), StepDirection::Previous, true); },
        [=](BuiltLog& log) { stepItem(log.doc, settings(log), StepDirection::Next, true); },
        [=](BuiltLog& log) { stepItem(log.doc, settings(log), StepDirection::Previous, false); },
        [=](BuiltLog& log) { stepItem(log.doc, settings(log), StepDirection::Next, false); },
        [](BuiltLog& log) {
            // Dereferences the cursor, so it relies on the non-null check the test makes after
            // each step. The parity of seqNo varies the list's second argument, so both of its
            // values can occur.
            HeadingList list(log.doc, log.doc.view.current->seqNo % 2 == 0);
            jumpToHeading(log.doc, list.choice());
        },
    };
}

// The checks inside the step loop are ASSERTs: they end the test at the first bad cursor, before a
// later command could follow it.
TEST(MarksAndJumpsRandomTest, KeepCountersAndCursorSound) {
    const std::vector<Command> all = commands();
    // The fixed seed makes a failure repeatable with the same standard library. Another library
    // may build other lists, since the distribution behind the row count is
    // implementation-defined.
    std::mt19937 random(1996);
    for (int round = 0; round < 150; ++round) {
        // Declared before the log, which receives its address, so that it is destroyed after it.
        AlternatingUserInterface ui;
        BuiltLog log(randomRows(random), &ui);
        LogDocument& doc = log.doc;
        arrangeAtRandom(doc, random);
        doc.unreadMode = static_cast<std::uint8_t>(random() % 2);
        log.settings.SakujyoMode = static_cast<std::int16_t>(random() % 4);
        log.settings.ReturnMode = static_cast<std::int16_t>(random() % 2);
        log.settings.TopendMode = static_cast<std::int16_t>(random() % 2);
        doc.view.layout = static_cast<std::int16_t>(random() % 3);
        doc.view.titleRows = static_cast<std::int16_t>(random() % 12);
        // Needs the numbers given by arrangeAtRandom. With an end item numbered 20 and 8 rows the
        // limit is 12; with 5 and 11 rows the difference is -6 and the limit becomes 0.
        doc.view.titleTopMax = std::max(0, endItem(doc)->seqNo - doc.view.titleRows);
        for (int step = 0; step < 80; ++step) {
            // Drawn anew for each step, whereas the modes above hold for the whole round.
            doc.view.jumpMode = static_cast<std::int16_t>(random() % 4);
            all[random() % all.size()](log);
            ASSERT_NE(doc.view.current, nullptr);
            // A seqNo of 0 means the node is not on the display list.
            ASSERT_NE(doc.view.current->seqNo, 0) << "round " << round << ", step " << step;
            ASSERT_GE(doc.view.titleTop, 0);
            ASSERT_LE(doc.view.titleTop, doc.view.titleTopMax);
        }
        // Runs once after the 80 steps, so a mismatch may stem from any command of the round.
        test::expectCountersMatch(doc);
    }
}

}  // namespace
}  // namespace kelm

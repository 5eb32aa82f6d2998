/*
 * Checks that the fields of an item can be won back after loading, by matching the script's
 * patterns against the item's own lines in the log again. A fixture log is loaded with a fixture
 * script, and nodes of the resulting title list are then handed to captureScriptFields.
 */
#include "recognizer/script_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_harness.h"
#include "support/fixtures.h"
#include "text/encoding.h"

namespace kelm {
namespace {

using test::ScriptHarness;

// Lists each field as text/width. Field 0 is the whole line with width 0, and used is the highest
// field number, hence the inclusive bound.
std::vector<std::string> fieldsOf(const ScriptCaptures& c) {
    std::vector<std::string> fields;
    for (int i = 0; i <= c.used; ++i)
        fields.push_back(toUtf8(c.fields[i]) + "/" + std::to_string(c.widths[i]));
    return fields;
}

class ScriptFields : public ::testing::Test {
protected:
    void SetUp() override {
        h.useScript(test::fixtureText("recognizer/script_kumo.scp"));
        h.load(test::fixtureText("recognizer/script_kumo.log"), ScriptMode::Switch);
    }

    ScriptHarness h;
    ScriptCaptures captures;
};

TEST_F(ScriptFields, AnItemsFirstLinesAreMatchedAgain) {
    ASSERT_TRUE(captureScriptFields(*h.doc, *h.node(3), h.script, ScriptMode::Switch, captures));
    EXPECT_EQ(fieldsOf(captures),
              (std::vector<std::string>{"[0013] 24/01/02 hanako   Re:はじめまして/0", "0013/4",
                                        "24/01/02/8", "hanako/8", "Re:はじめまして/60", "0012/4"}));
    // The same captures are used again on purpose: the mail has three fields, and none of the five
    // before may remain.
    ASSERT_TRUE(captureScriptFields(*h.doc, *h.node(10), h.script, ScriptMode::Switch, captures));
    EXPECT_EQ(fieldsOf(captures), (std::vector<std::string>{"** MAIL 0003 From: jiro99/0", "0003/4",
                                                            "jiro99/8", "連絡/60"}));
    ASSERT_TRUE(captureScriptFields(*h.doc, *h.node(1), h.script, ScriptMode::Switch, captures));
    EXPECT_EQ(toUtf8(captures.fields[2]), "雑談の部屋");
}

TEST_F(ScriptFields, AKindWithoutPatternsMatchesNothing) {
    ASSERT_TRUE(captureScriptFields(*h.doc, *h.node(3), h.script, ScriptMode::Switch, captures));
    // A marker in the numbering shows that a failed match leaves it alone, though the fields are
    // cleared and field 0 takes the new line.
    captures.names[1] = 7;
    EXPECT_FALSE(captureScriptFields(*h.doc, *h.node(9), h.script, ScriptMode::Switch, captures));
    EXPECT_EQ(fieldsOf(captures), std::vector<std::string>{"** MAIL 0003 From: jiro99/0"});
    EXPECT_STREQ(captures.fields[5], "");
    EXPECT_EQ(captures.names[1], 7);
    EXPECT_FALSE(captureScriptFields(*h.doc, *h.node(3), h.script, ScriptMode::None, captures));
}

TEST_F(ScriptFields, EveryRenumberingOfTheActionsApplies) {
    // The second list is laid over the first: 3A2 names fields 3, 10 and 2, then 21 replaces the
    // first two, which leaves 2, 1, 2. The fourth name keeps its own number.
    for (ScriptEntry& entry : h.script.entries) entry.actions = "X 3A2,I$1X:21";
    ASSERT_TRUE(captureScriptFields(*h.doc, *h.node(3), h.script, ScriptMode::Switch, captures));
    EXPECT_EQ(std::vector<int>(captures.names + 1, captures.names + 4),
              (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(captures.names[4], 4);
}

}  // namespace
}  // namespace kelm

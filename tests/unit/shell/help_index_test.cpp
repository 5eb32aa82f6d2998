/*
 * Checks that the shipped help index covers the program and that its parser skips incomplete
 * lines. The keywords of the dialogs and the main menu are looked up in keywords.txt, and each
 * place found is followed to its page and anchor. A new menu command therefore needs a keyword
 * line and an existing target before the test passes.
 */
#include "shell/help_index.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/main_menu.h"
#include "support/fixtures.h"
#include "text/encoding.h"

namespace kelm {
namespace {

// A file that can't be opened yields an empty string, which the page check below relies on to
// notice a missing page.
std::string helpFile(const std::string& name) {
    std::ifstream file(std::string(KELM_RESOURCE_DIR) + "/help/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::u8string_view> keywordsTheProgramAsksFor() {
    std::vector<std::u8string_view> keywords(dialogHelpKeywords().begin(),
                                             dialogHelpKeywords().end());
    // Entries with command 0 are left out; they need no help keyword.
    for (const MenuPopup& popup : mainMenu())
        for (const MenuEntry& entry : popup.entries)
            if (entry.command != 0) keywords.push_back(entry.text);
    return keywords;
}

TEST(HelpIndexTest, EveryKeywordTheProgramAsksForOpensAPlaceThatExists) {
    const std::vector<HelpTopic> index = parseHelpIndex(helpFile("keywords.txt"));
    for (std::u8string_view keyword : keywordsTheProgramAsksFor()) {
        const std::string name(keyword.begin(), keyword.end());
        const std::optional<std::string> place = helpPlace(index, sjis(keyword));
        ASSERT_TRUE(place) << name;
        // "edit.html#copy" splits into the page edit.html and a search for id="copy". Without a #
        // the position is npos, so substr takes the whole place as the page and the anchor check
        // is skipped.
        const std::size_t hash = place->find('#');
        const std::string page = helpFile(place->substr(0, hash));
        ASSERT_FALSE(page.empty()) << name << " -> " << *place;
        if (hash != std::string::npos) {
            EXPECT_NE(page.find("id=\"" + place->substr(hash + 1) + "\""), std::string::npos)
                << name << " -> " << *place;
        }
    }
}

// Dropped are the lines with no keyword, no tab or no place. The last line counts without a line
// end, the carriage return is not part of the place, and keywords come out in CP932.
TEST(HelpIndexTest, OnlyLinesWithAKeywordAndAPlaceCount) {
    const std::vector<HelpTopic> index =
        parseHelpIndex("複写\tedit.html#copy\r\n\tx.html\nno tab\n削除\t\n目次\tindex.html");
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[0].keyword, test::cp932(u8"複写"));
    EXPECT_EQ(index[0].place, "edit.html#copy");
    EXPECT_EQ(helpPlace(index, test::cp932(u8"目次")), "index.html");
    EXPECT_FALSE(helpPlace(index, test::cp932(u8"削除")));
}

}  // namespace
}  // namespace kelm

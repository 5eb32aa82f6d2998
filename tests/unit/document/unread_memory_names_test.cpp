#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/settings.h"
#include "document/unread_memory.h"
#include "platform/path_rules.h"
#include "support/fixtures.h"
#include "text/encoding.h"

namespace kelm {
namespace {

struct NameCase {
    std::u8string_view datFile;
    std::u8string_view suffix;
    std::u8string_view log;
    std::u8string_view memory;  // empty: the log can have no memory
    std::u8string_view temp;
};

class MemoryNamesTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(MemoryNamesTest, NamesFollowTheSettings) {
    const NameCase& c = GetParam();
    Settings settings;
    settings.DatFile = test::cp932(c.datFile);
    settings.ZebSafix = test::cp932(c.suffix);
    PosixPathRules paths;
    std::string log = test::cp932(c.log);

    std::optional<MemoryNames> names = memoryNamesFor(settings, paths, log);

    if (c.memory.empty()) {
        EXPECT_FALSE(names) << names->memoryFileName;
        return;
    }
    ASSERT_TRUE(names);
    EXPECT_EQ(toUtf8(names->memoryFileName), toUtf8(test::cp932(c.memory)));
    EXPECT_EQ(toUtf8(names->memoryTempName), toUtf8(test::cp932(c.temp)));
    EXPECT_EQ(names->memoryKey, log);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryNamesTest,
    ::testing::Values(
        NameCase{u8"", u8"ZEB", u8"/log/FOO.LOG", u8"/log/FOO.ZEB", u8"/log/FOO.###"},
        NameCase{u8"", u8"", u8"/log/FOO.LOG", u8"/log/~OO.LOG", u8"/log/FOO.###"},
        // Case is kept: the file system tells foo.log from FOO.LOG.
        NameCase{u8"", u8"zeb", u8"/log/foo.log", u8"/log/foo.zeb", u8"/log/foo.###"},
        NameCase{u8"", u8"", u8"/log/ログ.LOG", u8"/log/~グ.LOG", u8"/log/ログ.###"},
        NameCase{u8"/memo/", u8"ZEB", u8"/log/FOO.LOG", u8"/memo/FOO.ZEB", u8"/memo/FOO.###"},
        NameCase{u8"/memo/", u8"", u8"/log/FOO.LOG", u8"/memo/~OO.LOG", u8"/memo/FOO.###"},
        // DatFile is a plain prefix.
        NameCase{u8"/memo/m-", u8"ZEB", u8"/log/FOO.LOG", u8"/memo/m-FOO.ZEB", u8"/memo/m-FOO.###"},
        NameCase{u8"", u8"ZEB", u8"/log/nifty", u8"/log/nifty.ZEB", u8"/log/nifty.###"},
        NameCase{u8"", u8"ZEB", u8"/a.b/nifty", u8"/a.b/nifty.ZEB", u8"/a.b/nifty.###"},
        NameCase{u8"", u8"ZEB", u8"/log/2024.05.log", u8"/log/2024.05.ZEB", u8"/log/2024.05.###"},
        // A log that is its own memory or work file would be written over.
        NameCase{u8"", u8"ZEB", u8"/log/FOO.ZEB", u8"", u8""},
        NameCase{u8"", u8"", u8"/log/~OO.LOG", u8"", u8""},
        NameCase{u8"", u8"ZEB", u8"/log/FOO.###", u8"", u8""},
        // A line feed would split the key line.
        NameCase{u8"", u8"ZEB", u8"/log/a\nb.log", u8"", u8""}));

TEST(MemoryFormTest, TheSimpleModeWritesTheShortForm) {
    Settings settings;
    EXPECT_EQ(writtenForm(settings), MemoryForm::Full);
    settings.Tagmode2 = 1;
    EXPECT_EQ(writtenForm(settings), MemoryForm::Short);
}

}  // namespace
}  // namespace kelm

// The shipped master template DAZEDUR.DAT: made from its UTF-8 source, loadable, and laid out
// the way conversion from older versions needs it.

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "environment_test_support.h"
#include "platform/path_rules.h"
#include "platform/posix_file_system.h"
#include "shell/environment_file.h"
#include "shell/environment_lines.h"
#include "shell/environment_sections.h"
#include "support/scripted_user_interface.h"

namespace kelm {
namespace {

using test::cp932;
using test::u8s;
using test::utf8Of;

// Reads a whole resource file. A failed read is recorded as a non-fatal failure and gives an empty
// string, so a caller that indexes into the result has to check it first.
std::string resource(const char* name) {
    PosixFileSystem files;
    std::optional<std::string> bytes = files.readAll(std::string(KELM_RESOURCE_DIR) + "/" + name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
}

std::string text(const char* field) {
    return utf8Of(field);
}

// Keeps the two committed files in step: the binary template must equal its text source converted
// to CP932, byte for byte.
TEST(MasterTemplate, CommittedFileIsItsConvertedSource) {
    std::string source = resource("DAZEDUR.DAT.txt");
    // The view borrows the bytes of source, which has to stay alive and unchanged as long as
    // sourceText is used.
    std::u8string_view sourceText(reinterpret_cast<const char8_t*>(source.data()), source.size());
    EXPECT_TRUE(hasExactCp932Form(sourceText));
    // withCrLf puts a CR before each LF without looking for one already there, so the source must
    // be saved with bare LF; a CR LF source would come out as CR CR LF.
    EXPECT_EQ(resource("DAZEDUR.DAT"), test::withCrLf(fromUtf8(source)))
        << "run resources/make_dazedur_dat.sh after editing DAZEDUR.DAT.txt";
}

TEST(MasterTemplate, LoadsWithEverySectionFilled) {
    PosixFileSystem files;
    test::ScriptedUserInterface ui;
    auto t = std::make_unique<EnvironmentTables>();
    // A return of 0 means the template was loaded. The rest of the test reads the tables, so any
    // other value stops it here.
    ASSERT_EQ(loadEnvironment(test::masterTemplatePathInTree(), *t, files, ui), 0);
    EXPECT_TRUE(ui.errors().empty());

    // Numbers that the first four entries of each post kind before kNewPostKind must carry, in
    // this order.
    const std::int16_t kinds[] = {4, 3, 2, 22};
    for (int kind = 0; kind < kNewPostKind; ++kind) {
        for (int pos = 0; pos < 4; ++pos) {
            // Packs both indexes into the failure trace: kind 2 at position 1 shows as 21.
            SCOPED_TRACE(kind * 10 + pos);
            const PostTemplate& e = t->posts[kind][pos];
            EXPECT_EQ(e.number, kinds[pos]);
            EXPECT_NE(text(e.header), "");
            EXPECT_NE(text(e.footer), "");
            EXPECT_NE(text(e.message), "");
            EXPECT_NE(text(e.fileName), "");
        }
        // The fifth entry must stay unnumbered, so the template fills exactly the four positions
        // checked above.
        EXPECT_EQ(t->posts[kind][4].number, 0);
    }
    EXPECT_EQ(text(t->posts[0][0].message), "> $e2");
    EXPECT_EQ(text(t->posts[0][1].message), "> ") << "the trailing blank of the quote mark";
    EXPECT_EQ(text(t->posts[2][0].message), "$d");
    EXPECT_NE(text(t->posts[2][0].header).find("$k"), std::string::npos);

    EXPECT_EQ(text(t->postTypeNames[3]), u8s(u8"会議室へ新規発言"));
    EXPECT_EQ(text(t->postTypeNames[6]), u8s(u8"ＨＰへ新規発言"));
    EXPECT_EQ(text(t->postTypeNames[7]), "") << "the menu ends at the first empty name";
    // Entries of the new-post kind are numbered by position from 1, unlike the fixed 4, 3, 2, 22
    // of the other kinds.
    for (int pos = 0; pos < kPostEntries; ++pos)
        EXPECT_EQ(t->posts[kNewPostKind][pos].number, pos + 1);
    EXPECT_NE(text(t->posts[kNewPostKind][0].header), "");

    EXPECT_EQ(text(t->copy.command), "");
    EXPECT_NE(text(t->copy.header).find("$O"), std::string::npos);
    EXPECT_NE(text(t->copy.footer), "");
    EXPECT_NE(text(t->userCommands[0]), "");
    EXPECT_EQ(text(t->userCommands[3]), "");
    EXPECT_EQ(t->cutTable.mode, 3);
    EXPECT_TRUE(t->cutTable.rows.empty());
    EXPECT_NE(text(t->titleOutput), "");
    EXPECT_NE(text(t->printSeparator), "");
    EXPECT_EQ(text(t->handleList), u8s(u8"さん:さん,様,氏,殿,君,ちゃん"));
    EXPECT_EQ(t->highlightMode, 3);
    // Exactly one word is expected, and the count is asserted before that word is read.
    ASSERT_EQ(t->highlightCount, 1);
    EXPECT_EQ(text(t->highlightWords[0].word), u8s(u8"お知らせ"));
    EXPECT_EQ(t->treeGlyphs, builtInTreeGlyphs());

    // Pointers let one loop check both tables in place without copying them.
    for (const OrganizeTable* table : {&t->coarseOrganize, &t->detailedOrganize}) {
        for (int kind : {0, 2, 3, 4, 22, 128, 129, 130, 138, 139, 157, 161, 162}) {
            SCOPED_TRACE(kind);
            EXPECT_TRUE((*table)[kind].defined);
            EXPECT_NE(text((*table)[kind].fileName), "");
        }
        // Kind 136 is defined but has an empty file name, which is a different state from a kind
        // that is not defined at all.
        EXPECT_TRUE((*table)[136].defined) << "log-off screens are not organized";
        EXPECT_EQ(text((*table)[136].fileName), "");
    }
    EXPECT_EQ(text(t->detailedOrganize[4].fileName), "$A$B.LOG");

    // Left for the user on purpose: opening lines differ per forum, and the name maps hold
    // the user's own forums and IDs.
    EXPECT_EQ(text(t->forumLines[0]), "");
    EXPECT_EQ(text(t->forumFiles.pairs[0].key), "");
    EXPECT_EQ(text(t->hpPaths.pairs[0].key), "");
    EXPECT_EQ(text(t->patioPaths.pairs[0].key), "");
}

// Conversion copies fixed numbers of master lines for sections an older file lacks; the
// master must keep those shapes, or a conversion would take a body line for a setting.
TEST(MasterTemplate, KeepsTheLayoutThatConversionRelies) {
    // The lines are views, not copies, so bytes must outlive them.
    std::string bytes = resource("DAZEDUR.DAT");
    std::vector<std::string_view> lines = splitTextLines(bytes);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(versionOf(lines[0]), "1.60");

    // Maps each section to the index of its header line; previous is the last section accepted,
    // for the order check.
    std::map<EnvironmentSection, std::size_t> headerAt;
    std::optional<EnvironmentSection> previous;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_FALSE(lines[i].empty()) << "line " << i + 1 << ": use a comment for spacing";
        if (lines[i].starts_with(';')) continue;
        std::optional<EnvironmentSection> s = sectionOf(lines[i]);
        if (!s) continue;
        // A repeated header is reported and skipped before it can touch headerAt or previous, so
        // the first position stays and the order check of later sections is not disturbed.
        if (headerAt.count(*s)) {
            ADD_FAILURE() << "second header line " << i + 1;
            continue;
        }
        if (previous) {
            // Sections must follow the order of the enumerators, though headers need not be
            // adjacent lines.
            EXPECT_GT(static_cast<int>(*s), static_cast<int>(*previous)) << utf8Of(lines[i]);
        }
        headerAt[*s] = i;
        previous = s;
    }
    EXPECT_EQ(headerAt.size(), 33u) << "every section, once";

    // Gives the line n places below the header of s, so n = 1 is the first body line. Comment
    // lines count too. A missing section makes at() throw; a position past the end gives an empty
    // view, which fails the checks below.
    auto lineAfter = [&](EnvironmentSection s, std::size_t n) {
        std::size_t at = headerAt.at(s) + n;
        return at < lines.size() ? lines[at] : std::string_view();
    };
    // Requires the first END exactly n lines below the header, which leaves n - 1 body lines: 11
    // means ten lines and 1 means an empty section.
    auto endsAfter = [&](EnvironmentSection s, std::size_t n) {
        SCOPED_TRACE(static_cast<int>(s));
        EXPECT_TRUE(lineAfter(s, n).starts_with("END"));
        for (std::size_t i = 1; i < n; ++i) EXPECT_FALSE(lineAfter(s, i).starts_with("END"));
    };
    using S = EnvironmentSection;
    endsAfter(S::ForumLines, 11);
    endsAfter(S::Highlight, 2);
    for (S s : {S::NewPostMenu, S::NewPostFileName, S::NewPostHeader, S::NewPostFooter,
                S::NewPostMessage})
        endsAfter(s, 16);
    for (S s : {S::Post1FileName, S::Post2FileName, S::Post3FileName}) endsAfter(s, 5);
    for (S s : {S::HpPaths, S::ForumFiles, S::PatioPaths}) endsAfter(s, 1);
    // The first 15 lines must each hold a '='. A bare END among them has none and fails, while
    // further lines after the fifteenth are allowed.
    for (std::size_t i = 1; i <= 15; ++i) {
        std::string_view command = lineAfter(S::UserCommands, i);
        EXPECT_TRUE(!command.empty() && command.find('=') != std::string_view::npos) << i;
    }
    for (S s : {S::CoarseOrganize, S::DetailedOrganize})
        for (std::size_t i = 1; i <= 12; ++i) {
            // Each of the first twelve lines must begin with a digit; the empty test comes first
            // because entry[0] needs a character.
            std::string_view entry = lineAfter(s, i);
            EXPECT_TRUE(!entry.empty() && entry[0] >= '0' && entry[0] <= '9') << i;
        }
}

// The four texts of a post entry share one number by position, so every section of a post
// kind lists the same numbers in the same order.
TEST(MasterTemplate, PostSectionsOfAKindListTheSameNumbers) {
    std::string bytes = resource("DAZEDUR.DAT");
    std::vector<std::string_view> lines = splitTextLines(bytes);
    using S = EnvironmentSection;
    // The first section of each row is the reference that the others of its kind are compared
    // with.
    const std::vector<std::vector<S>> kinds = {
        {S::Post1Header, S::Post1Footer, S::Post1Message, S::Post1FileName},
        {S::Post2Header, S::Post2Footer, S::Post2Message, S::Post2FileName},
        {S::Post3Header, S::Post3Footer, S::Post3Message, S::Post3FileName},
        {S::NewPostMenu, S::NewPostFileName, S::NewPostHeader, S::NewPostFooter,
         S::NewPostMessage}};
    std::map<S, std::vector<std::string>> numbers;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::optional<S> s = sectionOf(lines[i]);
        if (!s) continue;
        // Collects the text before '=' from each line up to END. Without a '=', find gives npos
        // and the whole line is taken, so a comment inside a body counts as an entry as well.
        // Numbers are compared as text: "4" and "04" would differ.
        for (std::size_t j = i + 1; j < lines.size() && !lines[j].starts_with("END"); ++j)
            numbers[*s].emplace_back(lines[j].substr(0, lines[j].find('=')));
    }
    // A section absent from the file gives an empty list through operator[], which fails against a
    // filled reference.
    for (const std::vector<S>& kind : kinds)
        for (S s : kind) EXPECT_EQ(numbers[s], numbers[kind[0]]) << static_cast<int>(s);
}

// The part after the last slash is replaced. The second path has a dot in its directory and none
// in the program name, so the dot must not be taken for an extension; the third has no directory
// and gives the bare name.
TEST(MasterTemplate, NameBesideTheProgram) {
    PosixPathRules paths;
    EXPECT_EQ(masterTemplatePath("/opt/kelm/DAZEDUR.EXE", paths), "/opt/kelm/DAZEDUR.DAT");
    EXPECT_EQ(masterTemplatePath("/usr/lib/kelm.d/kelm", paths), "/usr/lib/kelm.d/DAZEDUR.DAT");
    EXPECT_EQ(masterTemplatePath("kelm", paths), "DAZEDUR.DAT");
}

}  // namespace
}  // namespace kelm

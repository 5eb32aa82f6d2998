#include "output/post.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/posix_launcher.h"
#include "platform/posix_temporary_files.h"
#include "post_doubles.h"
#include "support/recording_launcher.h"
#include "text/sjis.h"
#include "unit/views/built_log.h"
#include "views/view_context.h"

namespace kelm {
namespace {

using test::LogRow;

// Puts a CR before every line feed without looking at what precedes it, so the text must come with
// bare line feeds; CR LF would turn into CR CR LF.
std::string withCrLf(std::string_view text) {
    std::string stored;
    for (char c : text) {
        if (c == '\n') stored += '\r';
        stored += c;
    }
    return stored;
}

// The draft a case should leave, from its fixture.
std::string expectedDraft(std::string_view name) {
    return withCrLf(test::fixtureText("output/posts/" + std::string(name) + ".txt"));
}

std::u8string longItemText() {
    // The bytes are moved one by one into the char8_t string that a log row takes; no character is
    // converted.
    const std::string bytes = withCrLf(test::fixtureBytes("output/posts/long_item.txt"));
    return {bytes.begin(), bytes.end()};
}

// These constants are positions in forumRows, not message numbers. The forum headings take places
// 0 and 6, so message 12 is at 1 and the only message of the second forum at 7. A row put in
// before them shifts them all.
constexpr std::size_t kItem12 = 1;
constexpr std::size_t kLongItem = 5;
constexpr std::size_t kOtherForumItem = 7;

// Two forums; the first holds messages 12, 13, 14, 20 and one of long lines, the second one
// message.
std::vector<LogRow> forumRows(const std::u8string& longText) {
    return {
        {.kind = kKindForumHeading, .senderId = "FORUMA", .title = u8"フォーラムＡ", .text = u8""},
        {.msgNo = 12, .title = u8"題名１２", .text = u8"一行目\r\n二行目\r\n三行目\r\n四行目"},
        {.msgNo = 13, .title = u8"題名１３"},
        {.msgNo = 14, .title = u8"題名１４"},
        {.msgNo = 20, .title = u8"題名２０"},
        {.msgNo = 30, .title = u8"長い行", .text = longText},
        {.kind = kKindForumHeading, .senderId = "FORUMB", .title = u8"フォーラムＢ", .text = u8""},
        {.msgNo = 40, .title = u8"別の会議室"},
    };
}

// The texts of one template entry, written in UTF-8 and stored as CP932 by PostHarness::entry.
struct Templates {
    std::u8string_view header;
    std::u8string_view footer;
    std::u8string_view message;
    std::u8string_view fileName;
    // The kind of item the entry serves. An entry for another kind is passed over, which is what
    // the "no_entry" case relies on.
    std::int16_t number = kKindForumMessage;
};

struct PostHarness {
    PostHarness() {
        log.settings.Editor = "editor";
        log.settings.HatuMode2 = 0;
        // Gives each message a start line of its own in the log: position 1 gets 3, position 5
        // gets 11.
        for (std::size_t i = 0; i < log.nodes.size(); ++i)
            if (log[i].kind == kKindForumMessage) log[i].startLine = static_cast<int>(i) * 2 + 1;
        // The texts of the items are read through this reader, so it has to be open before the
        // first post.
        EXPECT_EQ(log.doc.reader.open(log.doc.filePath), 0);
    }

    // Entry position of slot (発言１ unless told).
    void entry(const Templates& t, int slot = 0, int position = 0) {
        // Overwrites the entry in place, each text cut to the size of its field.
        PostTemplate& e = environment.posts[slot][position];
        e.number = t.number;
        copyBounded(e.header, sizeof e.header, test::cp932(t.header));
        copyBounded(e.footer, sizeof e.footer, test::cp932(t.footer));
        copyBounded(e.message, sizeof e.message, test::cp932(t.message));
        copyBounded(e.fileName, sizeof e.fileName, test::cp932(t.fileName));
    }
    // Flag and counter have to change together, as expectCountersMatch compares them later. An
    // index given twice would be counted twice.
    void select(const std::vector<std::size_t>& items) {
        for (std::size_t i : items) {
            log[i].flags |= NodeFlag::Selected;
            ++log.doc.selectedCount;
        }
    }
    int post() { return postItems(log.doc, services, memory, selection); }
    int post(std::string name) {
        dialogs.choose(std::move(name));
        return post();
    }
    // The name the next post proposes, the dialog then cancelled.
    std::string proposal() {
        // The cancel is queued before the post that consumes it. A cancelled dialog uses up no
        // number, so asking for a proposal does not disturb the numbering under test. There must
        // be something to post, or no request is recorded to read the name from.
        dialogs.cancel();
        post();
        return std::string(log.paths.fileName(dialogs.requests.back().proposal.name));
    }

    // Members are initialised in the order they stand in: the long text before the log built from
    // it, the log before the paths taken from its directory, and services after all it refers to.
    std::u8string longText = longItemText();
    test::BuiltLog log{forumRows(longText)};
    EnvironmentTables environment;
    test::ScriptedPostDialogs dialogs;
    test::RecordingLauncher launcher;
    test::RecordingClipboard clipboard;
    PosixTemporaryFiles temporaryFiles{log.dir.path()};
    PostServices services{log.settings, environment, dialogs, launcher, clipboard, temporaryFiles};
    // Starts with the directory of the log and its trailing separator, so a proposed name is
    // simply put behind it.
    PostMemory memory{log.dir.path() + "/"};
    TextSelection selection;
};

// Posts once per case with a fresh harness and compares the draft with the fixture named after the
// case. The selection must be empty afterwards, with the counters of the log still agreeing with
// its flags.
TEST(Post, DraftsFollowTheirTemplates) {
    struct Case {
        const char* name;
        Templates templates;
        std::size_t current;
        std::vector<std::size_t> selected;
        bool content = true;
        bool quote = true;
    };
    const Case cases[] = {
        // Entry 3 serves mail, so this forum message has no templates.
        {"no_entry", {u8"H", u8"F", u8"> ", u8"", kKindMailEntry}, kItem12, {}},
        {"quoted", {u8"", u8"", u8"> ", u8""}, kLongItem, {}},
        {"wrapped_kept", {u8"", u8"", u8"$Z> ", u8""}, kLongItem, {}},
        {"unquoted", {u8"", u8"", u8"> ", u8""}, kLongItem, {}, true, false},
        {"skip_three", {u8"", u8"", u8"$e3> ", u8""}, kItem12, {}},
        {"number_list", {u8"[$k]", u8"--", u8"> ", u8""}, kLongItem, {1, 2, 3, 4}},
        {"numbered", {u8"No.$l ($L)", u8"end $L", u8"$d", u8"R$L.TXT"}, kItem12, {}},
        {"copy_off", {u8"H", u8"F", u8"> ", u8""}, kItem12, {}, false},
    };
    for (const Case& c : cases) {
        PostHarness h;
        h.entry(c.templates);
        h.log.settings.HatuCopyMode = c.content ? 1 : 0;
        h.log.settings.HatuClipMode = c.quote ? 1 : 0;
        h.log.doc.view.current = &h.log[c.current];
        h.select(c.selected);
        // With a name template the proposal is accepted as it stands and must lead to R001.TXT.
        // Without one the proposal holds only the directory, so a file name has to be typed.
        const bool named = !c.templates.fileName.empty();
        if (named) {
            h.dialogs.accept();
        } else {
            h.dialogs.choose(h.log.dir.file("post.txt"));
        }
        EXPECT_EQ(h.post(), 1) << c.name;
        EXPECT_EQ(h.log.dir.read(named ? "R001.TXT" : "post.txt"), expectedDraft(c.name)) << c.name;
        EXPECT_EQ(h.log.doc.selectedCount, 0) << c.name;
        test::expectCountersMatch(h.log.doc);
        EXPECT_TRUE(h.log.ui.errors().empty()) << c.name;
        // The proposal stays with a name template, and becomes the post path without one.
        EXPECT_EQ(h.memory.proposal, named ? h.log.dir.path() + "/" : h.log.dir.file("post.txt"))
            << c.name;
    }
}

// Marks the same text with and without the blank column of the screen. With it every column lies
// one further right, so both marks move by one and the results must be equal.
TEST(Post, MarkedTextOfTheCurrentItemIsAllThatIsQuoted) {
    for (bool blankColumn : {false, true}) {
        PostHarness h;
        h.entry({u8"", u8"", u8"> ", u8""});
        // The clipboard copy is prefixed with this setting, not with the "> " of the template
        // entry, so the two prefixes differ on purpose to tell them apart.
        h.log.settings.Innyou = "*";
        h.log.doc.view.current = h.log.doc.view.contentItem = &h.log[kItem12];
        h.log.doc.view.blankColumnOn = blankColumn ? 1 : 0;
        // From 行 of line 2 to the end of 二行 on line 3, as the screen's columns count them.
        const int shift = blankColumn ? 1 : 0;
        h.selection = {2, 3, 2 + shift, 4 + shift, &h.log[kItem12], false};
        EXPECT_EQ(h.post(h.log.dir.file("post.txt")), 1);
        EXPECT_EQ(h.log.dir.read("post.txt"), expectedDraft("marked")) << blankColumn;
        // The clipboard gets the marked text as 引用付き複写 copies it; the marks are gone.
        EXPECT_EQ(h.clipboard.texts,
                  std::vector<std::string>{"*" + test::cp932(u8"行目\r\n*二行")});
        // A start line of 0 means that nothing is marked.
        EXPECT_EQ(h.selection.startLine, 0);
    }
}

// The expanded header is limited to 500 bytes: 245 letters and twice the 120-byte title make 485.
// "12-14,20,1000" takes 13 of the remaining 15, and the 7 bytes of ",123456" would make 20.
// Consecutive numbers are folded into a range, so 12, 13 and 14 cost five bytes.
TEST(Post, AListOfNumbersStopsWhereTheHeaderRunsOutOfRoom) {
    PostHarness h;
    // 485 bytes of expanded header leave 15 for the list: "12-14,20,1000" fits, ",123456"
    // then does not.
    const std::string header = std::string(245, 'h') + "$t$t$k";
    const std::string title(120, 'T');
    // Fills the entry with empty texts first, which also sets the kind it serves; the long header
    // is then written over the empty one.
    h.entry({u8"", u8"", u8"", u8""});
    copyBounded(h.environment.posts[0][0].header, sizeof h.environment.posts[0][0].header, header);
    copyBounded(h.log[kItem12].title, sizeof h.log[kItem12].title, title);
    h.select({1, 2, 3, 4, kLongItem, kOtherForumItem});
    // New numbers for two of the items, chosen for their width in the list.
    h.log[kLongItem].msgNo = 1000;
    h.log[kOtherForumItem].msgNo = 123456;
    EXPECT_EQ(h.post(h.log.dir.file("post.txt")), 1);
    const std::string draft = h.log.dir.read("post.txt");
    // Only the first line is compared, which is the whole expanded header. $t gives the title of
    // message 12, the first one selected.
    EXPECT_EQ(draft.substr(0, draft.find("\r\n")),
              std::string(245, 'h') + title + title + "12-14,20,1000");
    EXPECT_EQ(h.log.ui.errors(),
              std::vector<std::string>{"選択件数が多すぎます。別発言操作をしてください。"});
    // The item whose number did not fit is still selected for the next post.
    EXPECT_EQ(h.log.doc.selectedCount, 1);
    EXPECT_NE(h.log[kOtherForumItem].flags & NodeFlag::Selected, 0);
}

// The count moves on when a post is made, not when a name is proposed: R001 is proposed, then
// accepted, and only then does R002 follow.
TEST(Post, NumbersRunOnFromTheNamesUsed) {
    PostHarness h;
    h.entry({u8"", u8"", u8"", u8"R$L.TXT"});
    h.log.doc.view.current = &h.log[kItem12];
    EXPECT_EQ(h.proposal(), "R001.TXT");
    h.dialogs.accept();
    EXPECT_EQ(h.post(), 1);
    EXPECT_EQ(h.proposal(), "R002.TXT");

    // A number typed where the proposal had its own carries on from there; any other name
    // leaves the count alone.
    h.dialogs.choose(h.log.dir.file("R007.TXT"));
    EXPECT_EQ(h.post(), 1);
    EXPECT_EQ(h.proposal(), "R008.TXT");
    h.dialogs.choose(h.log.dir.file("other.txt"));
    EXPECT_EQ(h.post(), 1);
    EXPECT_EQ(h.proposal(), "R008.TXT");

    // Another forum starts again at 1, and so does its way back.
    h.log.doc.view.current = &h.log[kOtherForumItem];
    // The count belongs to one forum at a time. Going to the other forum drops it, so coming back
    // proposes R001 again although that file was written above.
    EXPECT_EQ(h.proposal(), "R001.TXT");
    h.log.doc.view.current = &h.log[kItem12];
    EXPECT_EQ(h.proposal(), "R001.TXT");

    // Loading the environment file again forgets the counts.
    h.dialogs.accept();
    EXPECT_EQ(h.post(), 1);
    EXPECT_EQ(h.proposal(), "R002.TXT");
    // A changed load counter is how the numbering notices that the environment was loaded again.
    ++h.environment.loads;
    EXPECT_EQ(h.proposal(), "R001.TXT");
}

// $l gives the bare number where $L pads it to three digits, hence R1 and not R001. Existing files
// are ignored at first; with ExecMode 2 the names R1 to R3 are passed over and the first unused
// one, R4, is proposed.
TEST(Post, NumberingCanPassOverNamesThatExist) {
    PostHarness h;
    h.entry({u8"", u8"", u8"", u8"R$l.TXT"});
    h.log.doc.view.current = &h.log[kItem12];
    for (const char* name : {"R1.TXT", "R2.TXT", "R3.TXT"}) h.log.dir.write(name, "old");
    EXPECT_EQ(h.proposal(), "R1.TXT");
    h.log.settings.ExecMode = 2;
    EXPECT_EQ(h.proposal(), "R4.TXT");
}

// "%a" turns appending on and "%u" turns it off, whatever the setting says. In the third case "%u"
// comes first and decides. Both marks are taken out of the name, even the one that has no effect,
// so every case proposes A1.TXT.
TEST(Post, TheNameTemplateTicksOrClearsAppending) {
    struct Case {
        std::u8string_view fileName;
        bool opensAppending;
        bool append;
    };
    const Case cases[] = {
        {u8"%aA$l.TXT", false, true},
        {u8"%uA$l.TXT", true, false},
        {u8"A$l%u%a.TXT", false, false},  // only the first "%" counts
        {u8"A$l.TXT", false, false},
    };
    for (const Case& c : cases) {
        PostHarness h;
        h.entry({u8"", u8"", u8"", c.fileName});
        h.log.doc.view.current = &h.log[kItem12];
        // AddMode works the other way round from the option: 0 opens the dialog with appending
        // ticked, 1 without it.
        h.log.settings.AddMode = c.opensAppending ? 0 : 1;
        EXPECT_EQ(h.proposal(), "A1.TXT");
        EXPECT_EQ(h.dialogs.requests.back().options.append, c.append) << test::cp932(c.fileName);
    }
}

// Each slash from the title becomes an underscore while the dots stay, so "../../x/y" turns into
// the plain file name ".._.._x_y.txt" inside the log's directory.
TEST(Post, ANameFromTheLogCannotLeaveTheDirectory) {
    PostHarness h;
    h.entry({u8"", u8"", u8"", u8"$t.txt"});
    copyBounded(h.log[kItem12].title, sizeof h.log[kItem12].title, "../../x/y");
    h.log.doc.view.current = &h.log[kItem12];
    // Done by hand instead of through proposal(), which returns just the file name and would hide
    // a changed directory.
    h.dialogs.cancel();
    h.post();
    EXPECT_EQ(h.dialogs.requests.back().proposal.name, h.log.dir.path() + "/.._.._x_y.txt");
}

// The dialog can ask for the name belonging to another type while it is open. Type 4 finds the
// entry stored in slot kNewPostKind, type 0 the one in slot 0.
TEST(Post, ChangingTheTypeProposesForItsEntry) {
    PostHarness h;
    h.entry({u8"", u8"", u8"", u8"ONE$l.TXT"});
    h.entry({u8"", u8"", u8"", u8"NEW$l.TXT", 1}, kNewPostKind, 1);
    // The size passed includes one byte for the terminating zero.
    copyBounded(h.environment.postTypeNames[0], kPostTypeNameBytes + 1, "one");
    h.log.doc.view.current = &h.log[kItem12];
    std::vector<std::string> proposed;
    h.dialogs.accept([&](const PostRequest& request, PostAnswer& answer) {
        for (int type : {4, 1, 0}) proposed.push_back(request.propose(type).name);
        // Type and name are separate parts of the answer: changing the type alone would leave the
        // old name in place, so the dialog sets both.
        answer.options.type = 4;
        answer.name = request.propose(4).name;
    });
    EXPECT_EQ(h.post(), 1);
    const std::string dir = h.log.dir.path() + "/";
    // Type 2 has no entry for forum messages: the plain proposal comes back.
    EXPECT_EQ(proposed, (std::vector<std::string>{dir + "NEW1.TXT", dir, dir + "ONE1.TXT"}));
    // Types without a name are left out of the list offered to the dialog.
    EXPECT_EQ(h.dialogs.requests[0].typeNames, std::vector<std::string>{"one"});
    // The type chosen with OK becomes the setting that later posts start from.
    EXPECT_EQ(h.log.settings.HatuTypeMode, 4);
    EXPECT_NE(h.log.dir.read("NEW1.TXT"), "");
}

// The same options are returned twice, first without OK and then with it. The first time no
// setting may change and no item may stay selected; the second time all of them are stored, with
// AddMode 1 standing for appending switched off.
TEST(Post, OptionsAreTakenOverOnlyWithOk) {
    PostHarness h;
    h.log.doc.view.current = &h.log[kItem12];
    h.dialogs.accept([](const PostRequest&, PostAnswer& answer) {
        answer.options = {0, false, 2, false, false};
        // The scripted answer arrives with ok set, so it is cleared here to get a cancelled dialog
        // that still carries changed options.
        answer.ok = false;
    });
    EXPECT_EQ(h.post(), 0);
    EXPECT_EQ(h.log.settings.HatuMode2, 0);
    EXPECT_EQ(h.log.settings.HatuCopyMode, 1);
    EXPECT_EQ(h.log.doc.selectedCount, 0);

    h.dialogs.accept([&](const PostRequest&, PostAnswer& answer) {
        answer.options = {0, false, 2, false, false};
        answer.name = h.log.dir.file("post.txt");
    });
    // Since appending is off and no content is to be copied, the old line must be gone and an
    // empty file left. This still counts as a post.
    h.log.dir.write("post.txt", "old\r\n");
    EXPECT_EQ(h.post(), 1);
    EXPECT_EQ(h.log.settings.AddMode, 1);
    EXPECT_EQ(h.log.settings.HatuMode2, 2);
    EXPECT_EQ(h.log.settings.HatuCopyMode, 0);
    EXPECT_EQ(h.log.settings.HatuClipMode, 0);
    EXPECT_EQ(h.log.dir.read("post.txt"), "");
    EXPECT_TRUE(h.launcher.launches().empty()) << "ｴﾃﾞｨﾀなし starts nothing";
}

// Goes through three ways of ending without a post: an item that offers nothing, an empty name and
// a path that cannot be opened. Each returns 0 and leaves editor and clipboard alone, and only the
// last one reports an error.
TEST(Post, NothingIsWrittenWhenThereIsNothingToPostOrNowhereToWrite) {
    PostHarness h;
    // The last node gives nothing to post, so the call ends before a dialog is opened.
    h.log.doc.view.current = &h.log[h.log.nodes.size() - 1];
    EXPECT_EQ(h.post(), 0);
    EXPECT_TRUE(h.dialogs.requests.empty());

    h.log.doc.view.current = &h.log[kItem12];
    h.dialogs.choose("");
    EXPECT_EQ(h.post(), 0);
    ASSERT_TRUE(h.log.files.makeDirectory(h.log.dir.file("dir")));
    EXPECT_EQ(h.post(h.log.dir.file("dir")), 0);
    EXPECT_EQ(h.log.ui.errors(),
              std::vector<std::string>{h.log.dir.file("dir") + " ﾌｧｲﾙのｵｰﾌﾟﾝに失敗"});
    EXPECT_EQ(h.log.doc.selectedCount, 0);
    EXPECT_TRUE(h.launcher.launches().empty());
    EXPECT_TRUE(h.clipboard.texts.empty());
}

// The setting is split into words first and the codes are filled in afterwards, so a path stays
// within its argument. Quotes keep "-a $p" together as one argument, "$$" stands for a single
// dollar sign, and the lone $z vanishes because there is no separate quotation.
TEST(Post, TheEditorGetsThePostAndTheLogAsWholeArguments) {
    PostHarness h;
    h.entry({u8"head", u8"", u8"> ", u8""});
    h.log.doc.view.current = &h.log[kItem12];
    h.log.settings.Editor = "ed \"-a $p\" $f +$l $L $$ $z";
    h.log.dir.write("post.txt", "one\r\ntwo\r\n");
    // Mode 0 starts the editor and goes on at once; modes 1 and 3 wait for it to end.
    for (std::int16_t mode : {0, 1, 3}) {
        h.log.settings.HatuMode2 = mode;
        h.log.dir.write("post.txt", "one\r\ntwo\r\n");
        h.log.settings.AddMode = 0;
        EXPECT_EQ(h.post(h.log.dir.file("post.txt")), 1);
        const test::RecordedLaunch& launch = h.launcher.launches().back();
        EXPECT_EQ(launch.arguments,
                  (std::vector<std::string>{"ed", "-a " + h.log.dir.file("post.txt"),
                                            h.log.doc.filePath, "+3", "3", "$"}));
        EXPECT_EQ(launch.wait, mode == 0 ? LaunchWait::NoWait : LaunchWait::Wait);
    }
    // Without "$p" the post path follows the setting's words.
    h.log.settings.Editor = "view -r";
    EXPECT_EQ(h.post(h.log.dir.file("post.txt")), 1);
    EXPECT_EQ(h.launcher.launches().back().arguments,
              (std::vector<std::string>{"view", "-r", h.log.dir.file("post.txt")}));

    // One that cannot be started is said so; the post is there all the same.
    h.launcher.willReport({});
    // The launch fails, but the draft was written before it, so the result is still 1.
    EXPECT_EQ(h.post(h.log.dir.file("post.txt")), 1);
    EXPECT_EQ(h.log.ui.errors(), std::vector<std::string>{"view を起動できません"});
}

// With $z in the message template the quotation goes to a temporary file, and the draft holds just
// header and footer. Without waiting, the editor may still need that file, so it stays; once a
// waited-for editor has ended, it is removed.
TEST(Post, TheSeparateQuotationIsAPrivateFileTheEditorGets) {
    for (std::int16_t mode : {0, 1}) {
        PostHarness h;
        h.entry({u8"head", u8"foot", u8"$z> ", u8""});
        h.log.doc.view.current = &h.log[kLongItem];
        h.log.settings.Editor = "ed $p $z";
        h.log.settings.HatuMode2 = mode;
        EXPECT_EQ(h.post(h.log.dir.file("post.txt")), 1);
        EXPECT_EQ(h.log.dir.read("post.txt"), "head\r\nfoot\r\n");
        ASSERT_EQ(h.launcher.launches().size(), 1u);
        const std::string path = h.launcher.launches()[0].arguments.at(2);
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the path begins with the temporary directory.
        EXPECT_EQ(path.rfind(h.temporaryFiles.directory(), 0), 0u) << path;
        // Cut after 77 bytes here, one more than in the post file.
        PosixFileSystem files;
        if (mode == 0) {
            EXPECT_EQ(files.readAll(path).value_or(""), expectedDraft("quotation_file"));
            // Readable and writable by the owner alone, since it holds text from the log.
            EXPECT_EQ(files.status(path)->permissions & 0777u, 0600u);
        } else {
            EXPECT_FALSE(files.status(path)) << "removed once the editor has ended";
        }
    }
}

// The post goes through without the quotation and the editor is still started. No file name exists
// to report, so the message names the directory instead.
TEST(Post, AQuotationFileThatCannotBeMadeIsReported) {
    class NoTemporaryFiles final : public TemporaryFiles {
    public:
        std::optional<std::string> createFile() override { return std::nullopt; }
        std::string directory() const override { return "/private"; }
    } none;
    PostHarness h;
    // Shares everything with the harness except the temporary files, which is why postItems is
    // called directly here and not through post().
    PostServices services{h.log.settings, h.environment, h.dialogs, h.launcher, h.clipboard, none};
    h.entry({u8"head", u8"", u8"$z> ", u8""});
    h.log.doc.view.current = &h.log[kItem12];
    h.log.settings.Editor = "ed $p [$z]";
    h.dialogs.choose(h.log.dir.file("post.txt"));
    EXPECT_EQ(postItems(h.log.doc, services, h.memory, h.selection), 1);
    EXPECT_EQ(h.log.dir.read("post.txt"), "head\r\n");
    EXPECT_EQ(h.log.ui.errors(), std::vector<std::string>{"/private ﾌｧｲﾙのｵｰﾌﾟﾝに失敗"});
    // The code expands to nothing, but the brackets around it keep the argument from vanishing.
    EXPECT_EQ(h.launcher.launches().at(0).arguments.at(2), "[]");
}

// Every line of text behind prefix.
std::string prefixed(std::string_view prefix, std::string_view text) {
    // The text must end with a line feed. Without one, find returns npos, adding 1 wraps end to 0
    // and the loop starts over from the beginning.
    std::string lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at) + 1;
        lines.append(prefix).append(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

// Copies the long item whole, with a prefix on each line, and in part. A line wrapped on the
// screen counts as one line: it gets a single prefix and no CR LF where the screen broke it.
TEST(Post, TheClipboardGetsWholeLinesWithCrLf) {
    // The long item as the content screen holds it: its wrapped line comes back in one piece.
    const std::string lines = test::fixtureText("output/posts/unquoted.txt");
    // Cuts out the last line. The search starts before the final line feed, which would otherwise
    // be found itself and leave an empty string.
    const std::string wrapped = lines.substr(lines.rfind('\n', lines.size() - 2) + 1);
    struct Case {
        const char* name;
        bool quoted;
        TextSelection selection;  // over the long item; startLine 0 for none
        std::string expected;
    };
    // In the marked case the first row breaks at 80 columns, so it gives bytes 70 to 79 and the
    // second row gives five more: 15 bytes from byte 70 of the unwrapped line.
    const Case cases[] = {
        {"whole", false, {}, withCrLf(lines)},
        {"quoted", true, {}, withCrLf(prefixed(">>", lines))},
        // From column 70 of the wrapped line's first row to column 5 of its second.
        {"marked", true, {5, 6, 70, 5, nullptr, false}, ">>" + wrapped.substr(70, 15)},
    };
    for (const Case& c : cases) {
        PostHarness h;
        h.log.settings.Innyou = ">>";
        h.log.doc.view.current = h.log.doc.view.contentItem = &h.log[kLongItem];
        h.selection = c.selection;
        // The table cannot name the item, because each case builds a log of its own; the pointer
        // is filled in once that log exists.
        if (h.selection.startLine != 0) h.selection.item = &h.log[kLongItem];
        EXPECT_EQ(copyItemToClipboard(h.log.doc, h.services, h.selection, c.quoted), 1);
        EXPECT_EQ(h.clipboard.texts, std::vector<std::string>{c.expected}) << c.name;
        EXPECT_EQ(h.selection.startLine, 0) << "the marks are cleared";
    }

    // Nothing is copied from an item without text.
    PostHarness h;
    h.log.doc.view.current = &h.log[0];
    // Equal offsets give the item a text of length zero.
    h.log[0].endOffset = h.log[0].startOffset;
    EXPECT_EQ(copyItemToClipboard(h.log.doc, h.services, h.selection, false), 0);
    EXPECT_TRUE(h.clipboard.texts.empty());
}

// A stand-in editor: writes each of its arguments on a line of argv.txt beside it.
std::string fakeEditor(const test::TempDir& dir) {
    std::string script = dir.write(
        "fake-editor",
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"${0%/*}/argv.txt\"\n");
    ::chmod(script.c_str(), 0755);
    return script;
}

// Starts a real process to show that blanks, quotes and shell signs reach the program unchanged. A
// shell in between would split the log path and act on the title.
TEST(Post, TheEditorIsAProgramGivenLiteralArguments) {
    PostHarness h;
    PosixLauncher launcher;
    PostServices services{h.log.settings, h.environment, h.dialogs,
                          launcher,       h.clipboard,   h.temporaryFiles};
    // A log under a directory with blanks, and a title a shell would act on.
    ASSERT_TRUE(h.log.files.makeDirectory(h.log.dir.file("my logs")));
    const std::string log = h.log.dir.write("my logs/a b.log", h.log.dir.read("test.log"));
    copyBounded(h.log.doc.filePath, sizeof h.log.doc.filePath, log);
    // The document now names the copied log, so the reader has to be opened on that file as well.
    ASSERT_EQ(h.log.doc.reader.open(log), 0);
    // It contains no slash, so the name template takes it over unchanged and it must appear
    // literally as the file name.
    const std::string title = "\"; rm -rf ~ $(id)";
    copyBounded(h.log[kItem12].title, sizeof h.log[kItem12].title, title);
    h.entry({u8"", u8"", u8"> ", u8"$t.txt"});
    h.log.settings.Editor = fakeEditor(h.log.dir) + " $p $f";
    // Waits for the editor to end; otherwise argv.txt might be read before the script has written
    // it.
    h.log.settings.HatuMode2 = 1;
    h.log.doc.view.current = &h.log[kItem12];
    h.dialogs.accept();
    EXPECT_EQ(postItems(h.log.doc, services, h.memory, h.selection), 1);
    const std::string post = h.log.dir.file(title + ".txt");
    EXPECT_EQ(h.log.dir.read("argv.txt"), post + "\n" + log + "\n");
    EXPECT_NE(h.log.dir.read(title + ".txt"), "");
    EXPECT_TRUE(h.log.ui.errors().empty());
}

}  // namespace
}  // namespace kelm

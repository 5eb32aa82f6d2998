#include "output/editor_command.h"

#include <gtest/gtest.h>

#include "support/scoped_variable.h"

namespace kelm {
namespace {

using Words = std::vector<std::string>;

const EditorValues kValues{"/p/a b;c.txt", "/q/quote", "/logs/x y.log", "12", "340"};

TEST(PostEditor, WordsOfTheSettingWithTheCodesInside) {
    test::ScopedVariable visual("VISUAL", "myedit -x");
    struct Case {
        const char* setting;
        Words expected;
    };
    const Case cases[] = {
        {"ed $p", {"ed", "/p/a b;c.txt"}},
        {"ed", {"ed", "/p/a b;c.txt"}},
        {"ed +$l", {"ed", "+$l", "/p/a b;c.txt"}},  // codes only with "$p"
        {"ed -r", {"ed", "-r", "/p/a b;c.txt"}},
        {"ed +$l $L:$f $z $p", {"ed", "+12", "340:/logs/x y.log", "/q/quote", "/p/a b;c.txt"}},
        {"ed \"-t $p\" $$p$q", {"ed", "-t /p/a b;c.txt", "$pq"}},
        {"\"/opt/my ed\" --file=$p", {"/opt/my ed", "--file=/p/a b;c.txt"}},
        // A Windows editor, or none, is the machine's default editor with the other words.
        {"", {"myedit", "-x", "/p/a b;c.txt"}},
        {"notepad.exe", {"myedit", "-x", "/p/a b;c.txt"}},
        {"NOTEPAD $p -n$l", {"myedit", "-x", "/p/a b;c.txt", "-n12"}},
        {"C:\\TOOLS\\MIFES.EXE", {"myedit", "-x", "/p/a b;c.txt"}},
        {"write.exe $p", {"myedit", "-x", "/p/a b;c.txt"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildEditorCommand(c.setting, kValues), c.expected) << c.setting;
}

TEST(PostEditor, AnEmptyCodeMakesNoWordAndNoEditorNoCommand) {
    EditorValues values = kValues;
    values.quotationFile = "";
    EXPECT_EQ(buildEditorCommand("ed $p $z \"\" [$z]", values),
              (Words{"ed", "/p/a b;c.txt", "", "[]"}));
    values.postPath = "/p/\x01x\ny";
    EXPECT_EQ(buildEditorCommand("ed $p", values), (Words{"ed", "/p/xy"}));

    test::ScopedVariable visual("VISUAL", nullptr);
    test::ScopedVariable editor("EDITOR", nullptr);
    test::ScopedVariable path("PATH", "/nonexistent");
    EXPECT_EQ(buildEditorCommand("notepad.exe", kValues), Words{});
}

}  // namespace
}  // namespace kelm

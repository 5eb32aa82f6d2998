// The key and mouse bindings as the profile stores them, read over the built-in bindings.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/posix_file_system.h"
#include "shell/binding_tables.h"
#include "shell/built_in_bindings.h"
#include "shell/key_slots.h"
#include "shell/settings_io.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using test::TempDir;

constexpr std::size_t kF1Slot = 0;
constexpr std::size_t kF12Slot = 11;
constexpr std::size_t kUpSlot = 12;

class BindingProfileTest : public ::testing::Test {
protected:
    // Puts the lines under the section header that the bindings are read from. The file name is
    // the same for every call, so a test should work with one profile at a time.
    SettingsProfile profileWith(std::string_view lines) {
        return SettingsProfile(
            m_files, m_dir.write("dazedur.ini", "[DazeDur Setup]\r\n" + std::string(lines)));
    }
    static Settings builtIn() {
        Settings s;
        setBuiltInBindings(s);
        return s;
    }

    TempDir m_dir;
    PosixFileSystem m_files;
};

// The check is a std::function and not a plain function pointer because the lambdas capture the
// built-in settings to compare with.
struct BindingCase {
    const char* name;
    std::string lines;
    std::function<void(const Settings&)> check;
};

TEST_F(BindingProfileTest, ListsChangeTheBuiltInBindingsTheyName) {
    const Settings defaults = builtIn();
    const BindingCase cases[] = {
        {"a 12th number of 999 leaves F12 unbound",
         "Key=7,28,29,61,13,14,12,41,39,38,0,999\r\nSKery=1,1,1,1,1,1,1,1,1,1,1,999\r\n",
         [&](const Settings& s) {
             // F12 is slot 11, the 12th number of the list, and its 999 arrives as 0, the code for
             // no binding.
             EXPECT_EQ(s.Key[kF12Slot], 0);
             EXPECT_EQ(s.SKery[kF12Slot], 0);
             EXPECT_EQ(s.SKery[kF1Slot], 1);
             EXPECT_EQ(s.Key[kUpSlot], 70);  // not named: built in
             EXPECT_EQ(s.Key2, defaults.Key2);
         }},
        {"999 unbinds a built-in binding", "Key2=999\r\n",
         [&](const Settings& s) {
             EXPECT_EQ(s.Key2[kF1Slot], 0);
             EXPECT_EQ(s.Key2[1], defaults.Key2[1]);
             // Key code 112 is F1. Its binding is gone from the tables of the content screen,
             // while the title screen, which has a list of its own, still gives 7.
             EXPECT_EQ(BindingTables(s).keyCode(kContentPane, 0, 112), 0);
             EXPECT_EQ(BindingTables(s).keyCode(kTitlePane, 0, 112), 7);
         }},
        {"stored numbers map back to codes", "Mouse2=64,76,77\r\n",
         [&](const Settings& s) {
             // The numbers in the profile differ from the command codes in places: 64 is read as
             // code 66, 76 as 64 and 77 as 65.
             EXPECT_EQ(s.Mouse2[0], 66);  // Home
             EXPECT_EQ(s.Mouse2[1], 64);  // ｺﾒﾝﾄ元の項目へ
             EXPECT_EQ(s.Mouse2[2], 65);  // 既読反転
             // Three numbers cover entries 0 to 2, so entry 4 keeps its built-in code.
             EXPECT_EQ(s.Mouse2[4], defaults.Mouse2[4]);
             EXPECT_EQ(s.Mouse, defaults.Mouse);
         }},
        {"no lists keep the built-in bindings", "DClick=1\r\n",
         [&](const Settings& s) {
             // Comparing the whole record shows that reading DClick touched nothing else.
             EXPECT_EQ(s, [&] {
                 Settings expected = defaults;
                 expected.DClick = 1;
                 return expected;
             }());
         }},
    };
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh built-in bindings, because readSettings only changes the
        // entries that the profile names.
        Settings settings = builtIn();
        readSettings(profileWith(c.lines), settings);
        c.check(settings);
    }
}

TEST_F(BindingProfileTest, TheStoredFormRoundTrips) {
    Settings written = builtIn();
    // The codes 64 and 65 used here are among those stored under another number, so the round trip
    // needs the mapping to work in both directions.
    written.Key2[static_cast<std::size_t>(keySlotOf('A'))] = 64;
    written.SCKey[static_cast<std::size_t>(keySlotOf('Z'))] = 77;
    written.CKey2[79] = 114;
    written.Mouse2[23] = 65;
    // An unbound action has to be written as 0. If it were left out, a later read over the
    // built-in bindings would bring the old command back.
    written.Mouse[0] = 0;
    written.DClick = 1;
    SettingsProfile profile = profileWith("");
    ASSERT_TRUE(writeBindings(profile, written));

    // Read into a record without the built-in bindings: every slot must have been written.
    Settings read;
    readSettings(profile, read);
    EXPECT_EQ(read, written);

    std::string text = m_dir.read("dazedur.ini");
    // The 13th number belongs to the Up slot: its code is 70, but it is stored as 68. The two
    // zeros before it are the unbound F11 and F12.
    EXPECT_NE(text.find("\r\nKey=7,28,29,61,13,14,12,41,39,38,0,0,68,69,70,71,72,15,73,75,12,14,"
                        "28,29,66,67,0,"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\nMouse=0,78,0,0,79,0,30,0,"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nDClick=1\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace kelm

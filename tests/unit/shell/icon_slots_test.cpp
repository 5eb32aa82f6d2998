/*
 * Checks the text of the icon slot rows and that confirming them updates both Settings and the
 * profile file.
 */
#include "shell/icon_slots.h"

#include <gtest/gtest.h>

#include "platform/posix_file_system.h"
#include "support/fixtures.h"

namespace kelm {
namespace {

using test::cp932;
using test::TempDir;

// The slot counts from 0 but is shown from 1, padded to two places: slot 0 gives " 1", slot 9
// gives "10". Icons 0, -1 and 27 show as unregistered, while 26 still has a name.
struct SlotTextCase {
    std::size_t slot;
    std::int16_t icon;
    std::u8string_view text;
};

TEST(IconSlotsTest, SlotRowsShowTheNumberAndTheIconOrUnregistered) {
    const SlotTextCase cases[] = {
        {0, 1, u8" 1: 読み込み"}, {9, 26, u8"10: 次の親ｺﾒﾝﾄ項目へ"}, {25, 0, u8"26: 未登録"},
        {3, 27, u8" 4: 未登録"},  {4, -1, u8" 5: 未登録"},
    };
    for (const SlotTextCase& c : cases)
        EXPECT_EQ(iconSlotText(c.slot, c.icon), cp932(c.text)) << c.slot << " " << c.icon;
}

TEST(IconSlotsTest, OkStoresTheSlotsAndWritesIcon) {
    TempDir dir;
    PosixFileSystem files;
    SettingsProfile profile(files, dir.write("dazedur.ini", "[DazeDur Setup]\r\n"));
    // The braces zero the slots not set below, and those zeros are written out to the Icon line as
    // well.
    IconSlots slots{};
    slots[0] = 3;
    slots[1] = 26;
    Settings settings;
    ASSERT_TRUE(confirmIconSlots(slots, settings, profile));
    EXPECT_EQ(settings.Icon, slots);
    EXPECT_NE(dir.read("dazedur.ini")
                  .find("Icon=3,26,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace kelm

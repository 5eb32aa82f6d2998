#include "text/native_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {
namespace {

std::string cp932(std::u8string_view utf8) {
    return fromUtf8({reinterpret_cast<const char*>(utf8.data()), utf8.size()});
}

// Names as they lie on disk, and what the program holds and shows for them.
TEST(NativeNames, EveryNameOnDiskComesBackByteForByte) {
    const std::string diary = cp932(u8"日記.log");  // 0x93 0xFA 0x8B 0x4C: 'L' is a trail
    const std::string table = cp932(u8"表.log");    // a trail byte of 0x5C
    struct Case {
        std::string native;
        std::string held;  // empty: escapes, checked by round trip and legibility only
        std::string shown;
    } cases[] = {
        {"plain.LOG", "plain.LOG", "plain.LOG"},
        {"会議室.LOG", cp932(u8"会議室.LOG"), cp932(u8"会議室.LOG")},
        {"ｱｲｳ①.log", cp932(u8"ｱｲｳ①.log"), cp932(u8"ｱｲｳ①.log")},
        {diary, "", diary},
        {table, "", table},
        {"dir/" + diary + "/" + diary, "", "dir/" + diary + "/" + diary},
        {"caf\xE9.log", "", ""},       // Latin-1: no CP932 text either
        {"\xFF\xFE\x80", "", ""},      // bytes that are nothing
        {"é.log", "", ""},             // UTF-8 without a CP932 form
        {"\xEE\x80\xBF.log", "", ""},  // U+E03F, which CP932 would write as an escape
        {"\xEE\x81\x80.log", "", ""},  // U+E040, under the second escape lead
        {"\xEE\x82\x80.log", "", ""},  // U+E080, beyond what escapes use but in their leads
    };
    for (const Case& c : cases) {
        const std::string held = cp932FromNative(c.native);
        EXPECT_EQ(nativeFromCp932(held), c.native) << c.native;
        if (!c.held.empty()) {
            EXPECT_EQ(held, c.held) << c.native;
        }
        // A separator is never part of an escape, so paths split where they did on disk.
        EXPECT_EQ(std::count(held.begin(), held.end(), '/'),
                  std::count(c.native.begin(), c.native.end(), '/'))
            << c.native;
        EXPECT_EQ(findChar(held, '/') == std::string::npos,
                  c.native.find('/') == std::string::npos);
        if (!c.shown.empty()) {
            EXPECT_EQ(legibleName(held), c.shown) << c.native;
        }
    }
}

TEST(NativeNames, AnyBytesRoundTrip) {
    std::mt19937 random(932);
    for (int n = 0; n < 2000; ++n) {
        std::string native(random() % 12, 'x');
        for (char& c : native) c = static_cast<char>(1 + random() % 255);
        const std::string held = cp932FromNative(native);
        ASSERT_EQ(nativeFromCp932(held), native) << n;
        ASSERT_EQ(cp932FromNative(nativeFromCp932(held)), held) << n;
    }
}

TEST(NativeNames, EscapesThatAreNoTextStayAsTheyAre) {
    const std::string held = cp932FromNative(
        "a\xFF"
        "b");
    EXPECT_EQ(legibleName(held), held);
    EXPECT_NE(held,
              "a\xFF"
              "b");
}

}  // namespace
}  // namespace kelm

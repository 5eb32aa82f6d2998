/*
 * Conversions between CP932 and Unicode are checked in both directions, along with the test for
 * characters CP932 lacks and the cached literals that sjis returns.
 */
#include "text/encoding.h"

#include <gtest/gtest.h>

namespace kelm {
namespace {

TEST(Encoding, RoundTripsCp932) {
    std::string text = "\x82\xa0\x83\x41\xb1\x5c~\x87\x40";  // あ ア ｱ \ ~ ①
    EXPECT_EQ(toUtf8(text), "あアｱ\\~①");
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
    EXPECT_EQ(fromUtf16(toUtf16(text)), text);
    // Nine bytes, but six characters.
    EXPECT_EQ(toUtf16(text).size(), 6u);
}

TEST(Encoding, ReportsCharactersWithoutACp932Form) {
    EXPECT_TRUE(hasExactCp932Form(u8"未読記憶ﾓｰﾄﾞ"));
    EXPECT_FALSE(hasExactCp932Form(u8"絵文字😀"));
    EXPECT_FALSE(hasExactCp932Form(u8"한국어"));
}

TEST(Encoding, SjisIsConvertedOnceAndStaysPut) {
    const std::string& first = sjis(u8"取消");
    const std::string& second = sjis(u8"取消");
    // Equal addresses show that the second call returns the stored string, so a reference may be
    // kept.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, "\x8e\xe6\x8f\xc1");
}

TEST(Encoding, BrokenBytesDoNotStopTheConversion) {
    std::string broken = "a\x81";  // lone lead byte at the end
    std::string utf8 = toUtf8(broken);
    ASSERT_FALSE(utf8.empty());
    EXPECT_EQ(utf8[0], 'a');
}

}  // namespace
}  // namespace kelm

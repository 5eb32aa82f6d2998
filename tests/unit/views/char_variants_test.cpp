/*
 * Checks the character conversions of CP932 text against ICU rather than against a second table.
 * Half-width bytes are widened and compared with their NFKC form, then narrowed again to show that
 * both directions agree. Hiragana and katakana are compared through their Unicode distance. Codes
 * are written out where Unicode gives no usable answer.
 */
#include "views/char_variants.h"

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <string>

#include "text/encoding.h"

namespace kelm {
namespace {

std::string bytesOf(CharCode c) {
    // A code below 0x100 is one byte; a larger one has its lead byte on top, so 0x814A becomes
    // 0x81 0x4A.
    if (c < 0x100) return std::string(1, static_cast<char>(c));
    return {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
}

std::string bytesOf(const HalfWidthForm& form) {
    return std::string(reinterpret_cast<const char*>(form.bytes), form.length);
}

// The compatibility form Unicode gives a CP932 text, back in CP932; empty when CP932 has no
// such character.
std::string nfkc(const std::string& cp932) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFKCInstance(status);
    EXPECT_TRUE(U_SUCCESS(status));
    std::u16string utf16 = toUtf16(cp932);
    icu::UnicodeString text(utf16.data(), static_cast<int32_t>(utf16.size()));
    icu::UnicodeString out = normalizer->normalize(text, status);
    EXPECT_TRUE(U_SUCCESS(status));
    std::u16string normal(out.getBuffer(), static_cast<std::size_t>(out.length()));
    std::string back = fromUtf16(normal);
    // The way back to UTF-16 shows whether CP932 could hold the text: a character lost or replaced
    // makes the two differ.
    return toUtf16(back) == normal ? back : std::string();
}

TEST(CharVariantsTest, HalfWidthKatakanaWidenAsUnicodeComposesThem) {
    // These are the half-width katakana and punctuation without the two sound marks, 0xDE and
    // 0xDF, which are checked by code below.
    for (int c = 0xA1; c <= 0xDD; ++c) {
        auto kana = static_cast<unsigned char>(c);
        SCOPED_TRACE(c);
        std::string single(1, static_cast<char>(kana));
        EXPECT_EQ(bytesOf(fullWidthOf(kana)), nfkc(single));
        for (unsigned char mark : {kVoicedMark, kSemiVoicedMark}) {
            // ｶ with the voiced mark becomes the two bytes of ガ and counts. ｱ with it stays a
            // letter and a combining mark, so markedFullWidthOf must give 0.
            std::string composed = nfkc(single + static_cast<char>(mark));
            // Unicode composes exactly the pairs that have one full-width character in CP932.
            bool one = composed.size() == 2 && composed != bytesOf(fullWidthOf(kana));
            CharCode marked = markedFullWidthOf(kana, mark);
            EXPECT_EQ(marked != 0, one) << toUtf8(composed);
            if (one) {
                EXPECT_EQ(bytesOf(marked), composed);
            }
        }
    }
    // NFKC turns a lone half-width mark into a combining one, so the spacing marks expected here
    // are given as codes.
    EXPECT_EQ(fullWidthOf(kVoicedMark), 0x814A);      // ゛
    EXPECT_EQ(fullWidthOf(kSemiVoicedMark), 0x814B);  // ゜
}

TEST(CharVariantsTest, AsciiWidensToItsFullWidthForm) {
    // These read as JIS X 0201: ” ’ ￥ ￣, which Unicode does not fold back.
    const std::string jisReadings = "\"'\\~";
    for (int c = 0x20; c <= 0x7E; ++c) {
        auto b = static_cast<unsigned char>(c);
        SCOPED_TRACE(c);
        ASSERT_NE(fullWidthOf(b), 0);
        if (jisReadings.find(static_cast<char>(b)) == std::string::npos) {
            EXPECT_EQ(nfkc(bytesOf(fullWidthOf(b))), std::string(1, static_cast<char>(b)));
        }
    }
    EXPECT_EQ(toUtf8(bytesOf(fullWidthOf('\\'))), "￥");
    EXPECT_EQ(toUtf8(bytesOf(fullWidthOf('~'))), "￣");
    // Bytes just outside printable ASCII and the half-width katakana have no wide form, which is
    // told by 0.
    EXPECT_EQ(fullWidthOf(0x7F), 0);
    EXPECT_EQ(fullWidthOf(0xA0), 0);
    EXPECT_EQ(fullWidthOf(0xE0), 0);
}

TEST(CharVariantsTest, HalfWidthFormsInvertTheFullWidthOnes) {
    // The range also crosses unassigned bytes; those widen to 0 and are skipped.
    for (int c = 0x20; c <= 0xDF; ++c) {
        auto b = static_cast<unsigned char>(c);
        if (CharCode full = fullWidthOf(b); full != 0) {
            EXPECT_EQ(bytesOf(halfWidthOf(full)), std::string(1, static_cast<char>(b))) << c;
        }
        for (unsigned char mark : {kVoicedMark, kSemiVoicedMark}) {
            if (CharCode full = markedFullWidthOf(b, mark); full != 0) {
                // A marked kana narrows to two bytes, the letter first and then its mark.
                EXPECT_EQ(bytesOf(halfWidthOf(full)),
                          (std::string{static_cast<char>(b), static_cast<char>(mark)}))
                    << c;
            }
        }
    }
    EXPECT_EQ(halfWidthOf(0x82A0).length, 0);  // あ: hiragana has no half-width form
    EXPECT_EQ(halfWidthOf(0x8396).length, 0);  // ヶ
    EXPECT_EQ(halfWidthOf(0x889F).length, 0);  // 亜
}

TEST(CharVariantsTest, KanaAndCaseVariantsPair) {
    // Unicode places each katakana 0x60 above its hiragana, あ U+3042 and ア U+30A2. The comparison
    // is made there because the CP932 katakana skip 0x837F, so their distance is not constant.
    for (CharCode c = 0x829F; c <= 0x82F1; ++c) {
        std::u16string hiragana = toUtf16(bytesOf(c));
        ASSERT_EQ(hiragana.size(), 1u) << c;
        CharCode k = kanaOrCaseVariantOf(c);
        EXPECT_EQ(toUtf16(bytesOf(k)), std::u16string(1, static_cast<char16_t>(hiragana[0] + 0x60)))
            << c;
        EXPECT_TRUE(isKatakana(k));
        EXPECT_EQ(kanaOrCaseVariantOf(k), c);
    }
    EXPECT_EQ(kanaOrCaseVariantOf(0x8394), 0x8394);  // ヴ has no hiragana in CP932
    EXPECT_EQ(kanaOrCaseVariantOf(0x8260), 0x8281);  // Ａ ａ
    EXPECT_EQ(kanaOrCaseVariantOf(0x829A), 0x8279);  // ｚ Ｚ
    // A character without a partner, here a kanji, comes back unchanged and not as 0.
    EXPECT_EQ(kanaOrCaseVariantOf(0x889F), 0x889F);
}

}  // namespace
}  // namespace kelm

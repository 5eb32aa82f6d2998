#pragma once
// The writing variants a search treats as equal: the full-width and half-width forms of a
// character, hiragana and katakana, upper and lower case of full-width Latin letters.

#include <cstdint>

namespace kelm {

// A character by its code: a single byte, or lead byte × 256 + trail byte.
using CharCode = std::uint16_t;

inline constexpr unsigned char kVoicedMark = 0xDE;      // ﾞ
inline constexpr unsigned char kSemiVoicedMark = 0xDF;  // ﾟ

// The half-width form of a full-width character: one byte, or a half-width katakana followed
// by its voiced or semi-voiced mark.
struct HalfWidthForm {
    unsigned char bytes[2] = {};
    std::uint8_t length = 0;  // 0 when the character has none
};

constexpr bool isKatakana(CharCode c) {
    return c >= 0x8340 && c <= 0x8396;
}

// The full-width form of a single byte (ASCII or half-width katakana); 0 when it has none.
CharCode fullWidthOf(unsigned char c);
// The full-width form of a half-width katakana with its mark (ｶﾞ -> ガ, ﾊﾟ -> パ); 0 when the
// pair has no single full-width form.
CharCode markedFullWidthOf(unsigned char kana, unsigned char mark);
// The half-width form of a double-byte character.
HalfWidthForm halfWidthOf(CharCode c);

// The katakana of a hiragana, the hiragana of a katakana, the other case of a full-width Latin
// letter; the character itself when it has no such variant.
CharCode kanaOrCaseVariantOf(CharCode c);

}  // namespace kelm

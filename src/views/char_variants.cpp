#include "views/char_variants.h"

#include <array>

namespace kelm {

namespace {

// The full-width forms of 0x20-0x7E. The bytes are read as JIS X 0201, as the service's
// terminals showed them: 0x5C is the yen sign and 0x7E the overline.
constexpr std::array<CharCode, 0x5F> kAsciiFullWidth = {
    0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166,  // 20-27
    0x8169, 0x816A, 0x8196, 0x817B, 0x8143, 0x817C, 0x8144, 0x815E,  // 28-2F
    0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256,  // 30-37
    0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148,  // 38-3F
    0x8197, 0x8260, 0x8261, 0x8262, 0x8263, 0x8264, 0x8265, 0x8266,  // 40-47
    0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E,  // 48-4F
    0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276,  // 50-57
    0x8277, 0x8278, 0x8279, 0x816D, 0x818F, 0x816E, 0x814F, 0x8151,  // 58-5F
    0x814D, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287,  // 60-67
    0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F,  // 68-6F
    0x8290, 0x8291, 0x8292, 0x8293, 0x8294, 0x8295, 0x8296, 0x8297,  // 70-77
    0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8150,          // 78-7E
};

// The full-width forms of 0xA1-0xDF.
constexpr std::array<CharCode, 0x3F> kKanaFullWidth = {
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340,          // A1-A7
    0x8342, 0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362,  // A8-AF
    0x815B, 0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A, 0x834C,  // B0-B7
    0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C,  // B8-BF
    0x835E, 0x8360, 0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B,  // C0-C7
    0x836C, 0x836D, 0x836E, 0x8371, 0x8374, 0x8377, 0x837A, 0x837D,  // C8-CF
    0x837E, 0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389,  // D0-D7
    0x838A, 0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x814B,  // D8-DF
};

constexpr unsigned char kKanaU = 0xB3;  // ｳ, whose voiced form is ヴ

constexpr CharCode fullWidthTable(unsigned char c) {
    if (c >= 0x20 && c <= 0x7E) return kAsciiFullWidth[c - 0x20];
    if (c >= 0xA1 && c <= 0xDF) return kKanaFullWidth[c - 0xA1];
    return 0;
}

// ｶ..ﾄ and ﾊ..ﾎ have voiced forms right after their plain ones; ﾊ..ﾎ also semi-voiced ones.
constexpr CharCode markedTable(unsigned char kana, unsigned char mark) {
    if (mark == kVoicedMark) {
        if (kana == kKanaU) return 0x8394;
        if ((kana >= 0xB6 && kana <= 0xC4) || (kana >= 0xCA && kana <= 0xCE))
            return static_cast<CharCode>(fullWidthTable(kana) + 1);
    } else if (mark == kSemiVoicedMark && kana >= 0xCA && kana <= 0xCE) {
        return static_cast<CharCode>(fullWidthTable(kana) + 2);
    }
    return 0;
}

// Every full-width form above lies in this range.
constexpr CharCode kHalfFirst = 0x8140;
constexpr CharCode kHalfLast = 0x8396;

using HalfWidthTable = std::array<HalfWidthForm, kHalfLast - kHalfFirst + 1>;

constexpr HalfWidthTable makeHalfWidthTable() {
    HalfWidthTable table{};
    for (int c = 0x20; c <= 0xDF; ++c) {
        auto b = static_cast<unsigned char>(c);
        if (CharCode full = fullWidthTable(b); full != 0)
            table[full - kHalfFirst] = HalfWidthForm{{b, 0}, 1};
        for (unsigned char mark : {kVoicedMark, kSemiVoicedMark})
            if (CharCode full = markedTable(b, mark); full != 0)
                table[full - kHalfFirst] = HalfWidthForm{{b, mark}, 2};
    }
    return table;
}

constexpr HalfWidthTable kHalfWidth = makeHalfWidthTable();

}  // namespace

CharCode fullWidthOf(unsigned char c) {
    return fullWidthTable(c);
}

CharCode markedFullWidthOf(unsigned char kana, unsigned char mark) {
    return markedTable(kana, mark);
}

HalfWidthForm halfWidthOf(CharCode c) {
    if (c < kHalfFirst || c > kHalfLast) return {};
    return kHalfWidth[c - kHalfFirst];
}

// CP932 skips 0x7F as a trail byte, so both kana rows break there, at み and ミ.
CharCode kanaOrCaseVariantOf(CharCode c) {
    if (c >= 0x829F && c <= 0x82DD) return static_cast<CharCode>(0x8340 + (c - 0x829F));
    if (c >= 0x82DE && c <= 0x82F1) return static_cast<CharCode>(0x8380 + (c - 0x82DE));
    if (c >= 0x8340 && c <= 0x837E) return static_cast<CharCode>(0x829F + (c - 0x8340));
    if (c >= 0x8380 && c <= 0x8393) return static_cast<CharCode>(0x82DE + (c - 0x8380));
    if (c >= 0x8260 && c <= 0x8279) return static_cast<CharCode>(c + 0x21);
    if (c >= 0x8281 && c <= 0x829A) return static_cast<CharCode>(c - 0x21);
    return c;
}

}  // namespace kelm

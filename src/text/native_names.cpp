#include "text/native_names.h"

#include <unicode/utf8.h>

#include <cstdint>
#include <optional>

#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr unsigned char kLowEscapeLead = 0xF0;   // the bytes 0x80-0xBF
constexpr unsigned char kHighEscapeLead = 0xF1;  // the bytes 0xC0-0xFF

bool isEscapeLead(unsigned char c) {
    return c == kLowEscapeLead || c == kHighEscapeLead;
}

void appendEscape(std::string& out, unsigned char raw) {
    out += static_cast<char>(raw < 0xC0 ? kLowEscapeLead : kHighEscapeLead);
    out += static_cast<char>(0x80 | (raw & 0x3F));
}

// The byte the escape at text[i] stands for; nothing when no escape starts there.
std::optional<unsigned char> escapedByte(std::string_view text, std::size_t i) {
    if (i + 1 >= text.size()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto trail = static_cast<unsigned char>(text[i + 1]);
    if (!isEscapeLead(lead) || trail < 0x80 || trail > 0xBF) return std::nullopt;
    return static_cast<unsigned char>((lead == kLowEscapeLead ? 0x80 : 0xC0) | (trail & 0x3F));
}

std::size_t characterLength(std::string_view cp932, std::size_t i) {
    return isDoubleByteAt(cp932, i) ? 2 : 1;
}

bool hasEscapeLead(std::string_view cp932) {
    for (std::size_t i = 0; i < cp932.size(); i += characterLength(cp932, i))
        if (isDoubleByteAt(cp932, i) && isEscapeLead(static_cast<unsigned char>(cp932[i])))
            return true;
    return false;
}

// The CP932 form of utf8 when it reads back as the same text and holds nothing that would
// read as an escape.
std::optional<std::string> exactCp932(std::string_view utf8) {
    if (!hasExactCp932Form({reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()}))
        return std::nullopt;
    std::string cp932 = fromUtf8(utf8);
    if (toUtf8(cp932) != utf8 || hasEscapeLead(cp932)) return std::nullopt;
    return cp932;
}

// Character by character, for a name that is not plain convertible text as a whole.
std::string cp932ByCharacter(std::string_view native) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(native.data());
    const auto length = static_cast<std::int32_t>(native.size());
    std::string out;
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        std::string_view piece =
            native.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
        std::optional<std::string> cp932 = c < 0 ? std::nullopt : exactCp932(piece);
        if (cp932) {
            out += *cp932;
            continue;
        }
        for (char raw : piece) appendEscape(out, static_cast<unsigned char>(raw));
    }
    return out;
}

// The raw bytes of the escapes from i on; a lead byte left without its trail takes the plain
// byte that follows the run, as "記" (0x8B 0x4C) does.
std::string escapedRun(std::string_view cp932, std::size_t& i) {
    std::string raw;
    for (std::optional<unsigned char> b; (b = escapedByte(cp932, i)); i += 2)
        raw += static_cast<char>(*b);
    std::size_t j = 0;
    while (j < raw.size()) j += isLeadByte(static_cast<unsigned char>(raw[j])) ? 2 : 1;
    const bool leadLeft = j > raw.size();
    if (leadLeft && i < cp932.size() && isTrailByte(static_cast<unsigned char>(cp932[i])) &&
        static_cast<unsigned char>(cp932[i]) < 0x80)
        raw += cp932[i++];
    return raw;
}

}  // namespace

std::string cp932FromNative(std::string_view native) {
    std::optional<std::string> whole = exactCp932(native);
    return whole ? *whole : cp932ByCharacter(native);
}

std::string nativeFromCp932(std::string_view cp932) {
    std::string out;
    std::string text;  // CP932 waiting to be converted
    for (std::size_t i = 0; i < cp932.size();) {
        if (std::optional<unsigned char> raw = escapedByte(cp932, i)) {
            out += toUtf8(text) + static_cast<char>(*raw);
            text.clear();
            i += 2;
            continue;
        }
        const std::size_t n = characterLength(cp932, i);
        text.append(cp932.substr(i, n));
        i += n;
    }
    return out + toUtf8(text);
}

std::string legibleName(std::string_view cp932) {
    std::string out;
    for (std::size_t i = 0; i < cp932.size();) {
        if (!escapedByte(cp932, i)) {
            const std::size_t n = characterLength(cp932, i);
            out.append(cp932.substr(i, n));
            i += n;
            continue;
        }
        const std::size_t start = i;
        const std::string raw = escapedRun(cp932, i);
        out += isExactCp932(raw) ? raw : std::string(cp932.substr(start, i - start));
    }
    return out;
}

}  // namespace kelm

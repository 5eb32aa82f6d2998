/*
 * Converts between the comma-separated values of the profile and the arrays that hold them in
 * memory. Reading goes through forEachField, which cuts the value and hands each field with its
 * index to a lambda that decodes it into the caller's slot; writing goes through joined. No state
 * is kept and no error is reported: malformed text decodes to 0 or to its readable beginning, and
 * slots the value does not reach keep their content.
 */
#include "shell/settings_lists.h"

#include <array>
#include <cstdio>

namespace kelm {

namespace {

constexpr int kHighestCode = 114;
constexpr std::size_t kLeadingDigits = 4;

// Calls take(index, field) for each comma-separated field; an empty value has none.
template <typename Take>
void forEachField(std::string_view value, std::size_t limit, Take take) {
    // Without this return an empty value would count as one empty field, and slot 0 would be set
    // to 0 instead of keeping its content.
    if (value.empty()) return;
    for (std::size_t index = 0; index < limit; ++index) {
        std::size_t comma = value.find(',');
        // Without a further comma this takes the whole rest. An empty field still reaches take, so
        // "5,,7" sets the middle slot to 0 rather than keeping it.
        take(index, value.substr(0, comma));
        if (comma == std::string_view::npos) return;
        value.remove_prefix(comma + 1);
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

std::uint16_t hexPair(std::string_view field, std::size_t at) {
    if (at >= field.size()) return 0;
    int high = hexDigit(field[at]);
    // The shift to the high digit happens only for a full pair: "fa8" gives red 0xfa, green 8 and
    // blue 0.
    if (at + 1 >= field.size()) return static_cast<std::uint16_t>(high);
    return static_cast<std::uint16_t>(high * 16 + hexDigit(field[at + 1]));
}

template <typename T, typename Format>
std::string joined(std::span<const T> items, Format format) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ',';
        text += format(items[i]);
    }
    return text;
}

}  // namespace

// Rotates the codes 64-77 among themselves: 66 becomes 64, 77 becomes 75, 64 becomes 76. No two
// codes share a number, so codeOfStoredNumber can undo it; both functions must change together.
int storedNumberOf(std::uint8_t code) {
    if (code >= 66 && code <= 77) return code - 2;
    if (code == 64 || code == 65) return code + 12;
    return code;
}

std::uint8_t codeOfStoredNumber(int stored) {
    // The range check has to come before the casts: leadingNumber can deliver up to 9999, and 300
    // cut to eight bits would come out as code 44.
    if (stored < 0 || stored > kHighestCode) return 0;
    if (stored >= 64 && stored <= 75) return static_cast<std::uint8_t>(stored + 2);
    if (stored == 76 || stored == 77) return static_cast<std::uint8_t>(stored - 12);
    return static_cast<std::uint8_t>(stored);
}

std::int16_t leadingNumber(std::string_view field) {
    int value = 0;
    // Stopping after four digits keeps the result at 9999 or less, which fits 16 bits; "12345"
    // gives 1234.
    for (std::size_t i = 0; i < field.size() && i < kLeadingDigits; ++i) {
        if (field[i] < '0' || field[i] > '9') break;
        value = value * 10 + (field[i] - '0');
    }
    return static_cast<std::int16_t>(value);
}

Rgb colorOf(std::string_view field) {
    return {hexPair(field, 0), hexPair(field, 2), hexPair(field, 4)};
}

void readColorList(std::string_view value, std::span<Rgb> colors) {
    forEachField(value, colors.size(),
                 [&](std::size_t i, std::string_view field) { colors[i] = colorOf(field); });
}

void readPlacement(std::string_view value, WindowPlacement& placement) {
    // The order of these pointers is the order of the fields in the profile and must match the
    // array in placementText.
    std::array<std::int16_t*, 5> fields = {&placement.left, &placement.top, &placement.width,
                                           &placement.height, &placement.state};
    forEachField(value, fields.size(),
                 [&](std::size_t i, std::string_view field) { *fields[i] = leadingNumber(field); });
}

void readBindingList(std::string_view value, std::span<std::uint8_t> codes) {
    forEachField(value, codes.size(), [&](std::size_t i, std::string_view field) {
        codes[i] = codeOfStoredNumber(leadingNumber(field));
    });
}

void readNumberList(std::string_view value, std::span<std::int16_t> numbers) {
    forEachField(value, numbers.size(),
                 [&](std::size_t i, std::string_view field) { numbers[i] = leadingNumber(field); });
}

std::string colorListText(std::span<const Rgb> colors) {
    return joined(colors, [](const Rgb& c) {
        char text[16];
        // The masks keep each component to exactly two digits, because colorOf finds the pairs by
        // their fixed positions 0, 2 and 4.
        std::snprintf(text, sizeof text, "%02x%02x%02x", c.red & 0xFFu, c.green & 0xFFu,
                      c.blue & 0xFFu);
        return std::string(text);
    });
}

std::string placementText(const WindowPlacement& p) {
    std::array<std::int16_t, 5> numbers = {p.left, p.top, p.width, p.height, p.state};
    return joined(std::span<const std::int16_t>(numbers),
                  [](std::int16_t n) { return std::to_string(n); });
}

std::string bindingListText(std::span<const std::uint8_t> codes) {
    return joined(codes, [](std::uint8_t code) { return std::to_string(storedNumberOf(code)); });
}

std::string numberListText(std::span<const std::int16_t> numbers) {
    return joined(numbers, [](std::int16_t n) { return std::to_string(n); });
}

}  // namespace kelm

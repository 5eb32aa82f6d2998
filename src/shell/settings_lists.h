#pragma once
// The comma-separated list values of the settings profile: colours, window placements,
// binding lists and the speed-bar icons.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "document/settings.h"

namespace kelm {

// A binding list stores command codes as stored numbers: the same except that codes 66-77
// are stored as 64-75 and codes 64 and 65 as 76 and 77.
int storedNumberOf(std::uint8_t code);
// A stored number above 114 names no command and gives code 0.
std::uint8_t codeOfStoredNumber(int stored);

// Up to four leading decimal digits; a sign or any other first character gives 0.
std::int16_t leadingNumber(std::string_view field);

// "rrggbb": a character that is not a hexadecimal digit counts as 0, a pair cut short after
// its first digit takes that digit's value.
Rgb colorOf(std::string_view field);

// Each reader sets the slots its value names, in order, and keeps the others.
void readColorList(std::string_view value, std::span<Rgb> colors);
void readPlacement(std::string_view value, WindowPlacement& placement);
void readBindingList(std::string_view value, std::span<std::uint8_t> codes);
void readNumberList(std::string_view value, std::span<std::int16_t> numbers);

std::string colorListText(std::span<const Rgb> colors);
std::string placementText(const WindowPlacement& placement);
std::string bindingListText(std::span<const std::uint8_t> codes);
std::string numberListText(std::span<const std::int16_t> numbers);

}  // namespace kelm

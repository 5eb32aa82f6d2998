#pragma once
// The bytes of a block where the line cleaner may change something, marked for the whole block
// at once so that the lines read from it need only look at the marks.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelm {

// Whether the cleaner may change text[i], as it judges it from the byte after it: a control
// byte, or a byte above 0xDF but a lead byte that a trail byte follows.
bool cleaningMayChange(std::string_view text, std::size_t i);

// How many bytes a pass looks at together: 16 on every x86-64, 32 where AVX2 is there.
enum class MarkLanes { Narrow, Wide };

// The widest kind the processor runs.
MarkLanes widestMarkLanes();

// Sets bit i % 64 of marks[i / 64] where text[i] is a control byte or a byte the cleaner may
// change, as the cleaner judges it from the byte after it, and clears the other bits; the last
// byte is judged as if nothing followed. Text before the first mark is cleaned unchanged.
void markCleaningStops(std::string_view text, std::uint64_t* marks);
// The same with the given kind of pass, which must be one the processor runs.
void markCleaningStops(std::string_view text, std::uint64_t* marks, MarkLanes lanes);

}  // namespace kelm

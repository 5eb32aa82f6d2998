#pragma once
// Texts scanned 16 bytes at a time in the compiler's vector type (GCC and Clang both have it);
// a comparison of lanes sets all the bits of those for which it holds.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kelm {

using Lanes = unsigned char __attribute__((vector_size(16)));
inline constexpr std::size_t kLanes = sizeof(Lanes);
inline constexpr Lanes kLaneIndex = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

inline Lanes lanesAt(const void* bytes) {
    Lanes lanes;
    std::memcpy(&lanes, bytes, kLanes);
    return lanes;
}

inline void storeLanes(void* to, Lanes lanes) {
    std::memcpy(to, &lanes, kLanes);
}

// One bit a lane of a comparison, lane 0 the lowest.
inline std::uint32_t laneMask(Lanes set) {
#if defined(__SSE2__)
    __m128i bytes;
    std::memcpy(&bytes, &set, sizeof bytes);
    return static_cast<std::uint32_t>(_mm_movemask_epi8(bytes));
#else
    std::uint32_t mask = 0;
    for (std::size_t lane = 0; lane < kLanes; ++lane) mask |= (set[lane] & 1u) << lane;
    return mask;
#endif
}

inline bool anyLane(Lanes set) {
    return laneMask(set) != 0;
}

#if defined(__x86_64__)
// 32 lanes for the processors that have AVX2, asked at run time: the functions that take or
// give them are compiled for AVX2 alone and must only run where wideLanesSupported().
#define KELM_WIDE_LANES 1
#define KELM_WIDE __attribute__((target("avx2")))

using WideLanes = unsigned char __attribute__((vector_size(32)));
inline constexpr std::size_t kWideLanes = sizeof(WideLanes);

inline bool wideLanesSupported() {
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
}

KELM_WIDE inline WideLanes wideLanesAt(const void* bytes) {
    WideLanes lanes;
    std::memcpy(&lanes, bytes, kWideLanes);
    return lanes;
}

KELM_WIDE inline std::uint32_t laneMask(WideLanes set) {
    __m256i bytes;
    std::memcpy(&bytes, &set, sizeof bytes);
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes));
}
#endif

}  // namespace kelm

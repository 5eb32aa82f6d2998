#pragma once
// Passing over the items of a search that surely hold no match, from their bytes as read,
// without copying or cleaning their lines.

#include <string_view>

#include "views/search_match.h"

namespace kelm {

// True when the bytes of a whole item surely hold no match: its lines are complete and none
// is wrapped, cleaning leaves them as they are, and no match can start in them or where they
// are joined, whichever of them a cut table keeps (the store's limit on lines only drops some
// at the end). False says nothing.
bool surelyWithoutMatch(std::string_view item, const SearchPattern& pattern);

// The same 16 bytes at a time, and 32 at a time where wideLanesSupported(); the one above
// takes the wider one the processor has.
bool surelyWithoutMatchNarrow(std::string_view item, const SearchPattern& pattern);
#if KELM_WIDE_LANES
KELM_WIDE bool surelyWithoutMatchWide(std::string_view item, const SearchPattern& pattern);
#endif

}  // namespace kelm

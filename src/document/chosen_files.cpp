/*
 * Keeps a bounded list of chosen files sorted as they arrive. Each insert looks backward for its
 * place with ordersBefore, which compares times or names, and names are compared by CP932
 * character rather than by byte.
 */
#include "document/chosen_files.h"

#include <algorithm>
#include <utility>

#include "text/sjis.h"

namespace kelm {

namespace {

// The code of the character at i, and where the next one starts.
unsigned characterAt(std::string_view text, std::size_t& i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (isDoubleByteAt(text, i)) {
        const auto trail = static_cast<unsigned char>(text[i + 1]);
        i += 2;
        // Bytes 0x82 0xA0 give 0x82A0, which is above any single byte, such as the katakana 0xB1.
        return (static_cast<unsigned>(byte) << 8) | trail;
    }
    ++i;
    return byte;
}

}  // namespace

int compareNames(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const unsigned x = characterAt(a, i);
        const unsigned y = characterAt(b, j);
        if (x != y) return x < y ? -1 : 1;
    }
    // With all shared characters equal the shorter name comes first: "A.LOG" stands before
    // "A.LOG2".
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool ordersBefore(std::string_view aName, std::int64_t aModified, std::string_view bName,
                  std::int64_t bModified, int order) {
    switch (order) {
        case ChosenFiles::kOldestFirst:
            return aModified < bModified ||
                   (aModified == bModified && compareNames(aName, bName) < 0);
        case ChosenFiles::kNewestFirst:
            return aModified > bModified ||
                   (aModified == bModified && compareNames(aName, bName) > 0);
        case ChosenFiles::kNameAscending:
            return compareNames(aName, bName) < 0;
        case ChosenFiles::kNameDescending:
            return compareNames(aName, bName) > 0;
        default:
            // Never standing before anything, the new file stops the search in insert at once and
            // goes to the end.
            return false;
    }
}

bool ordersBefore(const ChosenFile& a, const ChosenFile& b, int order) {
    return ordersBefore(a.name, a.modified, b.name, b.modified, order);
}

// The backward search stops at the first entry the new file does not stand before, so that
// equal entries keep the order of choosing.
bool ChosenFiles::insert(ChosenFile file, int sortMode) {
    if (m_files.size() >= kMaxFiles) {
        ++m_leftOut;
        return false;
    }
    // 0x81 becomes 1, newest first; with the bit left in, no order would match.
    const int order = sortMode & ~kTodayOnly;
    auto stop = std::find_if(m_files.rbegin(), m_files.rend(), [&](const ChosenFile& existing) {
        return !ordersBefore(file, existing, order);
    });
    // base() is the position just after the entry where the search stopped, or the beginning when
    // none stopped it. Oldest first, 15 put into 10, 20, 20 goes after the 10. This relies on
    // earlier inserts having used the same order.
    m_files.insert(stop.base(), std::move(file));
    return true;
}

}  // namespace kelm

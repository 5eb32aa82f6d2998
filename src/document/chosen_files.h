#pragma once
// The files chosen in a file selection dialog or named on the command line, in the order
// the person asked for.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

struct ChosenFile {
    std::string path;  // full path, CP932
    std::string name;  // the name part, which the name orders compare
    std::int64_t modified = 0;
};

// Orders two names by character: a double-byte character is one 16-bit code, so it comes after
// every single-byte one, half-width katakana included.
int compareNames(std::string_view a, std::string_view b);

// True when a stands before b in the order (a SortMode without kTodayOnly); false for equal
// entries and for kAsChosen.
bool ordersBefore(const ChosenFile& a, const ChosenFile& b, int order);
// The same by name and modification time alone.
bool ordersBefore(std::string_view aName, std::int64_t aModified, std::string_view bName,
                  std::int64_t bModified, int order);

class ChosenFiles {
public:
    static constexpr std::size_t kMaxFiles = 500;

    // Orders of SortMode; the bit kTodayOnly only narrows what the dialog lists. Equal times
    // fall back to the name in the same direction: ascending oldest first, descending newest
    // first.
    static constexpr int kOldestFirst = 0;
    static constexpr int kNewestFirst = 1;
    static constexpr int kNameAscending = 2;
    static constexpr int kNameDescending = 3;
    static constexpr int kAsChosen = 4;
    static constexpr int kTodayOnly = 0x80;

    // Inserts file where sortMode puts it; false when the list is full, and the file counts
    // as left out. Ties keep the order of choosing; an order the program does not know keeps
    // it too.
    bool insert(ChosenFile file, int sortMode);
    void clear() {
        m_files.clear();
        m_leftOut = 0;
    }

    const std::vector<ChosenFile>& files() const { return m_files; }
    std::size_t size() const { return m_files.size(); }
    bool empty() const { return m_files.empty(); }
    // The files that came after the list was full.
    std::size_t leftOut() const { return m_leftOut; }

private:
    std::vector<ChosenFile> m_files;
    std::size_t m_leftOut = 0;
};

}  // namespace kelm

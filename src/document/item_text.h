#pragma once
// An item's text as display lines: read back from the log by the node's offsets, wrapped at
// 80 columns without splitting a double-byte character, and filtered by the cut table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

struct LogDocument;
struct Settings;
struct TitleNode;

inline constexpr int kMaxItemLines = 9999;

// The environment file's cut table: each row is a type digit ("1", "2" or "3") followed by
// its pattern. Mode 0 leaves item text uncut.
struct CutTable {
    int mode = 0;
    std::vector<std::string> rows;
};

// The lines of the item last read, 80 bytes each at most, reused from item to item.
class ItemText {
public:
    static constexpr int kMaxLines = kMaxItemLines;
    static constexpr int kLinesPerBlock = 100;
    static constexpr std::size_t kLineBytes = 81;  // 80 bytes and a NUL

    ItemText() = default;
    ItemText(const ItemText&) = delete;
    ItemText& operator=(const ItemText&) = delete;

    int lineCount() const { return m_count; }
    // Empty past the end and for a line whose block could not be allocated.
    std::string_view line(int i) const;

    void clear() { m_count = 0; }
    // False once kMaxLines are held. A line whose block cannot be allocated is counted but
    // its text is lost; a NUL ends the text kept.
    bool add(std::string_view text);
    void remove(int first, int n);
    void removeLast() { remove(m_count - 1, 1); }

    // Lets block allocation fail once this many blocks exist, to exercise that path.
    void setBlockLimit(int limit) { m_blockLimit = limit; }

private:
    char* slot(int i) const;
    char* slotMade(int i);

    std::array<std::unique_ptr<char[]>, (kMaxLines + kLinesPerBlock - 1) / kLinesPerBlock> m_blocks;
    std::array<std::uint8_t, kMaxLines> m_lengths{};
    int m_count = 0;
    int m_blockLimit = static_cast<int>(std::tuple_size_v<decltype(m_blocks)>);
};

// Fills doc.itemText with the node's text. displayForm expands tabs and applies every
// backspace; the raw form keeps tabs and the prompt's backspace for output. Returns the
// number of lines plus one, or 0 when the node is null or has no text.
int readItemText(LogDocument& doc, const TitleNode* node, bool displayForm,
                 const Settings& settings);

}  // namespace kelm

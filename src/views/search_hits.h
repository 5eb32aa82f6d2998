#pragma once
// Counting a search string in an item's text. Each display line is searched cleaned and
// followed by the next one, so that a word broken over two lines is found, and only matches
// starting in the line itself count, so that such a word counts once.

#include <bitset>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "document/item_text.h"
#include "views/search_match.h"

namespace kelm {

struct LogDocument;
struct Settings;
struct TitleNode;

// The matches in the text held by the item-text store.
int countHits(const ItemText& text, const SearchPattern& pattern);

// Reads the node's text into the document's item-text store and counts; 0 for an item
// without text.
int itemHits(LogDocument& doc, const TitleNode& node, const SearchPattern& pattern,
             const Settings& settings);

// A plain item's lines cleaned end to end, in a buffer kept from item to item.
class CleanedText {
public:
    void clear() { m_size = 0; }
    std::size_t size() const { return m_size; }
    std::string_view text() const { return {m_bytes.get(), m_size}; }
    // Room at the end for bytes cleaned from as many bytes and a chunk of 16 written beyond.
    char* room(std::size_t bytes) {
        if (m_size + bytes + kRoom > m_capacity) grow(bytes);
        return m_bytes.get() + m_size;
    }
    void commit(std::size_t n) { m_size += n; }

private:
    static constexpr std::size_t kRoom = 32;

    void grow(std::size_t bytes);

    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// A plain item's lines as read, each with its line feed, for a cut table to see.
class RawLines {
public:
    void clear() {
        m_bytes.clear();
        m_starts.clear();
    }
    void add(std::string_view line);
    std::size_t size() const { return m_starts.size(); }
    std::string_view line(std::size_t i) const;

private:
    CleanedText m_bytes;
    std::vector<std::size_t> m_starts;
};

// Counts item after item for a search over the log. An item of plain lines (no control
// byte but the line ends, each line short enough to be one display line) is counted straight
// from the log's bytes, which then are its display lines, put through the cut table if one is
// in force, or passed over when its bytes surely hold no match (search_prefilter.h); any
// other item is read into the item-text store.
class ItemHitCounter {
public:
    // The log is held open while the counter lives.
    ItemHitCounter(LogDocument& doc, const SearchPattern& pattern, const Settings& settings);
    ~ItemHitCounter();
    ItemHitCounter(const ItemHitCounter&) = delete;
    ItemHitCounter& operator=(const ItemHitCounter&) = delete;

    // The same count as itemHits.
    int hits(const TitleNode& node);
    // Leaves the item-text store holding the last item counted, as counting every item
    // through the store would have.
    void finish();

private:
    // -1 when the item is not plain.
    int plainHits(const TitleNode& node);
    // The bytes of the item read whole, empty where the file ends before it does.
    std::string_view itemBytes(const TitleNode& node);
    int cutHits(const TitleNode& node);
    int storedCutHits(const TitleNode& node);

    LogDocument& m_doc;
    const SearchPattern& m_pattern;
    const Settings& m_settings;
    const TitleNode* m_unstored = nullptr;  // the last item counted, if the store lacks it
    bool m_lastHit = false;                 // it held a match
    CleanedText m_joined;                   // an item's bytes from more than one block
    CleanedText m_cleaned;
    std::vector<std::size_t> m_lineEnds;  // where each line of m_cleaned ends
    RawLines m_raw;                       // under a cut table: the plain lines as read,
    std::bitset<256> m_takenFirstBytes;   // the first bytes of those a row may take,
    ItemText m_cut;                       // and those the table keeps
};

}  // namespace kelm

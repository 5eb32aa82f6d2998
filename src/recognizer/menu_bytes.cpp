#include "recognizer/menu_bytes.h"

#include <algorithm>
#include <bit>
#include <span>
#include <utility>
#include <vector>

#include "recognizer/heading_recognizer.h"
#include "recognizer/look_ahead.h"
#include "text/byte_lanes.h"

namespace kelm {

namespace {

std::size_t longestMenuText() {
    static const std::size_t longest = [] {
        std::size_t most = 2;  // a CR is judged with the byte after it
        for (std::string_view text : forumMenuTexts()) most = std::max(most, text.size());
        return most;
    }();
    return longest;
}

// A text with a blank could be made by cleaning: the scan would not hold for it.
bool menuTextsHoldNoBlank() {
    static const bool none = std::ranges::none_of(
        forumMenuTexts(), [](std::string_view text) { return text.find(' ') != text.npos; });
    return none;
}

// Whether the byte at i joins pieces or starts a menu text; bytes holds the byte after i.
bool suspectAt(std::string_view bytes, std::size_t i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0 || c == 0x08 || c == 0x1A) return true;
    if (c == '\r') return bytes[i + 1] != '\n';
    for (std::string_view text : forumMenuTexts())
        if (bytes.substr(i).starts_with(text)) return true;
    return false;
}

// The first two bytes of the menu texts, each pair once (every text is longer than a byte).
const std::vector<std::pair<unsigned char, unsigned char>>& menuTextStarts() {
    static const auto starts = [] {
        std::vector<std::pair<unsigned char, unsigned char>> found;
        for (std::string_view text : forumMenuTexts())
            found.emplace_back(static_cast<unsigned char>(text[0]),
                               static_cast<unsigned char>(text[1]));
        std::ranges::sort(found);
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }();
    return starts;
}

using TextStarts = std::span<const std::pair<unsigned char, unsigned char>>;

// The lanes where a joining byte stands or the first two bytes of a menu text do.
Lanes suspectLanes(Lanes b, Lanes n, TextStarts starts) {
    Lanes hits = (b == 0) | (b == 0x08) | (b == 0x1A) | ((b == '\r') & (n != '\n'));
    for (const auto& [first, second] : starts) hits |= (b == first) & (n == second);
    return hits;
}

}  // namespace

// The bytes at [0, judged) of window are judged; each has the byte after it in window.
bool MenuBytes::scan(std::string_view window, std::size_t judged) {
    const char* p = window.data();
    std::size_t i = 0;
    const TextStarts starts = menuTextStarts();
    for (; i + kLanes <= judged; i += kLanes) {
        std::uint32_t hits = laneMask(suspectLanes(lanesAt(p + i), lanesAt(p + i + 1), starts));
        for (; hits != 0; hits &= hits - 1)
            if (suspectAt(window, i + static_cast<std::size_t>(std::countr_zero(hits))))
                return true;
    }
    for (; i < judged; ++i)
        if (suspectAt(window, i)) return true;
    return false;
}

// A byte is judged once the bytes a menu text would take after it are there, so that a text or
// a CR LF across two pieces is seen whole; the bytes not judged yet wait for the next piece.
bool MenuBytes::feed(std::string_view bytes) {
    if (!menuTextsHoldNoBlank()) m_found = true;
    if (m_found) return false;
    m_window.append(bytes);
    const std::size_t waiting = longestMenuText() - 1;
    if (m_window.size() <= waiting) return true;
    const std::size_t judged = m_window.size() - waiting;
    m_found = scan(m_window, judged);
    m_window.erase(0, judged);
    return !m_found;
}

// A NUL after the last byte stands for what follows the stretch: a CR there may still join.
bool MenuBytes::finish() {
    if (m_found) return false;
    const std::size_t judged = m_window.size();
    m_window.push_back('\0');
    m_found = scan(m_window, judged);
    m_window.clear();
    return !m_found;
}

bool mayHoldForumMenu(LogDocument& doc, std::int32_t from, std::int32_t to) {
    LookAhead keep(doc);
    if (doc.reader.seek(from) != 0) return true;
    MenuBytes bytes;
    while (doc.reader.tell() < to) {
        const std::string_view span = doc.reader.readSpan(to);
        if (span.empty()) return true;
        if (!bytes.feed(span)) return true;
    }
    bytes.finish();
    return bytes.mayHoldMenu();
}

}  // namespace kelm

#include "views/tree_title.h"

#include <algorithm>
#include <cstring>

#include "document/settings.h"
#include "document/title_node.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::size_t kTitleField = sizeof(TitleNode::title);

std::string_view titleOf(const TitleNode& node) {
    return {node.title, strnlen(node.title, sizeof node.title)};
}

// How many of the first bytes, up to stop, are ASCII, looked at eight at a time: each of them
// is a character of its own.
std::size_t asciiBytes(const unsigned char* bytes, std::size_t stop) {
    std::size_t i = 0;
    for (; i + 8 <= stop; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        if (word & 0x8080808080808080ull) break;
    }
    while (i < stop && bytes[i] < 0x80) ++i;
    return i;
}

// The first character boundary at or after position. Every drawn title passes here, so the
// byte tests are made in place, and a header's numbers and sender ID are passed at once.
std::size_t boundaryFrom(std::string_view text, std::size_t position) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = asciiBytes(bytes, std::min(position, size));
    while (i < position && i < size)
        i += i + 1 < size && isLeadByte(bytes[i]) && isTrailByte(bytes[i + 1]) ? 2 : 1;
    return std::min(i, size);
}

class Appender {
public:
    explicit Appender(char* out, std::size_t capacity) : m_out(out), m_capacity(capacity) {}
    void add(std::string_view text) {
        const std::size_t n = std::min(text.size(), m_capacity - m_size);
        std::memcpy(m_out + m_size, text.data(), n);
        m_size += n;
    }
    std::string_view text() const { return {m_out, m_size}; }

private:
    char* m_out;
    std::size_t m_capacity;
    std::size_t m_size = 0;
};

}  // namespace

int treeDepthLimit(std::int16_t titleMoji) {
    const int width = titleFieldWidth(titleMoji);
    return std::clamp(width, 1, kMaxTreeLevels);
}

TreePrefix::TreePrefix(const TreeGlyphs& glyphs, std::int16_t titleMoji, bool datedForumTitles)
    : m_glyphs(glyphs),
      m_blank(sjis(u8"　")),
      m_titleBytes(std::clamp<std::size_t>(titleMoji < 0 ? 0 : titleMoji, 1, kTitleField - 1)),
      m_limit(treeDepthLimit(titleMoji)),
      m_dated(datedForumTitles) {}

std::string_view TreePrefix::glyph(Glyph g) const {
    return g == kBlank ? std::string_view(m_blank) : std::string_view(m_glyphs[g]);
}

void TreePrefix::draw(TitleNode& node, std::int32_t depth, bool moreSiblings, bool hasReplies) {
    if (depth < m_limit) {
        m_levels[depth] = moreSiblings ? kBranch : kLastBranch;
        m_length = depth + 1;
    } else if (depth == m_limit) {
        m_levels[m_limit - 1] = kDepthLimit;
        m_length = m_limit;
    }
    decorate(node);
    if (hasReplies && depth < m_limit) m_levels[depth] = moreSiblings ? kVertical : kBlank;
}

void TreePrefix::decorate(TitleNode& node) const {
    char text[kTitleField];
    const std::string_view plain = treeTitleText(node, m_dated, text);
    char line[kTitleField * 4];
    Appender out(line, sizeof line);
    for (int i = 0; i < m_length; ++i) out.add(glyph(m_levels[i]));
    out.add(plain);
    copyBounded(node.savedTitle, sizeof node.savedTitle, titleOf(node));
    copyBounded(node.title, m_titleBytes + 1, out.text());
}

std::string_view treeTitleText(const TitleNode& node, bool datedForumTitles, char (&buffer)[161]) {
    const std::string_view title = titleOf(node);
    if (node.kind != kKindForumMessage || (node.flags & NodeFlag::TreeClassC)) return title;
    const bool wide = (node.flags & NodeFlag::WideNumber) != 0;
    const std::string_view number = cutToBytes(title, wide ? 5 : 3);
    const std::size_t restFrom = boundaryFrom(title, (wide ? 21 : 19) + (datedForumTitles ? 3 : 0));
    Appender out(buffer, sizeof buffer - 1);
    out.add(number);
    out.add(title.substr(restFrom));
    return out.text();
}

}  // namespace kelm

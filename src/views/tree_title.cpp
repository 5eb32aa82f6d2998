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

// The first bytes of a title, up to maxBytes, without splitting a character. A header's
// number is ASCII, which needs no walk.
std::size_t leadingBytes(std::string_view text, std::size_t maxBytes) {
    const std::size_t n = std::min(maxBytes, text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    return asciiBytes(bytes, n) == n ? n : cutToBytes(text, maxBytes).size();
}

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
      m_dated(datedForumTitles) {
    for (int g = kBranch; g <= kBlank; ++g) {
        const std::string_view bytes = glyph(static_cast<Glyph>(g));
        if (bytes.size() <= kShortGlyph) std::memcpy(m_shortGlyphs[g], bytes.data(), bytes.size());
    }
}

// count bytes in whole blocks: both sides have a block's room past count.
void TreePrefix::copyBlocks(char* to, const char* from, std::size_t count) {
    for (std::size_t i = 0; i < count; i += kBlock) std::memcpy(to + i, from + i, kBlock);
}

std::string_view TreePrefix::glyph(Glyph g) const {
    return g == kBlank ? std::string_view(m_blank) : std::string_view(m_glyphs[g]);
}

void TreePrefix::setLevel(int level, Glyph g) {
    const std::string_view bytes = glyph(g);
    const std::size_t from = m_levelStart[level];
    const std::size_t n = std::min(bytes.size(), kLineBytes - from);
    if (bytes.size() <= kShortGlyph)
        std::memcpy(m_line + from, m_shortGlyphs[g], kShortGlyph);
    else
        std::memcpy(m_line + from, bytes.data(), n);
    m_levelStart[level + 1] = static_cast<std::uint8_t>(from + n);
}

void TreePrefix::draw(TitleNode& node, std::int32_t depth, bool moreSiblings, bool hasReplies) {
    if (depth < m_limit) {
        setLevel(depth, moreSiblings ? kBranch : kLastBranch);
        m_length = depth + 1;
    } else if (depth == m_limit) {
        setLevel(m_limit - 1, kDepthLimit);
        m_length = m_limit;
    }
    decorate(node);
    if (hasReplies && depth < m_limit) setLevel(depth, moreSiblings ? kVertical : kBlank);
}

// The drawn title is the tree lines, then what the tree shows of the title, cut to the title
// width at a character boundary. It is put together beside the node, in buffers of fixed
// size, and only the bytes up to one past the width, which can decide the cut.
void TreePrefix::decorate(TitleNode& node) const {
    const std::size_t length = strnlen(node.title, kTitleField);
    char text[kTitleField + kBlock];
    std::memcpy(text, node.title, kTitleField);
    std::memset(text + kTitleField, 0, kBlock);
    const std::size_t saved = length < sizeof node.savedTitle
                                  ? length
                                  : cutToBytes({text, length}, sizeof node.savedTitle - 1).size();
    std::memcpy(node.savedTitle, text, sizeof node.savedTitle);
    node.savedTitle[saved] = '\0';

    const TreeTitleParts parts = treeTitleParts(node, length, m_dated);
    const std::size_t lines = m_levelStart[m_length];
    const std::size_t restAt = lines + parts.numberBytes;
    const std::size_t lineBytes = restAt + (length - parts.restFrom);
    const std::size_t built = std::min(lineBytes, m_titleBytes + 1);
    char line[kTitleField + kBlock] = {};
    copyBlocks(line, m_line, std::min(lines, built));
    if (lines < built) copyBlocks(line + lines, text, std::min(parts.numberBytes, built - lines));
    if (restAt < built) copyBlocks(line + restAt, text + parts.restFrom, built - restAt);
    const std::size_t kept =
        lineBytes <= m_titleBytes ? lineBytes : cutToBytes({line, built}, m_titleBytes).size();
    std::memcpy(node.title, line, kTitleField);
    node.title[kept] = '\0';
}

TreeTitleParts treeTitleParts(const TitleNode& node, std::size_t length, bool datedForumTitles) {
    if (node.kind != kKindForumMessage || (node.flags & NodeFlag::TreeClassC))
        return {length, length};
    const std::string_view title(node.title, length);
    const bool wide = (node.flags & NodeFlag::WideNumber) != 0;
    return {leadingBytes(title, wide ? 5 : 3),
            boundaryFrom(title, (wide ? 21 : 19) + (datedForumTitles ? 3 : 0))};
}

}  // namespace kelm

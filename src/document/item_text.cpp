#include "document/item_text.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "document/cut_filter.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::size_t kColumns = 80;

// Lays the bytes of the log out into display rows of at most 80 bytes. A row ends after its
// line feed, or wraps when the next character does not fit; a line feed needs a byte of the
// row like any other, so a line of 80 columns is followed by a row holding only its end.
class RowLayout {
public:
    RowLayout(CutFilter& out, bool displayForm, bool keepPromptBackspace, int tabWidth)
        : m_out(out),
          m_displayForm(displayForm),
          m_keepPromptBackspace(keepPromptBackspace),
          m_tabWidth(tabWidth > 0 ? static_cast<std::size_t>(tabWidth) : 1) {}

    // A plain piece holds no control byte but a closing line feed: one that starts a row and
    // ends its line is the row as it stands.
    void feed(std::string_view piece, bool plain) {
        if (plain && m_length == 0 && m_lead == '\0' && piece.size() <= kColumns &&
            !piece.empty() && piece.back() == '\n') {
            m_out.accept(piece);
            return;
        }
        for (std::size_t i = 0; i < piece.size();) {
            std::size_t run = m_lead == '\0' ? plainRun(piece, i) : 0;
            if (run > 0) {
                std::memcpy(m_row + m_length, piece.data() + i, run);
                m_length += run;
                i += run;
            } else {
                i = feedCharacterByte(piece, i);
            }
        }
    }

    void finish(bool atFileEnd) {
        if (m_lead != '\0') put(std::exchange(m_lead, '\0'));
        if (m_length == 0) return;
        if (atFileEnd) put('\n');
        emit();
    }

private:
    // The bytes from `from` on that go into the row as they stand: no control byte, as many as
    // fit without a wrap, and not a lead byte at the piece's end whose trail byte may come
    // with the next piece. Called at a character boundary.
    std::size_t plainRun(std::string_view piece, std::size_t from) const {
        std::size_t room = kColumns - m_length;
        std::size_t end = from + controlFreeLength(piece.substr(from));
        if (end - from > room) {
            end = from + room;
            if (leadByteBefore(piece, from, end) &&
                isTrailByte(static_cast<unsigned char>(piece[end])))
                --end;
        } else if (end == piece.size() && leadByteBefore(piece, from, end)) {
            --end;
        }
        return end - from;
    }

    // Lays out piece[i]; the index of the byte after it.
    std::size_t feedCharacterByte(std::string_view piece, std::size_t i) {
        char c = piece[i];
        if (m_lead != '\0') {
            char lead = std::exchange(m_lead, '\0');
            if (isTrailByte(static_cast<unsigned char>(c))) {
                putPair(lead, c);
                return i + 1;
            }
            put(lead);
        }
        if (isLeadByte(static_cast<unsigned char>(c))) {
            m_lead = c;
        } else if (c == '\b') {
            backspace(i + 1 < piece.size() && piece[i + 1] == '\n');
        } else if (c == '\t' && m_displayForm) {
            tab();
        } else {
            put(c);
            if (c == '\n') emit();
        }
        return i + 1;
    }

    void put(char c) {
        if (m_length == kColumns) emit();
        m_row[m_length++] = c;
    }

    void putPair(char lead, char trail) {
        if (m_length + 2 > kColumns) emit();
        m_row[m_length++] = lead;
        m_row[m_length++] = trail;
    }

    // A backspace in the first column, which after a full row is that of the next row, has
    // nothing to erase. The prompt " \b\n" keeps its backspace in raw text, so that logs
    // written out are still recognised when read again.
    void backspace(bool beforeLineFeed) {
        if (m_length == 0 || m_length == kColumns) return;
        if (m_keepPromptBackspace && beforeLineFeed && m_row[m_length - 1] == ' ')
            put('\b');
        else
            --m_length;
    }

    void tab() {
        if (m_length == kColumns) emit();
        std::size_t stop = std::min(kColumns, (m_length / m_tabWidth + 1) * m_tabWidth);
        while (m_length < stop) m_row[m_length++] = ' ';
    }

    void emit() {
        m_out.accept(std::string_view(m_row, m_length));
        m_length = 0;
    }

    CutFilter& m_out;
    bool m_displayForm;
    bool m_keepPromptBackspace;
    std::size_t m_tabWidth;
    char m_row[kColumns] = {};
    std::size_t m_length = 0;
    char m_lead = '\0';  // a lead byte whose trail byte is in the next piece
};

// Never reads past the node's end, which may lie inside a long line where the next node
// begins with the piece that the load read next.
std::size_t pieceSize(const TitleNode& node, const LogReader& reader) {
    if (node.endOffset == 0) return kRecognizerLineBytes;
    auto left = static_cast<std::size_t>(node.endOffset - reader.tell());
    return std::min(kRecognizerLineBytes, left + 1);
}

}  // namespace

std::string_view ItemText::line(int i) const {
    if (i < 0 || i >= m_count) return {};
    const char* s = slot(i);
    return s ? std::string_view(s, m_lengths[static_cast<std::size_t>(i)]) : std::string_view();
}

bool ItemText::add(std::string_view text) {
    if (m_count >= kMaxLines) return false;
    std::size_t n = 0;
    if (char* s = slotMade(m_count)) {
        n = std::min(text.size(), kLineBytes - 1);
        if (n > 0) {
            if (const void* nul = std::memchr(text.data(), '\0', n))
                n = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
            std::memcpy(s, text.data(), n);
        }
        s[n] = '\0';
    }
    m_lengths[static_cast<std::size_t>(m_count++)] = static_cast<std::uint8_t>(n);
    return true;
}

void ItemText::remove(int first, int n) {
    if (first < 0 || first >= m_count || n <= 0) return;
    n = std::min(n, m_count - first);
    for (int i = first; i + n < m_count; ++i) {
        char* to = slot(i);
        const char* from = slot(i + n);
        if (!to) continue;
        std::uint8_t& length = m_lengths[static_cast<std::size_t>(i)];
        if (from) {
            std::memcpy(to, from, kLineBytes);
            length = m_lengths[static_cast<std::size_t>(i + n)];
        } else {
            to[0] = '\0';
            length = 0;
        }
    }
    m_count -= n;
}

char* ItemText::slot(int i) const {
    const std::unique_ptr<char[]>& block = m_blocks[static_cast<std::size_t>(i / kLinesPerBlock)];
    if (!block) return nullptr;
    return block.get() + static_cast<std::size_t>(i % kLinesPerBlock) * kLineBytes;
}

char* ItemText::slotMade(int i) {
    int b = i / kLinesPerBlock;
    std::unique_ptr<char[]>& block = m_blocks[static_cast<std::size_t>(b)];
    if (!block && b < m_blockLimit)
        block.reset(new (std::nothrow) char[kLinesPerBlock * kLineBytes]);
    return slot(i);
}

int readItemText(LogDocument& doc, const TitleNode* node, bool displayForm,
                 const Settings& settings) {
    ItemText& text = doc.itemText;
    text.clear();
    if (!node || node->endOffset == node->startOffset) return 0;
    if (switchToNodeFile(doc, *node, node->startOffset) < 0) return 0;
    LogReader& reader = doc.reader;
    auto beforeEnd = [&] { return node->endOffset == 0 || reader.tell() < node->endOffset; };
    if (!beforeEnd()) return 0;

    CutFilter filter(text, doc.cutTable);
    RowLayout layout(filter, displayForm, !displayForm && (settings.TitleMode & 2) == 0,
                     settings.TABNo);
    char raw[kRecognizerLineBytes];
    while (beforeEnd() && !filter.full()) {
        LogReader::RawPiece piece = reader.readRaw(raw, pieceSize(*node, reader));
        if (piece.length == 0) break;
        layout.feed(std::string_view(raw, piece.length), piece.plain);
    }
    layout.finish(reader.atEnd());
    filter.finish(node->kind, displayForm);
    return text.lineCount() == 0 ? 0 : text.lineCount() + 1;
}

}  // namespace kelm

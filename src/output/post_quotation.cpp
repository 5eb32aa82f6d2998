/*
 * Cuts an item's text down to a range and hands it on line by line, either to an output file with
 * quote marks or into one string for the clipboard. forEachPart does the walking for both and
 * tells its visitor whether a part continues a line that had no line end yet. QuoteWriter decides
 * from the style where marks and cuts go.
 */
#include "output/post_quotation.h"

#include <algorithm>
#include <string_view>

#include "document/item_text.h"
#include "text/sjis.h"

namespace kelm {

namespace {

std::string_view partOf(const ItemText& text, const QuoteRange& range, int line) {
    std::string_view row = text.line(line);
    const std::size_t size = row.size();
    std::size_t from = 0;
    std::size_t to = size;
    if (line == range.firstLine) from = static_cast<std::size_t>(std::max(range.firstColumn, 0));
    if (line == range.lastLine && range.lastColumn >= 0)
        to = static_cast<std::size_t>(range.lastColumn);
    from = std::min(from, size);
    // Keeps the end within the row and not before the start, so the length cannot wrap below zero.
    // In a row of 5 bytes, columns 3 to 9 give bytes 3 and 4.
    to = std::clamp(to, from, size);
    return row.substr(from, to - from);
}

std::string withLineEnd(std::string_view text) {
    std::string line(text);
    if (!line.ends_with('\n')) line += '\n';
    return line;
}

// Where a quoted line is cut: after `after` bytes, one later when that would split a
// double-byte character; npos when it is short enough or only its line end lies beyond.
std::size_t cutPoint(std::string_view line, std::size_t after) {
    if (line.size() <= after || line[after] == '\n') return std::string_view::npos;
    return leadByteBefore(line, 0, after) ? after + 1 : after;
}

class QuoteWriter {
public:
    QuoteWriter(OutputFile& file, UserInterface& ui, const QuoteStyle& style)
        : m_file(file), m_ui(ui), m_style(style) {}

    bool line(std::string_view part, bool continues) {
        if (m_style.mark.empty()) return m_file.write(part, m_ui);
        // Here a mark goes before the start of a line alone, and its continuations follow
        // unmarked.
        if (m_style.keepWrapped) {
            return continues ? m_file.write(part, m_ui)
                             : m_file.write(m_style.mark + std::string(part), m_ui);
        }
        // A long part is cut once, into two marked lines; the second is not cut again, however
        // long it is.
        const std::size_t cut = cutPoint(part, m_style.cutAfter);
        if (cut == std::string_view::npos)
            return m_file.write(m_style.mark + withLineEnd(part), m_ui);
        return m_file.write(m_style.mark + withLineEnd(part.substr(0, cut)), m_ui) &&
               m_file.write(m_style.mark + withLineEnd(part.substr(cut)), m_ui);
    }

private:
    OutputFile& m_file;
    UserInterface& m_ui;
    const QuoteStyle& m_style;
};

// The parts of the lines in range; with endPart, a marked part that ends inside a line is
// ended there.
template <typename Visit>
bool forEachPart(const ItemText& text, const QuoteRange& range, bool endPart, Visit visit) {
    bool continues = false;
    // Both ends are held within the text. Skipping more lines than there are visits nothing and
    // still counts as success.
    const int last = std::min(range.lastLine, text.lineCount() - 1);
    for (int line = std::max(range.firstLine, 0); line <= last; ++line) {
        std::string_view part = partOf(text, range, line);
        std::string ended;
        if (endPart && line == last && range.lastColumn >= 0 && !part.ends_with('\n')) {
            // ended must outlive the visit, since part then points into it.
            ended = withLineEnd(part);
            part = ended;
        }
        if (!visit(part, continues)) return false;
        continues = !part.ends_with('\n');
    }
    return true;
}

}  // namespace

QuoteRange QuoteRange::whole(const ItemText& text, int skipped) {
    // The last column of -1 means the last line is taken to its end.
    return {skipped, 0, text.lineCount() - 1, -1};
}

bool writeQuotedLines(OutputFile& file, UserInterface& ui, const ItemText& text,
                      const QuoteRange& range, const QuoteStyle& style) {
    QuoteWriter writer(file, ui, style);
    return forEachPart(text, range, true, [&](std::string_view part, bool continues) {
        return writer.line(part, continues);
    });
}

std::string clipboardText(const ItemText& text, const QuoteRange& range, std::string_view prefix) {
    std::string copied;
    forEachPart(text, range, false, [&](std::string_view part, bool continues) {
        // The prefix goes once before each full line, not before its continuations.
        if (!continues) copied += prefix;
        // Line ends become CR LF for the clipboard; a part that stops inside a line gets none.
        if (part.ends_with('\n')) {
            part.remove_suffix(1);
            copied.append(part).append("\r\n");
        } else {
            copied += part;
        }
        return true;
    });
    return copied;
}

}  // namespace kelm

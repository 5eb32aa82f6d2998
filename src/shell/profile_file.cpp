/*
 * Reads and edits the profile as one string. locate scans it line by line and reports where a key
 * stands, or after which line it would go; readString takes the value from that, and applyEntry
 * edits the text at that place. writeStrings checks the entries, applies them in turn to a copy of
 * the text and replaces the file once at the end. The located spans are offsets and views into the
 * scanned text, so they hold only until that text is changed.
 */
#include "shell/profile_file.h"

#include <optional>

#include "text/sjis.h"
#include "text/trimmed.h"

namespace kelm {

namespace {

// A rewritten line gets this ending too, whichever it had before.
constexpr std::string_view kLineEnd = "\r\n";

// One line of the file: [begin, end) is its text, next is where the following line starts.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;

    // False only for a last line without '\n': "a=1" gives end 3 and next 3, while "a=1\n" gives 3
    // and 4.
    bool hasLineEnd() const { return next > end; }
};

// Where a key stands in the file, or where it would go.
struct KeyLocation {
    bool sectionFound = false;
    LineSpan lastLine;  // the last non-blank line of the section (its header at least)
    std::optional<LineSpan> keyLine;
    std::string_view keyText;  // the key as the file spells it
    std::string_view value;    // trimmed
};

// The profile functions treat a DOS end-of-file byte like a blank.
constexpr std::string_view kBlanks = " \t\r\v\f\x1a";

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case folding must not touch the trail byte of a double-byte character: many of them lie in
// the range of ASCII capitals.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size();) {
        if (isDoubleByteAt(a, i)) {
            // The sizes are equal and both indexes advance together, so a's characters decide the
            // steps for b as well.
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            i += 2;
            continue;
        }
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
        ++i;
    }
    return true;
}

// A '\r' before the '\n' stays in the line's text; it counts as a blank and is trimmed later.
LineSpan lineAt(std::string_view text, std::size_t pos) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) return {pos, text.size(), text.size()};
    return {pos, end, end + 1};
}

std::string_view contentOf(std::string_view text, const LineSpan& line) {
    return text.substr(line.begin, line.end - line.begin);
}

// The name in a header line, or nothing for another line. Text after the bracket is ignored and a
// missing bracket is accepted: both "[ A ] x" and "[A" give "A".
std::optional<std::string_view> sectionNameOf(std::string_view content) {
    std::string_view t = trimmed(content, kBlanks);
    if (t.empty() || t.front() != '[') return std::nullopt;
    t.remove_prefix(1);
    // ']' is 0x5D, which can also be the trail byte of a CP932 character, so a plain byte search
    // could cut a name short.
    std::size_t close = findChar(t, ']');
    return trimmed(close == std::string_view::npos ? t : t.substr(0, close), kBlanks);
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyLineOf(std::string_view content) {
    std::string_view t = trimmed(content, kBlanks);
    if (t.empty() || t.front() == ';') return std::nullopt;
    // The first '=' splits the line, so "a=b=c" has the value "b=c". A plain search is enough
    // here, as '=' is 0x3D and CP932 trail bytes start at 0x40.
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view key = trimmed(t.substr(0, eq), kBlanks);
    if (key.empty()) return std::nullopt;
    return KeyLine{key, trimmed(t.substr(eq + 1), kBlanks)};
}

// Only the first section of a name counts, as with the system's profile functions.
KeyLocation locate(std::string_view text, std::string_view section, std::string_view key) {
    section = trimmed(section, kBlanks);
    key = trimmed(key, kBlanks);
    KeyLocation loc;
    bool inSection = false;
    for (std::size_t pos = 0; pos < text.size();) {
        LineSpan line = lineAt(text, pos);
        pos = line.next;
        std::string_view content = contentOf(text, line);
        if (std::optional<std::string_view> name = sectionNameOf(content)) {
            // The next header ends the search, even if it repeats the same name.
            if (inSection) break;
            if (equalsIgnoringCase(*name, section)) {
                inSection = loc.sectionFound = true;
                // With the header as the first candidate, a section without lines still has a
                // place for a new key.
                loc.lastLine = line;
            }
            continue;
        }
        if (!inSection) continue;
        // Comment lines count as well, but blank lines do not, so a new key goes before the blank
        // lines that separate this section from the next.
        if (!trimmed(content, kBlanks).empty()) loc.lastLine = line;
        std::optional<KeyLine> kv = keyLineOf(content);
        if (kv && equalsIgnoringCase(kv->key, key)) {
            loc.keyLine = line;
            loc.keyText = kv->key;
            loc.value = kv->value;
            // Of two lines with the same key the first one counts, for reading and for writing.
            break;
        }
    }
    return loc;
}

// The quotes must be the same at both ends, and a lone quote character stays as it is: the size
// check keeps it from matching itself.
std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool staysOnOneLine(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos;
}

// Refuses what would be read back as something else: a key starting with '[' would be a header,
// one with ';' a comment, and one containing '=' would be split too early. A value may contain
// '='.
bool isWritable(std::string_view section, const ProfileEntry& entry) {
    std::string_view key = trimmed(entry.key, kBlanks);
    return staysOnOneLine(section) && findChar(section, ']') == std::string_view::npos &&
           staysOnOneLine(entry.key) && staysOnOneLine(entry.value) && !key.empty() &&
           key.front() != '[' && key.front() != ';' && key.find('=') == std::string_view::npos;
}

// The text must not be empty, or size() - 1 would wrap around. For "a\r\n\r\n" the part checked is
// "\r", which is blank.
bool lastLineIsBlank(std::string_view text) {
    std::string_view body = text.substr(0, text.size() - 1);  // text ends with '\n'
    std::size_t start = body.rfind('\n');
    return trimmed(start == std::string_view::npos ? body : body.substr(start + 1), kBlanks).empty();
}

void appendSection(std::string& text, std::string_view section, const std::string& keyLine) {
    if (!text.empty()) {
        // Ending an open last line comes first, since lastLineIsBlank relies on the final '\n'.
        // "a=1" becomes "a=1", an empty line, then the header.
        if (text.back() != '\n') text += kLineEnd;
        if (!lastLineIsBlank(text)) text += kLineEnd;
    }
    text += '[';
    text += trimmed(section, kBlanks);
    text += ']';
    text += kLineEnd;
    text += keyLine;
}

void applyEntry(std::string& text, std::string_view section, const ProfileEntry& entry) {
    KeyLocation loc = locate(text, section, entry.key);
    std::string tail = "=" + std::string(entry.value) + std::string(kLineEnd);
    if (loc.keyLine) {
        // The line is built before the replacement because keyText is a view into text. It also
        // keeps the file's spelling of the key.
        std::string line = std::string(loc.keyText) + tail;
        text.replace(loc.keyLine->begin, loc.keyLine->next - loc.keyLine->begin, line);
    } else if (loc.sectionFound) {
        std::string line = std::string(trimmed(entry.key, kBlanks)) + tail;
        // The section's last line may end the file without a line break; without this the new key
        // would be joined to it.
        if (!loc.lastLine.hasLineEnd()) line.insert(0, kLineEnd);
        text.insert(loc.lastLine.next, line);
    } else {
        appendSection(text, section, std::string(trimmed(entry.key, kBlanks)) + tail);
    }
}

std::string_view parentDirectory(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

bool ensureDirectory(FileSystem& files, std::string_view dir) {
    if (dir.empty() || files.status(dir)) return true;
    // The parent is created first, so "a/b" makes "a" and then "a/b". The recursion ends at a
    // directory that exists or at an empty path.
    return ensureDirectory(files, parentDirectory(dir)) && files.makeDirectory(dir);
}

}  // namespace

std::string ProfileFile::readString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t bufferSize) const {
    // Without this check bufferSize - 1 would wrap around to a huge limit.
    if (bufferSize == 0) return {};
    std::string text = m_files.readAll(m_path).value_or(std::string());
    KeyLocation loc = locate(text, section, key);
    // Quotes are removed from a value in the file only; the default is returned as given, apart
    // from the cut.
    std::string_view value = loc.keyLine ? unquoted(loc.value) : defaultValue;
    return std::string(cutToBytes(value, bufferSize - 1));
}

bool ProfileFile::writeStrings(std::string_view section, std::span<const ProfileEntry> entries) {
    // The entries are checked before anything is applied, so one bad entry stops the whole write.
    for (const ProfileEntry& entry : entries)
        if (!isWritable(section, entry)) return false;

    std::optional<FileStatus> st = m_files.status(m_path);
    std::string text;
    if (st) {
        std::optional<std::string> bytes = m_files.readAll(m_path);
        // Writing over a file that could not be read would lose everything else in it.
        if (!bytes) return false;
        text = std::move(*bytes);
    }
    std::string updated = text;
    // Each entry is located anew in the text the previous ones left. A section added for the first
    // is thus found by the second, and the later of two equal keys wins.
    for (const ProfileEntry& entry : entries) applyEntry(updated, section, entry);
    // An existing file whose text would not change is not replaced.
    if (st && updated == text) return true;
    if (!st && !ensureDirectory(m_files, parentDirectory(m_path))) return false;
    return replaceFileAtomically(m_files, m_path, updated);
}

bool ProfileFile::writeString(std::string_view section, std::string_view key,
                              std::string_view value) {
    ProfileEntry entry{key, value};
    return writeStrings(section, std::span<const ProfileEntry>(&entry, 1));
}

}  // namespace kelm

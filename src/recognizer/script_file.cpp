/*
 * Turns the bytes of a script file into a ScriptFile. RecordReader cuts the bytes into records,
 * and ScriptParser acts on the first letter of each. `T` and `C` records only set a running state,
 * which an `S` record copies into a new entry, so the order of the records decides what an entry
 * holds. parseScript works on bytes alone; loadScript puts the file checks and the messages around
 * it, then looks up the `F` names the parse collected.
 */
#include "recognizer/script_file.h"

#include <cctype>
#include <cstdint>
#include <new>

#include "recognizer/messages.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// A script holds at most 499 entries of a few hundred bytes; anything far beyond is not one.
constexpr std::int64_t kMaxScriptBytes = 4 * 1024 * 1024;
constexpr int kTNumbers = 3;
// Six digits keep a number at 999999 or less, so the sum in readTNumbers cannot overflow an int.
constexpr std::size_t kTNumberDigits = 6;

// The kinds a script may give its nodes: items 1-126, the discarded stretch 127 and the
// headings 128-252. The others are the list's own (the "other" heading, separator, end node).
bool isScriptKind(int kind) {
    return kind >= 1 && kind <= 252;
}

bool isScriptHeadingKind(int kind) {
    return kind == 0 || (isScriptKind(kind) && kind != 127);
}

// Splits the file into records at CR and LF; a NUL ends a record's text early, as nothing a
// record holds can contain one.
class RecordReader {
public:
    // Keeps only a view: the bytes must outlive the reader and the lines it hands out.
    explicit RecordReader(std::string_view bytes) : m_bytes(bytes) {}

    bool next(std::string_view& line) {
        while (m_at < m_bytes.size() && isBreak(m_bytes[m_at])) ++m_at;
        if (m_at >= m_bytes.size()) return false;
        std::size_t end = m_at;
        while (end < m_bytes.size() && !isBreak(m_bytes[end])) ++end;
        line = m_bytes.substr(m_at, end - m_at);
        // m_at still moves to the line's real end, so what follows a NUL is dropped and not read
        // as another record. A line that starts with a NUL comes out empty.
        line = line.substr(0, line.find('\0'));
        m_at = end;
        return true;
    }

private:
    static bool isBreak(char c) { return c == '\r' || c == '\n'; }

    std::string_view m_bytes;
    std::size_t m_at = 0;
};

// The record's content: after its letter and the one separator character that follows it.
std::string_view contentOf(std::string_view line) {
    // A lone letter has no position 2, and substr beyond the end would throw.
    if (line.size() < 2) return {};
    return line.substr(isDoubleByteAt(line, 1) ? 3 : 2);
}

// `T 5,2,128` gives kind 5, attributes 2 and headingKind 128. Any one character separates two
// numbers, and numbers left out become 0, not the values of an earlier `T`.
void readTNumbers(std::string_view text, ScriptEntry& current) {
    int numbers[kTNumbers] = {};
    std::size_t at = 0;
    for (int& number : numbers) {
        for (std::size_t digits = 0;
             digits < kTNumberDigits && at < text.size() && isAsciiDigit(text[at]); ++digits, ++at)
            number = number * 10 + (text[at] - '0');
        if (at >= text.size()) break;
        ++at;  // the separator
    }
    current.kind = numbers[0];
    current.attributes = numbers[1];
    current.headingKind = numbers[2];
}

// `a=X,,b` gives letter A with value X and letter B with an empty value: empty items are passed
// over, and the character after the letter is skipped whatever it is. A byte search is enough, as
// no CP932 trail byte is as low as a comma.
std::vector<ScriptSettingItem> readSettingItems(std::string_view text) {
    std::vector<ScriptSettingItem> items;
    while (!text.empty()) {
        std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        if (!item.empty()) {
            // toupper is undefined for a negative char, hence the cast.
            char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
            items.push_back({letter, std::string(item.size() > 2 ? item.substr(2) : "")});
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return items;
}

void readAlias(std::string_view text, std::vector<ScriptAlias>& aliases) {
    std::size_t equals = findChar(text, '=');
    // An empty name would be a prefix of every capture.
    if (equals == std::string_view::npos || equals == 0) return;
    if (aliases.size() >= static_cast<std::size_t>(kMaxScriptAliases)) return;
    aliases.push_back({std::string(cutToBytes(text.substr(0, equals), kScriptAliasBytes)),
                       std::string(cutToBytes(text.substr(equals + 1), kScriptAliasBytes))});
}

bool isVersionLine(std::string_view line) {
    return line.size() >= 3 && isAsciiDigit(line[1]) && line[2] == '.';
}

class ScriptParser {
public:
    explicit ScriptParser(ScriptFile& script) : m_script(script) {}

    void record(std::string_view line) {
        if (line.empty()) return;
        std::string_view text = contentOf(line);
        switch (line[0]) {
            case 'T':
                readTNumbers(text, m_current);
                break;
            case 'C':
                m_current.pattern = std::string(text);
                // A flag of its own, since an empty `C` pattern counts as a pattern too.
                m_hasPattern = true;
                break;
            case 'S':
                addEntry(text);
                break;
            case 'F':
                m_script.environmentNames.emplace_back(text);
                break;
            case 'D':
                append(m_script.directories, readSettingItems(text));
                break;
            case 'X':
                append(m_script.suffixes, readSettingItems(text));
                break;
            // `H`, `N` and `P` assign, so the last record wins, while `D`, `X`, `A` and `F`
            // records add up.
            case 'H':
                m_script.serviceName = cutToBytes(text, kScriptServiceNameBytes);
                break;
            case 'N':
                m_script.nameLine = cutToBytes(text, kScriptRecordBytes);
                break;
            case 'P':
                m_script.prefix = cutToBytes(text, kScriptRecordBytes);
                break;
            case 'A':
                readAlias(text, m_script.aliases);
                break;
            default:
                break;
        }
    }

    // parseScript stops on this, so records of any letter after the last entry that fits are
    // ignored.
    bool full() const { return m_script.entries.size() >= kMaxScriptEntries; }

private:
    static void append(std::vector<ScriptSettingItem>& to, std::vector<ScriptSettingItem> items) {
        for (ScriptSettingItem& item : items) to.push_back(std::move(item));
    }

    // An action list with no pattern before it, or with a kind the title list has no place
    // for, could never make a sound node: it is passed over.
    void addEntry(std::string_view actions) {
        if (!m_hasPattern || !isScriptKind(m_current.kind) ||
            !isScriptHeadingKind(m_current.headingKind))
            return;
        // A copy, because the same `T` and `C` stay in force for further `S` records.
        ScriptEntry entry = m_current;
        entry.actions = std::string(actions);
        m_script.entries.push_back(std::move(entry));
    }

    ScriptFile& m_script;
    ScriptEntry m_current;
    bool m_hasPattern = false;
};

}  // namespace

int parseScript(std::string_view bytes, ScriptFile& script) {
    script = ScriptFile{};
    RecordReader records(bytes);
    std::string_view line;
    // A file without a version line is accepted and its first line parsed as a record. With one,
    // only the four characters after the first are compared, so `V1.30` passes.
    if (isVersionLine(bytes.substr(0, bytes.find_first_of("\r\n")))) {
        if (bytes.substr(1, 4) != "1.30") return kScriptWrongVersion;
        // Takes the version line out, or its first letter would be acted on as a record's.
        records.next(line);
    }
    ScriptParser parser(script);
    while (!parser.full() && records.next(line)) parser.record(line);
    return kScriptLoaded;
}

int loadScript(std::string_view path, ScriptFile& script, FileSystem& files, UserInterface& ui) {
    script = ScriptFile{};
    std::optional<FileStatus> status = files.status(path);
    if (!status || status->isDirectory) {
        ui.error(formatMessage(sjis(kMsgScriptFileCannotOpen), path));
        return kScriptCannotOpen;
    }
    if (status->size > kMaxScriptBytes) {
        ui.error(sjis(kMsgScriptFileNoMemory));
        return kScriptNoMemory;
    }
    std::optional<std::string> bytes = files.readAll(path);
    // Fewer bytes than the reported size count as a failed read; more are accepted.
    if (!bytes || static_cast<std::int64_t>(bytes->size()) < status->size) {
        ui.error(formatMessage(sjis(kMsgScriptFileReadFailed), path));
        return kScriptReadFailed;
    }
    if (parseScript(*bytes, script) != kScriptLoaded) {
        ui.error(formatMessage(sjis(kMsgScriptFileWrongVersion), path));
        return kScriptWrongVersion;
    }
    // A name that is not found shows its message, yet the load still succeeds. A name over the
    // length limit is reported the same way without a lookup.
    for (const std::string& name : script.environmentNames) {
        std::optional<FileStatus> found =
            name.size() <= kScriptRecordBytes ? files.status(name) : std::nullopt;
        if (found && !found->isDirectory)
            script.environmentFile = name;
        else
            ui.error(formatMessage(sjis(kMsgScriptEnvironmentNotFound), name));
    }
    return kScriptLoaded;
}

}  // namespace kelm

#include "output/output_file.h"

#include "output/messages.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::size_t kCountedLineBytes = 299;

// Each level is made in turn; one that exists must be a directory.
bool makeMissingDirectories(FileSystem& files, std::string_view path, char separator) {
    for (std::size_t at = path.find(separator, 1); at != std::string_view::npos;
         at = path.find(separator, at + 1)) {
        std::string_view level = path.substr(0, at);
        if (level.ends_with(separator)) continue;
        std::optional<FileStatus> status = files.status(level);
        if (status) {
            if (!status->isDirectory) return false;
            continue;
        }
        if (!files.makeDirectory(level)) return false;
    }
    return true;
}

std::optional<OutputFile> created(FileSystem& files, std::string_view path, char separator) {
    if (!makeMissingDirectories(files, path, separator)) return std::nullopt;
    std::unique_ptr<FileWriter> writer = files.openWriter(path, WriteMode::Create);
    if (!writer) return std::nullopt;
    return OutputFile(std::move(writer), std::string(path), 1);
}

// A final Ctrl-Z is taken off by replacing the file with its text before it, so the file is
// never seen cut short.
std::optional<OutputFile> appended(FileSystem& files, std::string_view path, const std::string& old,
                                   bool countLines) {
    std::string_view text = old;
    if (text.ends_with(kTextEndMark)) {
        text.remove_suffix(1);
        if (!replaceFileAtomically(files, path, text)) return std::nullopt;
    }
    std::unique_ptr<FileWriter> writer = files.openWriter(path, WriteMode::Append);
    if (!writer) return std::nullopt;
    std::int32_t startLine = countLines ? countOutputLines(text) + 1 : 1;
    return OutputFile(std::move(writer), std::string(path), startLine);
}

// Without a line count only the last byte matters, so a long file is not read for nothing.
bool endsWithoutMark(FileSystem& files, std::string_view path, const FileStatus& status) {
    char last = 0;
    return status.isRegular && status.size > 0 &&
           files.readAt(path, status.size - 1, &last, 1) == 1 && last != kTextEndMark;
}

std::optional<OutputFile> appendedAsItStands(FileSystem& files, std::string_view path) {
    std::unique_ptr<FileWriter> writer = files.openWriter(path, WriteMode::Append);
    if (!writer) return std::nullopt;
    return OutputFile(std::move(writer), std::string(path), 1);
}

std::optional<OutputFile> opened(FileSystem& files, std::string_view path, char separator,
                                 const OutputOpening& opening) {
    const bool plainAppend = !opening.overwrite && !opening.countLines;
    if (plainAppend && !opening.mayEndWithMark) return appendedAsItStands(files, path);
    std::optional<FileStatus> status = files.status(path);
    if (!status) return created(files, path, separator);
    if (status->isDirectory) return std::nullopt;
    // What an overwritten file held does not matter, however long it is.
    if (opening.overwrite) {
        if (!files.remove(path)) return std::nullopt;
        return created(files, path, separator);
    }
    if (plainAppend && endsWithoutMark(files, path, *status))
        return appendedAsItStands(files, path);
    std::optional<std::string> old = files.readAll(path);
    if (old) return appended(files, path, *old, opening.countLines);
    // A file that cannot be read is not replaced by a new one: its bytes would be lost. A
    // device such as a printer port is written as it stands.
    if (status->isRegular) return std::nullopt;
    return created(files, path, separator);
}

}  // namespace

std::int32_t countOutputLines(std::string_view text) {
    std::int32_t lines = 0;
    std::size_t inLine = 0;
    for (char c : text) {
        if (c == '\r') continue;  // CR LF is read as one line feed
        if (inLine == kCountedLineBytes) {
            ++lines;
            inLine = 0;
        }
        if (c == '\n') {
            ++lines;
            inLine = 0;
        } else {
            ++inLine;
        }
    }
    return inLine > 0 ? lines + 1 : lines;
}

std::optional<OutputFile> openOutputFile(FileSystem& files, UserInterface& ui,
                                         std::string_view path, char separator,
                                         const OutputOpening& opening) {
    std::optional<OutputFile> file = opened(files, path, separator, opening);
    if (!file && opening.report) ui.error(formatMessage(sjis(kMsgOutputOpenFailed), path));
    return file;
}

bool OutputFile::write(std::string_view text, UserInterface& ui) {
    return write(text) || reported(ui);
}

bool OutputFile::flush(UserInterface& ui) {
    return flush() || reported(ui);
}

bool OutputFile::close(UserInterface& ui) {
    if (!m_writer) return false;
    return close() || reported(ui);
}

bool OutputFile::write(std::string_view text) {
    if (!m_writer) return false;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        m_gathered.append(text.substr(from, end - from));
        if (end < text.size()) m_gathered += "\r\n";
        from = end + 1;
    }
    return m_gathering || flush();
}

bool OutputFile::flush() {
    if (!m_writer) return false;
    const bool stored = m_writer->write(m_gathered);
    m_gathered.clear();
    if (stored) return true;
    m_writer->close();
    m_writer.reset();
    return false;
}

bool OutputFile::close() {
    if (!flush()) return false;
    bool closed = m_writer->close();
    m_writer.reset();
    return closed;
}

// Only the first failure is shown: the file is closed by then.
bool OutputFile::reported(UserInterface& ui) {
    if (m_reported) return false;
    m_reported = true;
    ui.error(formatMessage(sjis(kMsgOutputWriteFailed), m_path));
    return false;
}

}  // namespace kelm

#pragma once
// The text files that copy, cut, posts, title output, organizing and user commands write:
// opened to append or to overwrite, their lines stored with CR LF, every failure reported.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/user_interface.h"

namespace kelm {

inline constexpr char kTextEndMark = '\x1a';  // Ctrl-Z, which old editors leave at the end

class OutputFile {
public:
    OutputFile(std::unique_ptr<FileWriter> writer, std::string path, std::int32_t startLine)
        : m_writer(std::move(writer)), m_path(std::move(path)), m_startLine(startLine) {}

    const std::string& path() const { return m_path; }
    // The line of the file at which this output begins, from 1.
    std::int32_t startLine() const { return m_startLine; }
    bool isOpen() const { return m_writer != nullptr; }

    // Writes text with every line feed stored as CR LF. A failure shows
    // "%s ﾌｧｲﾙの書き出し失敗" and closes the file; every later write then fails silently.
    bool write(std::string_view text, UserInterface& ui);
    // From now on writes are gathered and stored by flush() (or close) in one go, which is
    // where a failure then shows: for a caller that writes many short lines and acts only on
    // whole groups of them, such as the items of a copy.
    void gatherWrites() { m_gathering = true; }
    std::size_t gatheredBytes() const { return m_gathered.size(); }
    bool flush(UserInterface& ui);
    // False when the last bytes could not be stored; shown like a failed write.
    bool close(UserInterface& ui);
    // The same without a message, for a caller that asks what to do about a failure itself.
    bool write(std::string_view text);
    bool flush();
    bool close();

private:
    bool reported(UserInterface& ui);

    std::unique_ptr<FileWriter> m_writer;
    std::string m_path;
    std::int32_t m_startLine;
    bool m_reported = false;
    bool m_gathering = false;
    std::string m_gathered;  // text not yet stored, its line ends made CR LF
};

struct OutputOpening {
    bool overwrite = false;
    bool countLines = true;  // else the start line of an append stays 1
    bool report = true;      // show "%s ﾌｧｲﾙのｵｰﾌﾟﾝに失敗" on failure
    // False for a file the caller wrote itself, which cannot end with a Ctrl-Z: an append
    // without a line count then opens it as it stands.
    bool mayEndWithMark = true;
};

// Opens path (a CP932 path whose directories are separated by separator) for output. An
// existing file is appended to, over a final Ctrl-Z, unless it is to be overwritten; one that
// cannot be read is left alone and not opened. The directories missing above a new file are
// created level by level.
std::optional<OutputFile> openOutputFile(FileSystem& files, UserInterface& ui,
                                         std::string_view path, char separator,
                                         const OutputOpening& opening);

// The lines of text as counted for a start line: a line of more than 299 bytes counts once
// for every 299 bytes, as a 300-byte line buffer reads it.
std::int32_t countOutputLines(std::string_view text);

}  // namespace kelm

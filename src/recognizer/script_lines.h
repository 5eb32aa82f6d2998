#pragma once
// The log lines a script pattern reads past the one it matches. They stay in the log: when
// the source goes, the read position and lineCount are back where they were, match or not.

#include <cstdint>
#include <optional>
#include <string_view>

#include "document/log_document.h"
#include "document/log_reader.h"
#include "recognizer/script_match.h"

namespace kelm {

class LogLineSource final : public ScriptLineSource {
public:
    // longLines: the 256-byte lines of switch mode, else the load loop's 80-byte ones.
    LogLineSource(LogDocument& doc, bool longLines);
    ~LogLineSource() override;
    LogLineSource(const LogLineSource&) = delete;
    LogLineSource& operator=(const LogLineSource&) = delete;

    std::optional<std::string_view> nextLine() override;

private:
    LogDocument& m_doc;
    const bool m_longLines;
    const std::int32_t m_position;
    const std::int32_t m_lineCount;
    bool m_read = false;
    char m_line[kRecognizerLineBytes] = {};
    char m_longLine[kScriptLineBytes] = {};
};

}  // namespace kelm

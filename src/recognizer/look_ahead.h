#pragma once
// Reading past the line being recognised.

#include "document/log_reader.h"
#include "recognizer/recognition.h"

namespace kelm {

inline constexpr int kEndOfFile = -2;

// Reads the following line into line and puts the read position and lineCount back, so the
// load loop reads that line again. 0, or kEndOfFile with line empty.
int peekNextLine(LogDocument& doc, char (&line)[kRecognizerLineBytes]);

// Reads the following line into line; it then belongs to the current item and counts in
// lineCount and linesSinceNode. 0, or kEndOfFile with line empty.
int consumeNextLine(Recognition& r, char (&line)[kRecognizerLineBytes]);

// consumeNextLine when the following line starts with first, else peekNextLine, reading the
// line once. True when it was consumed.
bool consumeNextLineStarting(Recognition& r, char first, char (&line)[kRecognizerLineBytes]);

// Several lines read ahead; the read position and lineCount go back when it ends.
class LookAhead {
public:
    explicit LookAhead(LogDocument& doc);
    ~LookAhead();
    LookAhead(const LookAhead&) = delete;
    LookAhead& operator=(const LookAhead&) = delete;

    // 0, or kEndOfFile with line empty.
    int next(char (&line)[kRecognizerLineBytes]);

private:
    LogDocument& m_doc;
    std::int32_t m_position;
    std::int32_t m_lineCount;
};

}  // namespace kelm

#pragma once
// What the load loop asks of a recognizer. The recognizers live above the document layer and
// plug in through this interface.

#include <cstddef>

namespace kelm {

struct TitleNode;

class LineRecognizer {
public:
    virtual ~LineRecognizer() = default;

    // Offers one line (NUL-terminated, cleaned, at most 80 bytes, or 256 in script switch
    // mode). Returns 0 when the line is not the recognizer's, a positive code when it was
    // consumed or named a screen, -1 when an append failed (stop loading) and -2 when the end
    // of the file was met while looking ahead (end of this file's scan).
    virtual int recognizeLine(char* line) = 0;
    // The same for a line whose length the caller knows (strlen(line)).
    virtual int recognizeMeasured(char* line, std::size_t length) {
        (void)length;
        return recognizeLine(line);
    }
    // Forgets everything learned from the previous file of a list document.
    virtual void resetForNextFile() = 0;
    // Goes on after a title list restored from the unread memory, whose last node is last.
    virtual void resumeAfter(const TitleNode& last) { (void)last; }
};

}  // namespace kelm

#pragma once
// The recognizer of NIFTY-Serve's own screens: commands, screen headings, member profiles,
// message headers and information pages, tried in that order on every line.

#include <string_view>

#include "document/line_recognizer.h"
#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "document/title_node.h"
#include "recognizer/recognition.h"
#include "recognizer/recognizer_state.h"

namespace kelm {

class BuiltinRecognizer : public LineRecognizer {
public:
    BuiltinRecognizer(LogDocument& doc, LoaderState& loader, const Settings& settings,
                      const RecognizerTables& tables);

    // Offers the line to every part of the chain.
    int recognizeLine(char* line) override;
    // The same, passing over at once a message body line that no part would take.
    int recognizeMeasured(char* line, std::size_t length) override;
    void resetForNextFile() override;

    // A title list restored from the unread memory goes on from its last node in the forum,
    // room and numbering the restored nodes end in.
    void resumeAfter(const TitleNode& last) override;

    const RecognizerState& state() const { return m_state; }

private:
    bool isPlainBodyLine(std::string_view line) const;
    int recognizeEveryPart(char* text, std::size_t length);
    void notePending(int code);
    int givePendingUp();
    int startScreen(const char* line, int code);
    int appendScreenStart(const char* line, int code);
    int appendGuestItem(int kind);
    int appendMemberProfile();

    RecognizerState m_state;
    Recognition m_r;
};

}  // namespace kelm

#pragma once
// The destination dialogs of copy, cut and title output as the core sees them: the front end
// shows the style FileDlgMode asks for and answers with what the person chose.

#include <cstdint>
#include <string>

namespace kelm {

enum class OutputOperation { Copy, Cut, Titles };

struct DestinationRequest {
    OutputOperation operation = OutputOperation::Copy;
    std::int16_t style = 0;  // FileDlgMode: 0 "CopySet", 1 the save dialog, 2 "CopyXdlg"
    std::string proposal;    // CP932, at most 160 bytes
    std::string suffix;      // KiriSafix or TitleSafix, for the filters
    // The three boxes as they open; title output shows only the append box.
    bool headerAndFooter = true;
    bool runCommand = true;
    bool append = true;
};

struct DestinationAnswer {
    bool ok = false;   // false for ｷｬﾝｾﾙ: nothing below is taken over
    std::string name;  // CP932, as entered
    bool headerAndFooter = true;
    bool runCommand = true;
    bool append = true;
};

class OutputDialogs {
public:
    virtual ~OutputDialogs() = default;
    virtual DestinationAnswer chooseDestination(const DestinationRequest& request) = 0;
};

}  // namespace kelm

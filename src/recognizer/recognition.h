#pragma once
// Everything a recognizer step reads or changes for the line it is offered.

#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "recognizer/recognizer_state.h"

namespace kelm {

struct Recognition {
    LogDocument& doc;
    LoaderState& loader;
    RecognizerState& state;
    const Settings& settings;
    const RecognizerTables& tables;
};

}  // namespace kelm

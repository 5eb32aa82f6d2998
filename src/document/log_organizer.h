#pragma once
// Log organising as the batch open calls it; the output layer provides it.

#include <string_view>

namespace kelm {

struct LogDocument;

class LogOrganizer {
public:
    virtual ~LogOrganizer() = default;

    // Files every item of the loaded document into per-forum files under outputDirectory
    // (which exists); mode 0 is the coarse split, 1 the detailed one. False when the run was
    // stopped or could not be done: the log must then stay as it is.
    virtual bool organizeBatch(LogDocument& doc, int mode, std::string_view outputDirectory) = 0;
};

}  // namespace kelm

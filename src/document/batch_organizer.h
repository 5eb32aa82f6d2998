#pragma once
// Log organizing as the batch open calls it; the output layer provides it.

#include <string_view>

namespace kelm {

struct LogDocument;

class BatchOrganizer {
public:
    virtual ~BatchOrganizer() = default;

    // Files every item of the loaded document into per-forum files under outputDirectory
    // (which exists); mode 0 is the coarse split, 1 the detailed one. False unless every item
    // was filed and every file written and closed without error: the log must then stay as
    // it is.
    virtual bool organizeBatch(LogDocument& doc, int mode, std::string_view outputDirectory) = 0;
};

}  // namespace kelm

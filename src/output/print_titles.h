#pragma once
// The title list of a log printed: the titles as listed (only the selected ones when there is
// a selection), through a private temporary file removed afterwards.

#include "document/log_document.h"
#include "document/settings.h"
#include "output/print_items.h"
#include "platform/temporary_files.h"

namespace kelm {

// 1 when the titles reached the printer, 0 when nothing could be written.
int printTitles(LogDocument& doc, const Settings& settings, TemporaryFiles& temporary,
                const PrintTextFile& print);

}  // namespace kelm

#pragma once
// 印刷 (1006): the selected items of a log, or its current item when none is selected, written
// to a private temporary file, handed to printing and removed again.

#include <functional>
#include <string_view>

#include "document/environment_tables.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "platform/temporary_files.h"

namespace kelm {

using PrintTextFile = std::function<void(std::string_view path)>;

// 0 when nothing was printed, 1 after printing the selection, 2 after printing the current
// item alone.
int printItems(LogDocument& doc, const Settings& settings, const EnvironmentTables& environment,
               TemporaryFiles& temporary, const PrintTextFile& print);

}  // namespace kelm

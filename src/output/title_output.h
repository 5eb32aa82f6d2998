#pragma once
// タイトル出力: the titles of the listed items, one a line, written to a file after the
// environment file's title-output line, or printed through the name "PRT".

#include "output/output_services.h"

namespace kelm {

// With a selection only the selected titles are written. 1 when writing began, 0 when
// cancelled or when the file could not be opened.
int writeTitleList(LogDocument& doc, const ItemOutputServices& services, OutputChoices& choices);

}  // namespace kelm

#pragma once
// An expanded template used as a file name. Whatever the log inserted stays inside one name:
// it can neither add a directory level nor climb out of the one the template names.

#include <string>

#include "output/template_expander.h"

namespace kelm {

// The text with "/", "\" and ":" from the log made "_", and a "." or ".." that the log
// made a whole path component made of "_" too. The template's own text is left as written.
std::string confinedFileName(const ExpandedTemplate& expanded);

}  // namespace kelm

/*
 * Ties a document and its reader to platform, which must outlive them.
 */
#include "document/log_document.h"

namespace kelm {

LogDocument::LogDocument(Platform& platform) : platform(platform), reader(platform.files) {}

}  // namespace kelm

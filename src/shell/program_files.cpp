/*
 * Looks for the master template beside the executable, then in the installed share directory, and
 * takes whichever directory has it as the place of the program's files.
 */
#include "shell/program_files.h"

namespace kelm {

namespace {

constexpr std::string_view kMasterFileName = "DAZEDUR.DAT";

}  // namespace

std::string programFilesDirectory(std::string_view executablePath, FileSystem& files,
                                  const PathRules& paths) {
    const std::string beside(paths.directory(executablePath));
    if (files.status(masterTemplateIn(beside))) return beside;
    const std::string sep(1, paths.separator());
    // From /opt/bin/ this makes /opt/bin/../share/kelm/, leaving the two dots in the path.
    const std::string installed = beside + ".." + sep + "share" + sep + "kelm" + sep;
    if (files.status(masterTemplateIn(installed))) return installed;
    return beside;
}

std::string masterTemplateIn(std::string_view programFilesDirectory) {
    return std::string(programFilesDirectory).append(kMasterFileName);
}

}  // namespace kelm

#include "document/settings.h"
#include "document/unread_memory.h"
#include "platform/path_rules.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// A line feed in the key would split the entry; control bytes have no place in a key line.
bool fitsKeyLine(std::string_view path) {
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return !path.empty();
}

}  // namespace

std::optional<MemoryNames> memoryNamesFor(const Settings& settings, const PathRules& paths,
                                          std::string_view logPath) {
    std::string_view name = paths.fileName(logPath);
    if (name.empty() || !fitsKeyLine(logPath)) return std::nullopt;
    std::string prefix(settings.DatFile.empty() ? paths.directory(logPath) : settings.DatFile);
    std::string_view stem = name.substr(0, name.rfind('.'));
    std::string memoryName;
    if (!settings.ZebSafix.empty())
        memoryName = std::string(stem) + '.' + settings.ZebSafix;
    else
        memoryName = '~' + std::string(name.substr(isDoubleByteAt(name, 0) ? 2 : 1));
    MemoryNames names{prefix + memoryName, prefix + std::string(stem) + ".###",
                      std::string(logPath)};
    // A log named like its own memory or work file would be overwritten by it.
    if (paths.same(names.memoryFileName, logPath) || paths.same(names.memoryTempName, logPath))
        return std::nullopt;
    return names;
}

MemoryForm writtenForm(const Settings& settings) {
    return settings.Tagmode2 != 0 ? MemoryForm::Short : MemoryForm::Full;
}

}  // namespace kelm

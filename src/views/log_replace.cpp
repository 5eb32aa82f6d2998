#include "views/log_replace.h"

#include <string>

#include "document/log_backup.h"
#include "document/messages.h"
#include "document/settings.h"
#include "platform/platform.h"
#include "text/encoding.h"
#include "text/sjis.h"
#include "views/messages.h"

namespace kelm {

namespace {

constexpr std::string_view kTempSuffix = ".$$$";

// The backup's name in a message when it is too long to be a path.
std::string shownBackup(const Platform& platform, const Settings& settings,
                        std::string_view logPath) {
    if (settings.BakDir.empty())
        return rewriteBase(platform.paths, logPath) + "." + settings.SavSafix;
    return settings.BakDir + std::string(platform.paths.fileName(logPath));
}

}  // namespace

std::string rewriteBase(const PathRules& paths, std::string_view logPath) {
    std::string_view name = paths.fileName(logPath);
    std::size_t dot = name.rfind('.');
    std::size_t keep =
        logPath.size() - name.size() + (dot == 0 || dot == name.npos ? name.size() : dot);
    return std::string(logPath.substr(0, keep));
}

std::string rewriteTempPath(const PathRules& paths, std::string_view logPath) {
    std::string temp = rewriteBase(paths, logPath) + std::string(kTempSuffix);
    return paths.same(temp, logPath) ? atomicTempName(logPath) : temp;
}

std::optional<std::string> backupPath(const PathRules& paths, const Settings& settings,
                                      std::string_view logPath) {
    if (!settings.BakDir.empty()) return directoryBackupPath(paths, settings.BakDir, logPath);
    std::string path = rewriteBase(paths, logPath) + "." + settings.SavSafix;
    if (path.size() > kMaxPathBytes) return std::nullopt;
    return path;
}

bool keepOldLog(Platform& platform, const Settings& settings, const OldLog& log) {
    if (settings.EditMode == 0) return true;
    std::optional<std::string> backup = backupPath(platform.paths, settings, log.path);
    // A backup that would be the log itself cannot keep the old log.
    if (backup && !platform.paths.same(*backup, log.path) &&
        copyFileExactly(platform.files, log.file, log.size, log.permissions, *backup))
        return true;
    platform.ui.error(formatMessage(sjis(kMsgWriteFailed),
                                    backup ? *backup : shownBackup(platform, settings, log.path)) +
                      "\n" + formatMessage(sjis(kMsgLogLeftAsItWas), log.name));
    return false;
}

}  // namespace kelm

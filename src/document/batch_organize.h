#pragma once
// The batch path of opening a log: the loaded log is organised into the output directory,
// then deleted, backed up or kept as the units digit of LogEndMode says.

#include <optional>
#include <string>
#include <string_view>

namespace kelm {

class BatchOrganizer;
struct LogDocument;
struct Platform;
struct Settings;

struct BatchOutcome {
    bool organized = false;
    bool staysOpen = false;  // the log window is to be shown instead of closed
};

// Where organizing writes: the environment file's directory when it names one, else LogoutDir,
// else the directory current at start-up; absolute, each missing level made. Nothing, after
// "%sﾌｧｲﾙがｵｰﾌﾟﾝできません", when it cannot be had.
std::optional<std::string> organizeOutputDirectory(Platform& platform, const Settings& settings,
                                                   std::string_view environmentDirectory);

// doc is loaded and was opened with organizeMode 1 (coarse) or 2 (detailed). Without an
// organizer nothing is organised and the log is left as it is. The output directory is the
// environment file's when it names one, else LogoutDir.
BatchOutcome organizeInBatch(LogDocument& doc, const Settings& settings, BatchOrganizer* organizer,
                             int organizeMode, std::string_view environmentDirectory = {});

// What happens to an organised log: 1 deletes it; 2 keeps a copy (a byte-exact copy in BakDir, or
// the log renamed to its SavSafix suffix) and then deletes it; anything else leaves it. The
// log is deleted only once its copy is safely written. False when a copy failed (the log is
// then left as it is and the message has been shown).
bool disposeOrganizedLog(Platform& platform, const Settings& settings, std::string_view logPath,
                         int afterBatch);

}  // namespace kelm

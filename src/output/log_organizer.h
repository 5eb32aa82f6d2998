#pragma once
// ログ整理: the items of a log filed into per-forum, per-room or per-service files named by
// the environment file's coarse or detailed table, one file kept open while consecutive
// items share it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/batch_organizer.h"
#include "document/environment_tables.h"
#include "document/load_loop.h"
#include "document/settings.h"
#include "output/failed_output_dialog.h"
#include "recognizer/script_file.h"

namespace kelm {

struct OrganizeServices {
    const Settings& settings;
    const EnvironmentTables& environment;
    FailedOutputDialog& failures;
    const ScriptFile* script = nullptr;  // the script in use, for its fields
    ScriptMode scriptMode = ScriptMode::None;
};

inline constexpr int kOrganizeCoarse = 0;
inline constexpr int kOrganizeDetailed = 1;

// One file a run wrote to, with the number of items filed into it.
struct FiledFile {
    std::string path;
    std::int32_t items = 0;
};

class LogOrganizer final : public BatchOrganizer {
public:
    explicit LogOrganizer(const OrganizeServices& services) : m_services(services) {}

    // 2017 / 2018 on the listed items, or the selected ones, after the question. Relative
    // names are taken inside outputDirectory. 0 when the person declined or nothing could
    // start, 1 otherwise.
    int organizeLog(LogDocument& doc, int mode, std::string_view outputDirectory);
    bool organizeBatch(LogDocument& doc, int mode, std::string_view outputDirectory) override;

    // Whether the last run filed every item it was to file and wrote and closed every file
    // without an error: only then may the log go.
    bool lastRunClean() const { return m_clean; }
    const std::vector<FiledFile>& filedFiles() const { return m_filed; }

private:
    // One run over the listed items, or over the selected ones with selection.
    void fileItems(LogDocument& doc, int mode, std::string_view outputDirectory,
                   const std::string& caption, bool selection);

    OrganizeServices m_services;
    bool m_clean = false;
    std::vector<FiledFile> m_filed;
};

// What becomes of the open log once 2017 / 2018 organized it, by the tens digit of LogEndMode:
// 1 and 2 close it to be deleted (and kept as a copy with 2), 3 closes it, 0 keeps it open.
// A run that was stopped or failed keeps its log open whatever the digit says.
enum class AfterOrganizing { StayOpen, CloseAndDispose, Close };
AfterOrganizing afterOrganizing(const Settings& settings, bool cleanRun);

}  // namespace kelm

#pragma once
// A script file (*.SCP): the screen layout of another online service, or patterns added to the
// built-in recognizer, as records read once and kept for the run.

#include <string>
#include <string_view>
#include <vector>

#include "document/load_loop.h"
#include "document/settings.h"
#include "platform/file_system.h"
#include "platform/user_interface.h"

namespace kelm {

// ScriptMode (none, switch, add) is declared with the load loop, which reads lines by it.

inline constexpr int kMaxScriptEntries = 499;
inline constexpr int kMaxScriptAliases = 256;
inline constexpr std::size_t kScriptAliasBytes = 20;
inline constexpr std::size_t kScriptServiceNameBytes = 40;
inline constexpr std::size_t kScriptRecordBytes = 160;

// One `S` record with the `T` numbers and the `C` pattern in force where it stood.
struct ScriptEntry {
    int kind = 0;
    int attributes = 0;
    int headingKind = 0;
    std::string pattern;  // CP932, without its line end
    std::string actions;
};

// An `A` alias: a capture starting with name is replaced by value where an action asks.
struct ScriptAlias {
    std::string name;
    std::string value;
};

// One item of a `D` (directory) or `X` (suffix) record: its letter and its value as written.
struct ScriptSettingItem {
    char letter = 0;
    std::string value;
};

struct ScriptFile {
    std::vector<ScriptEntry> entries;         // in file order, at most kMaxScriptEntries
    std::string serviceName = "NIFTY-Serve";  // `H`, at most 40 bytes
    // The last `N` record: comma-separated 8.3 log-file-name patterns (at most 160 bytes),
    // empty when the script has none. Script registration stores it as the `Scfile` value.
    std::string nameLine;
    std::string prefix;                // `P`: log lines starting with it are never the script's
    std::vector<ScriptAlias> aliases;  // `A`, at most kMaxScriptAliases
    // `D` and `X` items in file order, their values kept in the case they were written in.
    std::vector<ScriptSettingItem> directories;
    std::vector<ScriptSettingItem> suffixes;
    // Every `F` record's file name as written, in file order. Names are paths and keep their
    // case; one longer than 160 bytes is never looked for.
    std::vector<std::string> environmentNames;
    // After loadScript: the last of environmentNames that exists, which becomes `CFGfile` and is
    // loaded again; empty when none does.
    std::string environmentFile;
};

inline constexpr int kScriptLoaded = 0;
inline constexpr int kScriptCannotOpen = 1;  // "%sﾌｧｲﾙがｵｰﾌﾟﾝできません"
inline constexpr int kScriptReadFailed = 2;  // "%sﾌｧｲﾙの読み込み失敗"
inline constexpr int kScriptWrongVersion = 3;  // "%sｽｸﾘﾌﾟﾄﾌｧｲﾙの版数が違っています"
inline constexpr int kScriptNoMemory = 4;  // "メモリ獲得に失敗": the file is far too large

// Reads the records of a whole script file into script (first reset to its defaults). Shows
// nothing and touches no file: returns kScriptLoaded, or kScriptWrongVersion when the first line
// carries a version other than 1.30 (script then holds nothing but its defaults).
int parseScript(std::string_view bytes, ScriptFile& script);

// Reads the script at path and parses it; every failure shows its message (path filled in) and
// leaves script at its defaults. An `F` file that does not exist shows "%s ﾌｧｲﾙが見つかりません"
// and is passed over. Returns one of the kScript* codes above.
int loadScript(std::string_view path, ScriptFile& script, FileSystem& files, UserInterface& ui);

// The script's `D` and `X` values replace the settings' directories and suffixes for this run.
void applyScriptSettings(const ScriptFile& script, Settings& settings);

}  // namespace kelm

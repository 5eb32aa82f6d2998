#pragma once
// What copy, cut and title output work with besides the document, and what they remember
// from run to run.

#include <optional>
#include <string>

#include "document/environment_tables.h"
#include "document/load_loop.h"
#include "document/settings.h"
#include "output/output_dialogs.h"
#include "output/text_printer.h"
#include "platform/launcher.h"
#include "platform/temporary_files.h"
#include "recognizer/script_file.h"

namespace kelm {

struct LogDocument;

struct ItemOutputServices {
    Settings& settings;
    const EnvironmentTables& environment;
    OutputDialogs& dialogs;
    Launcher& launcher;
    TextPrinter& printer;
    TemporaryFiles& temporaryFiles;
    const ScriptFile* script = nullptr;  // the script in use, for its fields
    ScriptMode scriptMode = ScriptMode::None;
};

// Kept until the program ends; the two options are not settings.
struct OutputChoices {
    std::string proposal;       // copy and cut, from KiriDir
    std::string titleProposal;  // title output, from TitleDir
    bool headerAndFooter = true;
    bool runCommand = true;
};

// The destination name that sends the text to the printer.
inline constexpr std::string_view kPrinterName = "PRT";

struct Destination {
    std::string path;       // CP932, absolute
    bool printing = false;  // path is a temporary file for the printer
};

// Shows the destination dialog and takes over its options with OK; nothing when cancelled,
// when no name was entered or when no file can be had for it (which has been shown).
std::optional<Destination> chooseDestination(LogDocument& doc, const ItemOutputServices& services,
                                             OutputChoices& choices, OutputOperation operation);

// Prints a finished temporary file under the log's name and removes it, printed or not.
void printAndRemove(LogDocument& doc, const ItemOutputServices& services, const std::string& path);

}  // namespace kelm

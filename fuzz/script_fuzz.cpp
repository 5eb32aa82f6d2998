// Reads arbitrary bytes as a script file and, with whatever entries it gives, loads another
// part of the bytes as a log through the whole load loop in switch or add mode; then reads back
// the text of every node it made.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "document/item_text.h"
#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/log_window.h"
#include "document/open_log.h"
#include "document/settings.h"
#include "fuzz_support.h"
#include "platform/instances.h"
#include "platform/posix_file_system.h"
#include "recognizer/builtin_recognizer.h"
#include "recognizer/script_file.h"
#include "recognizer/script_recognizer.h"

namespace {

using kelm::fuzz::ReadingWindows;
using kelm::fuzz::SilentUserInterface;

std::string tempPath() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/kelm-script-fuzz-" +
           std::to_string(::getpid()) + ".log";
}

// Without a T record a random script has no entries; so the script part can also be taken
// as one entry's pattern and actions, on two lines, of a kind and attributes from the flags.
void addRawEntry(std::string_view text, std::uint8_t flags, kelm::ScriptFile& script) {
    std::size_t lineEnd = text.find('\n');
    kelm::ScriptEntry entry;
    entry.kind = (flags & 0x10) ? 150 : 4;
    entry.attributes = (flags & 0x20) ? 12 : 3;
    entry.headingKind = (flags & 0x40) ? 200 : 0;
    entry.pattern = std::string(text.substr(0, lineEnd));
    if (lineEnd != std::string_view::npos) entry.actions = std::string(text.substr(lineEnd + 1));
    script.entries.push_back(std::move(entry));
}

}  // namespace

// Byte 0: bit 0 add mode, bits 1-2 SepaMode, bit 3 a raw entry (bits 4-6 its shape); byte 1:
// how much of the rest is the script.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    kelm::Settings settings;
    settings.SepaMode = static_cast<std::int16_t>((data[0] >> 1) & 3);
    kelm::ScriptMode mode = data[0] & 1 ? kelm::ScriptMode::Add : kelm::ScriptMode::Switch;
    std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    std::size_t split = bytes.size() * data[1] / 255;

    kelm::ScriptFile script;
    if (data[0] & 0x08)
        addRawEntry(bytes.substr(0, split), data[0], script);
    else
        kelm::parseScript(bytes.substr(0, split), script);
    kelm::applyScriptSettings(script, settings);

    std::string path = tempPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        std::string_view log = bytes.substr(split);
        out.write(log.data(), static_cast<std::streamsize>(log.size()));
    }

    kelm::PosixFileSystem files;
    kelm::PosixPathRules rules;
    kelm::PosixClock clock;
    SilentUserInterface ui;
    kelm::Platform platform{ui, files, rules, clock};
    kelm::RecognizerTables tables;
    kelm::SingleInstance instances;
    ReadingWindows windows(settings);
    kelm::OpenContext context{
        platform,
        instances,
        windows,
        settings,
        [&](kelm::LogDocument& doc, kelm::LoaderState& loader) {
            return std::make_unique<kelm::ScriptRecognizer>(
                doc, loader, settings, script, mode,
                std::make_unique<kelm::BuiltinRecognizer>(doc, loader, settings, tables));
        },
        nullptr,
        mode};
    kelm::OpenResult result = kelm::openLog(context, path);
    if (result.window) result.window->destroy();
    std::remove(path.c_str());
    return 0;
}

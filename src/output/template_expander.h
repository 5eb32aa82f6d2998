#pragma once
// The template language of the environment file's header, footer, separator, post and
// title-output texts: "$" codes, script field references, control characters and column
// ranges, expanded into at most 512 bytes. Pure: it writes nothing anywhere.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "document/environment_tables.h"
#include "platform/clock.h"
#include "recognizer/script_file.h"
#include "recognizer/script_match.h"

namespace kelm {

struct OutputFields;

inline constexpr std::size_t kExpandedBytes = 512;

// The log being shown: its full path, its file name and the file name up to the first ".".
struct LogNames {
    std::string path;
    std::string fileName;
    std::string baseName;
};

LogNames logNamesOf(std::string_view path, char separator);

// The fields the script in use captured from the item; its "A" records translate them.
struct ScriptFieldSource {
    const ScriptCaptures& captures;
    const ScriptFile& file;
};

// What a post adds: the list of the selected message numbers ($k) and its sequence number,
// plain ($l) and with three digits ($L).
struct PostValues {
    std::string_view numberList;
    std::string_view number;
    std::string_view paddedNumber;
};

struct TemplateContext {
    const OutputFields& fields;
    const Clock& clock;
    const LogNames& names;
    const NameMap& hpPaths;
    const NameMap& patioPaths;
    std::string_view handleList;
    const ScriptFieldSource* script = nullptr;  // null while no script file is in use
    PostValues post = {};
};

// A span of the expanded text that was inserted from the log (an item's fields or a script's
// captures): text nobody controls, which a file name must not take as a path.
struct LogInsertion {
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct ExpandedTemplate {
    std::string text;  // at most kExpandedBytes
    std::vector<LogInsertion> fromLog;
    // Where $l or $L was inserted last; npos without one.
    std::size_t numberAt = std::string::npos;
};

ExpandedTemplate expandTemplate(std::string_view text, const TemplateContext& context);

}  // namespace kelm

#pragma once
// The action language of script files: what a matched entry makes of its captures.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "recognizer/script_file.h"
#include "recognizer/script_match.h"

namespace kelm {

// What the actions give the node the entry makes.
struct ScriptNodeValues {
    std::string title;     // CP932, at most 79 bytes
    std::string senderId;  // at most 8 bytes; empty without an `F` action
    std::int32_t msgNo = 0;
    std::int32_t commentTo = 0;
    std::int32_t count = 0;
};

// Runs an entry's action list over the captures of its match. The title starts as the line
// matched (field 0); the names start as the identity, and an `X` first renumbers them.
ScriptNodeValues runScriptActions(std::string_view actions, const ScriptFile& script,
                                  ScriptCaptures& captures);

// The `X` action at the start of actions: the k-th capture name listed becomes what capture
// name k refers to. Returns where the following actions begin (0 when actions has no `X`).
std::size_t applyRenumbering(std::string_view actions, ScriptCaptures& captures);

// The value of the first alias whose name starts text, or text itself.
std::string_view translateAlias(const ScriptFile& script, std::string_view text);

}  // namespace kelm

#pragma once
// The pattern language of script files, and the store of what a match captured. The loader
// matches log lines against it; the output fields of an item are captured through it too.

#include <cstddef>
#include <optional>
#include <string_view>

namespace kelm {

inline constexpr int kScriptCaptures = 20;
inline constexpr int kScriptVariables = 26;           // "a" to "z"
inline constexpr std::size_t kScriptFieldBytes = 81;  // 80 bytes and a NUL

// Fields 1-20 hold the captures of the last match with the widths their patterns declared;
// field 0 is the line matched. names[k] is the field that capture name k (1-20) refers to.
// The variables outlive a match: the actions of later lines read them.
struct ScriptCaptures {
    char fields[kScriptCaptures + 1][kScriptFieldBytes] = {};
    int widths[kScriptCaptures + 1] = {};
    int names[kScriptCaptures + 1] = {};
    char variables[kScriptVariables][kScriptFieldBytes] = {};
    int variableWidths[kScriptVariables] = {};
    int used = 0;  // the highest field written since the last clearFields

    // Field 0 becomes line (80 bytes of it at most); fields 1-20 are emptied.
    void startLine(std::string_view line);
    void clearFields();
    // Capture name k refers to field k again.
    void resetNames();
    void store(int field, std::string_view text, int width);
};

// The capture name written in an action: "1"-"9" for 1-9, "A"-"J" for 10-19; 0 for others.
int captureName(char c);

// Where "\l" and "\n" find the lines that follow the one being matched.
class ScriptLineSource {
public:
    virtual ~ScriptLineSource() = default;
    // The next line, valid until the following call; nothing at the end of the log.
    virtual std::optional<std::string_view> nextLine() = 0;
};

// Matches pattern from the start of line, reading further lines from more when the pattern
// asks. Captures are stored in captures (fields 1-20); on a failed match the fields written
// so far keep what was captured.
bool matchScriptPattern(std::string_view pattern, std::string_view line, ScriptLineSource& more,
                        ScriptCaptures& captures);

}  // namespace kelm

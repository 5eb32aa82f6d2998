#pragma once
// The recognizer a script file drives: in switch mode it alone sees the log's lines; in add
// mode it sees each line first and hands what it leaves to the built-in chain.

#include <cstdint>
#include <memory>
#include <string_view>

#include "document/line_recognizer.h"
#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "recognizer/script_actions.h"
#include "recognizer/script_file.h"
#include "recognizer/script_match.h"

namespace kelm {

class ScriptRecognizer : public LineRecognizer {
public:
    // builtIn takes the lines the script leaves in add mode; switch mode has none.
    ScriptRecognizer(LogDocument& doc, LoaderState& loader, const Settings& settings,
                     const ScriptFile& script, ScriptMode mode,
                     std::unique_ptr<LineRecognizer> builtIn = nullptr);

    // 1 when an entry matched and its node was appended or updated, -1 when an append
    // failed; otherwise what the built-in chain says in add mode, and 0 in switch mode.
    int recognizeLine(char* line) override;
    void resetForNextFile() override;
    void resumeAfter(const TitleNode& last) override;

    const ScriptCaptures& captures() const { return m_captures; }

private:
    int recognizeByScript(std::string_view line);
    bool matches(const ScriptEntry& entry, std::string_view line);
    int makeNode(const ScriptEntry& entry, const ScriptNodeValues& values);
    int findSection(const ScriptEntry& entry, std::int32_t& section);
    int appendEntryNode(const ScriptEntry& entry, std::int32_t section, std::string_view title);
    void fill(TitleNode& node, const ScriptEntry& entry, const ScriptNodeValues& values);

    LogDocument& m_doc;
    LoaderState& m_loader;
    const Settings& m_settings;
    const ScriptFile& m_script;
    const ScriptMode m_mode;
    std::unique_ptr<LineRecognizer> m_builtIn;
    ScriptCaptures m_captures;
    bool m_hasPrevMsgNo = false;
    std::int32_t m_prevMsgNo = 0;
};

}  // namespace kelm

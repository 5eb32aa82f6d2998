/*
 * Edits the registered script entries as texts, in memory only. A row number is a position in
 * m_entries, and the row just past the end stands for no script: rows() adds it, and it is not
 * stored. The current text is a copy, so removing or replacing an entry leaves it as it was.
 */
#include "shell/script_entries.h"

#include <utility>

#include "shell/messages.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

ScriptEntries::ScriptEntries(std::vector<std::string> entries, const ActiveScript& active)
    : m_entries(std::move(entries)),
      m_current(active.path.empty() ? registeredScriptText(ScriptMode::None, {})
                                    : registeredScriptText(active.mode, active.path)) {}

std::vector<std::string> ScriptEntries::rows() const {
    std::vector<std::string> rows = m_entries;
    rows.push_back(registeredScriptText(ScriptMode::None, {}));
    return rows;
}

void ScriptEntries::makeCurrent(std::size_t row) {
    // A row beyond the last one changes nothing.
    if (row < m_entries.size())
        m_current = m_entries[row];
    else if (isNoneRow(row))
        m_current = registeredScriptText(ScriptMode::None, {});
}

bool ScriptEntries::remove(std::size_t row, UserInterface& ui) {
    if (row >= m_entries.size()) return false;
    if (!ui.confirm(formatMessage(sjis(kMsgScriptRemove), m_entries[row]))) return false;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(row));
    return true;
}

bool ScriptEntries::replace(std::size_t row, std::string text) {
    if (row >= m_entries.size()) return false;
    m_entries[row] = std::move(text);
    return true;
}

void ScriptEntries::add(std::string text) {
    // Existing entries move down by one, so row numbers taken earlier no longer fit.
    m_entries.insert(m_entries.begin(), std::move(text));
}

}  // namespace kelm

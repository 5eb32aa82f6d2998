#pragma once
// The list the script registration dialog (スクリプトの登録) edits: the registered entry texts
// in their order, one last row "無効", and the text shown as the current script.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/user_interface.h"
#include "shell/active_script.h"

namespace kelm {

class ScriptEntries {
public:
    // The entries of the profile and the script in force.
    ScriptEntries(std::vector<std::string> entries, const ActiveScript& active);

    // The list's rows: the entries, then "無効".
    std::vector<std::string> rows() const;
    const std::vector<std::string>& entries() const { return m_entries; }
    const std::string& current() const { return m_current; }
    bool isNoneRow(std::size_t row) const { return row == m_entries.size(); }

    // 現在有効なｽｸﾘﾌﾟﾄとして設定, or a double click: the row becomes the current text.
    void makeCurrent(std::size_t row);
    // 登録の削除, after the question; never the "無効" row. True when removed.
    bool remove(std::size_t row, UserInterface& ui);
    // 変更: the entry is replaced in place; not the "無効" row.
    bool replace(std::size_t row, std::string text);
    // 追加: the new entry goes to the top.
    void add(std::string text);

private:
    std::vector<std::string> m_entries;
    std::string m_current;
};

}  // namespace kelm

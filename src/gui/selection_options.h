#pragma once
// The options of the log selection dialogs: the sort order and 本日のみ (the program's own
// styles only), and 一括処理 with 書き換え禁止 for opening or 処理ﾓｰﾄﾞ for batch organizing.

#include <QWidget>

#include "shell/file_selection.h"

class QButtonGroup;
class QCheckBox;

namespace kelm {

class SelectionOptions final : public QWidget {
    Q_OBJECT
public:
    // withSort: the sort order and 本日のみ, which the system's dialog has no use for.
    SelectionOptions(SelectionPurpose purpose, const SelectionChoices& choices, bool withSort,
                     QWidget* parent);

    // Puts what is ticked into choices.
    void take(SelectionChoices& choices) const;

signals:
    // The sort order or 本日のみ changed: the files are to be listed again.
    void listingChanged();

private:
    QButtonGroup* m_sort = nullptr;
    QCheckBox* m_today = nullptr;
    QButtonGroup* m_kind;  // 一括処理 or 処理ﾓｰﾄﾞ
    QCheckBox* m_readOnly = nullptr;
};

}  // namespace kelm

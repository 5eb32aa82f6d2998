/*
 * Declares two dialogs that take a FindRequest and give back a FindAnswer, and the FindDialogs
 * implementation that runs them.
 */
#pragma once
// The search dialogs "FindDlg" (検索ジャンプ) and "FindXDlg" (検索絞り込み). They only collect
// the person's answer; the views take it over (views/find_dialogs.h).

#include <QDialog>

#include "gui/help_request.h"
#include "views/find_dialogs.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace kelm {

class FindJumpDialog : public QDialog {
    Q_OBJECT
public:
    FindJumpDialog(const FindRequest& request, HelpRequest help, QWidget* parent = nullptr);
    FindAnswer answer() const;

private:
    void finish(FindButton button);

    QComboBox* m_text;
    QCheckBox* m_width;
    QCheckBox* m_case;
    QCheckBox* m_titlesOnly;
    // Set by finish() just before the dialog is accepted; a cancelled dialog answers Cancel
    // without looking at it.
    FindButton m_button = FindButton::Cancel;
    // The options as requested: the answer after a cancel, and the base that the check boxes'
    // states are written over after a search.
    SearchOptions m_options;
};

class FindNarrowDialog : public QDialog {
    Q_OBJECT
public:
    FindNarrowDialog(const FindRequest& request, HelpRequest help, QWidget* parent = nullptr);
    FindAnswer answer() const;

private:
    QComboBox* m_text;
    QCheckBox* m_width;
    QCheckBox* m_case;
    QRadioButton* m_and;
    QRadioButton* m_or;
    QRadioButton* m_content;
    SearchOptions m_options;
};

class QtFindDialogs final : public FindDialogs {
public:
    QtFindDialogs(QWidget* parent, HelpRequest help);

    FindAnswer runFindDialog(const FindRequest& request) override;
    FindAnswer runFindNarrowDialog(const FindRequest& request) override;

private:
    // Parent for each dialog that is run; not owned, and it must outlive this object.
    QWidget* m_parent;
    HelpRequest m_help;
};

}  // namespace kelm

#pragma once
// The destination dialogs of 複写, 切り出し and タイトル出力, in the style FileDlgMode asks
// for: 0 "CopySet" / "TitleoutSet" (name field, file list, path, directory list), 1 the
// system's save dialog with the option boxes added, 2 "CopyXdlg" / "TitleoutXdlg" (one list
// in the fixed font). Title output shows only the append box.

#include <QDialog>

#include "gui/help_request.h"
#include "output/output_dialogs.h"
#include "platform/file_system.h"
#include "platform/path_rules.h"

class QCheckBox;
class QHBoxLayout;

namespace kelm {

class FileListPanel;

// The three option boxes, and the ﾍﾙﾌﾟ button, as every style shows them.
struct DestinationOptions {
    QCheckBox* headerAndFooter = nullptr;  // null for title output
    QCheckBox* runCommand = nullptr;       // null for title output
    QCheckBox* append = nullptr;
};

// Styles 0 and 2.
class DestinationDialog : public QDialog {
    Q_OBJECT
public:
    DestinationDialog(const DestinationRequest& request, FileSystem& files, const PathRules& paths,
                      HelpRequest help, QWidget* parent = nullptr);
    // What OK found; ok is false after ｷｬﾝｾﾙ.
    DestinationAnswer answer() const { return m_answer; }
    FileListPanel& panel() const { return *m_panel; }

private:
    void tryAccept();

    DestinationRequest m_request;
    FileListPanel* m_panel;
    DestinationOptions m_options;
    DestinationAnswer m_answer;
};

// Style 1: the save dialog.
DestinationAnswer chooseWithSaveDialog(const DestinationRequest& request, const PathRules& paths,
                                       HelpRequest help, QWidget* parent);

class QtOutputDialogs final : public OutputDialogs {
public:
    QtOutputDialogs(QWidget* parent, FileSystem& files, const PathRules& paths, HelpRequest help);
    DestinationAnswer chooseDestination(const DestinationRequest& request) override;

private:
    QWidget* m_parent;
    FileSystem& m_files;
    const PathRules& m_paths;
    HelpRequest m_help;
};

}  // namespace kelm

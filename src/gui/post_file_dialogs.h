#pragma once
// The destination dialogs of 発言: "HatugenSet" (the name, file and directory lists),
// "Hatugen2Dlg" (the save dialog with the post options below it) and "HatugenXdlg" (one list
// in the fixed font), by FileDlgMode. Each proposes the name for the post type shown and again
// whenever another type is chosen; the options are handed back only with OK.

#include <QDialog>

#include "gui/help_request.h"
#include "output/post_dialogs.h"
#include "platform/file_system.h"
#include "platform/path_rules.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace kelm {

class FileListPanel;

// 発言ﾀｲﾌﾟ, 追加書き込み, the four start modes, 内容出力する and 引用符出力する.
class PostOptionsBox final : public QWidget {
public:
    PostOptionsBox(const PostRequest& request, QWidget* parent);

    PostOptions options() const;
    // The boxes as a proposal for another type leaves them.
    void apply(const PostProposal& proposal);
    QComboBox* typeBox() const { return m_type; }

private:
    QComboBox* m_type;
    QCheckBox* m_append;
    QRadioButton* m_startModes[4];
    QCheckBox* m_copyContent;
    QCheckBox* m_quote;
};

// "HatugenSet" with lists, "HatugenXdlg" with one list.
class PostFileDialog final : public QDialog {
public:
    PostFileDialog(const PostRequest& request, bool oneList, FileSystem& files,
                   const PathRules& paths, const HelpRequest& help, QWidget* parent);

    // Meaningful after OK.
    PostAnswer answer() const;

private:
    void typeChosen(int type);
    void tryAccept();

    const PostRequest& m_request;
    FileListPanel* m_panel;
    PostOptionsBox* m_options;
};

class QtPostDialogs final : public PostDialogs {
public:
    QtPostDialogs(QWidget* parent, FileSystem& files, const PathRules& paths, HelpRequest help)
        : m_parent(parent), m_files(files), m_paths(paths), m_help(std::move(help)) {}

    PostAnswer choosePostFile(const PostRequest& request) override;

private:
    PostAnswer saveDialog(const PostRequest& request);

    QWidget* m_parent;
    FileSystem& m_files;
    const PathRules& m_paths;
    HelpRequest m_help;
};

}  // namespace kelm

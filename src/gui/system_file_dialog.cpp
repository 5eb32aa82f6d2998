#include "gui/system_file_dialog.h"

#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "gui/byte_limit_validator.h"
#include "gui/file_list_panel.h"
#include "gui/qt_text.h"
#include "platform/path_rules.h"
#include "text/native_names.h"

namespace kelm {

namespace {

QString nativeText(const std::string& cp932) {
    return QFile::decodeName(QByteArray::fromStdString(nativeFromCp932(cp932)));
}

// "*.*" takes only names with a dot here; every file is what the person asked for.
void listEveryFileForStarDotStar(QFileDialog& dialog) {
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        if (!f.endsWith(QStringLiteral("(*.*)"))) return;
        if (auto* model = dialog.findChild<QFileSystemModel*>())
            model->setNameFilters({QStringLiteral("*")});
    });
}

}  // namespace

SystemFileDialogSetup saveSetup(const PathRules& paths, std::string_view path,
                                std::string_view suffix) {
    SystemFileDialogSetup setup;
    const QString shown = toQString(suffix);
    setup.filters = {QStringLiteral("ﾕｰｻﾞ指定ﾌｧｲﾙ (*.%1)").arg(shown),
                     QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.TXT)"), QStringLiteral("すべてのﾌｧｲﾙ (*.*)")};
    setup.defaultSuffix = shown;
    setup.directory = std::string(paths.directory(path));
    setup.fileName = std::string(paths.fileName(path));
    setup.save = true;
    return setup;
}

SystemFileDialog::SystemFileDialog(const SystemFileDialogSetup& setup, QWidget* parent)
    : QFileDialog(parent) {
    // Qt's own dialog: the program's controls can only be added to that one.
    setOption(QFileDialog::DontUseNativeDialog);
    setObjectName(QString::fromLatin1(setup.name));
    setWindowTitle(setup.title);
    setNameFilters(setup.filters);
    listEveryFileForStarDotStar(*this);
    setFileMode(setup.multiple ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
    setAcceptMode(setup.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (setup.save) setOption(QFileDialog::DontConfirmOverwrite);
    if (!setup.defaultSuffix.isEmpty()) setDefaultSuffix(setup.defaultSuffix);
    // Without a directory of its own the dialog would start where it was used last.
    setDirectory(QDir::currentPath());
    showFile(setup.directory, setup.fileName);
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        if (!setup.history.isEmpty()) name->setCompleter(new QCompleter(setup.history, name));
        if (setup.save) name->setValidator(new ByteLimitValidator(FileListPanel::kNameBytes, name));
    }
    if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
        QPushButton* help =
            buttons->addButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), QDialogButtonBox::HelpRole);
        help->setObjectName(QStringLiteral("help"));
        connect(help, &QPushButton::clicked, this,
                [request = setup.help, keyword = setup.helpKeyword] {
                    if (request) request(keyword);
                });
    }
}

// The directory without its final separator unless that is all of it. A slash is never the
// second byte of a double-byte character, so the last byte alone tells.
void SystemFileDialog::showFile(const std::string& directory, const std::string& fileName) {
    std::string shown = directory;
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    if (!shown.empty()) setDirectory(nativeText(shown));
    if (!fileName.empty()) selectFile(nativeText(fileName));
}

void SystemFileDialog::addControls(QWidget* controls) {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (grid == nullptr) return;
    grid->addWidget(controls, grid->rowCount(), 0, 1, grid->columnCount());
}

std::vector<std::string> SystemFileDialog::chosenPaths() const {
    std::vector<std::string> paths;
    for (const QString& file : selectedFiles())
        paths.push_back(cp932FromNative(QFile::encodeName(file).toStdString()));
    return paths;
}

}  // namespace kelm

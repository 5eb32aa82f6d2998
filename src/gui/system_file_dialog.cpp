#include "gui/system_file_dialog.h"

#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "gui/qt_text.h"
#include "text/native_names.h"

namespace kelm {

namespace {

QString nativeText(const std::string& cp932) {
    return QFile::decodeName(QByteArray::fromStdString(nativeFromCp932(cp932)));
}

}  // namespace

SystemFileDialog::SystemFileDialog(const SystemFileDialogSetup& setup, QWidget* parent)
    : QFileDialog(parent) {
    // Qt's own dialog: the program's controls can only be added to that one.
    setOption(QFileDialog::DontUseNativeDialog);
    setObjectName(QString::fromLatin1(setup.name));
    setWindowTitle(setup.title);
    setNameFilters(setup.filters);
    setFileMode(setup.multiple ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    if (!setup.defaultSuffix.isEmpty()) setDefaultSuffix(setup.defaultSuffix);
    // Without a directory of its own the dialog would start where it was used last.
    setDirectory(setup.directory.empty() ? QDir::currentPath() : nativeText(setup.directory));
    if (!setup.fileName.empty()) selectFile(nativeText(setup.fileName));
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name != nullptr && !setup.history.isEmpty())
        name->setCompleter(new QCompleter(setup.history, name));
    if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
        QPushButton* help =
            buttons->addButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), QDialogButtonBox::HelpRole);
        help->setObjectName(QStringLiteral("help"));
        connect(help, &QPushButton::clicked, this,
                [request = setup.help, keyword = setup.helpKeyword] { request(keyword); });
    }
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

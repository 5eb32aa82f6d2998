/*
 * Asks for one file name and leaves the verdict to the caller. The setup supplies title, wildcard,
 * proposal and a check function; accept() filters out directories and unusable names, then closes
 * the dialog when check() returns true.
 */
#include "gui/named_file_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "gui/dialog_parts.h"

namespace kelm {

namespace {}  // namespace

NamedFileDialog::NamedFileDialog(NamedFileSetup setup, Platform& platform, FileListPanel::Form form,
                                 QWidget* parent)
    : QDialog(parent),
      m_setup(std::move(setup)),
      m_panel(new FileListPanel(platform.files, platform.paths, form,
                                FileListPanel::Selection::Single, this)),
      m_controls(new QVBoxLayout) {
    setObjectName(QString::fromLatin1(m_setup.name));
    setWindowTitle(m_setup.title);
    // The wildcard must be set before open() below lists the directory.
    m_panel->listing().setWildcard(m_setup.wildcard);

    // The help handler uses m_setup, since the setup parameter has been moved from by now.
    QVBoxLayout* buttons = sideButtons(
        this, [this] { m_setup.help(m_setup.helpKeyword); }, m_controls);
    auto* row = new QHBoxLayout(this);
    row->addWidget(m_panel, 1);
    row->addLayout(buttons);

    connect(m_panel, &FileListPanel::fileActivated, this, &NamedFileDialog::accept);
    // The proposal's directory is listed with the proposal in the field; or, for none, the
    // start directory with an empty field.
    m_panel->open(m_setup.proposal);
    m_panel->setNameText(platform.paths.fileName(m_setup.proposal));
}

std::string NamedFileDialog::namedPath() const {
    const std::string name = m_panel->nameText();
    return name.empty() ? name : m_panel->pathOf(name);
}

void NamedFileDialog::refill() {
    m_panel->relist();
}

void NamedFileDialog::accept() {
    if (m_panel->enterSelectedDirectory()) return;
    const std::string name = m_panel->nameText();
    // An empty field passes this test and reaches check() as an empty path, so the caller decides
    // whether no name is acceptable.
    if (!name.empty() && !m_panel->nameNamesFile()) return;
    if (m_setup.check(namedPath())) QDialog::accept();
}

}  // namespace kelm

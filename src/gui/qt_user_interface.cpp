/*
 * Shows message boxes and one progress dialog for an operation that runs on the interface thread.
 * openProgress() disables the frame and sets the wait cursor; each advanceProgress() then updates
 * the dialog, processes events so that a cancel can arrive, and returns the cancel flag. A total
 * of 0 closes the dialog. The flag is kept in m_progress, not in the dialog, so it can still be
 * read after that.
 */
#include "gui/qt_user_interface.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "gui/progress_dialog.h"
#include "gui/qt_text.h"

namespace kelm {

namespace {

const QString kCaption = QStringLiteral("KELM for Windows");

}  // namespace

QtUserInterface::QtUserInterface(QWidget* frame) : m_frame(frame) {}

QtUserInterface::~QtUserInterface() {
    if (m_dialog) closeProgress();
}

QWidget* QtUserInterface::owner() const {
    if (QWidget* active = QApplication::activeWindow(); active != nullptr) return active;
    return m_frame;
}

bool QtUserInterface::confirm(std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, kCaption, toQString(text), QMessageBox::NoButton, owner());
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    // Only the first button confirms; any other way out of the box counts as no.
    return box.clickedButton() == yes;
}

void QtUserInterface::error(std::string_view text) {
    QMessageBox box(QMessageBox::Critical, kCaption, toQString(text), QMessageBox::Ok, owner());
    m_errorBoxOpen = true;
    box.exec();
    m_errorBoxOpen = false;
}

void QtUserInterface::openProgress(std::string_view caption) {
    if (m_dialog) closeProgress();
    m_progress.open(caption);
    // Without a parent, so that disabling the frame leaves the dialog usable.
    m_dialog = std::make_unique<ProgressDialog>();
    m_dialog->setWindowTitle(toQString(m_progress.caption()));
    QObject::connect(m_dialog.get(), &ProgressDialog::cancelRequested,
                     [this] { m_progress.cancel(); });
    if (m_frame) {
        m_frame->setEnabled(false);
        m_dialog->adjustSize();
        m_dialog->move(m_frame->geometry().center() - m_dialog->rect().center());
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_dialog->show();
}

int QtUserInterface::advanceProgress(std::int32_t done, std::int32_t total) {
    if (!m_dialog) return m_progress.cancelFlag();
    const int percent = m_progress.advance(done, total);
    m_dialog->setPercent(percent);
    if (total == 0) {
        // The last state is painted before the dialog goes away.
        m_dialog->repaint();
        closeProgress();
        return m_progress.cancelFlag();
    }
    QApplication::processEvents();
    return m_progress.cancelFlag();
}

void QtUserInterface::closeProgress() {
    // The frame is enabled before the dialog is destroyed, so that the program has a usable window
    // to take the activation.
    if (m_frame) m_frame->setEnabled(true);
    m_dialog.reset();
    // Override cursors form a stack, so each openProgress() needs exactly one close; the callers
    // test m_dialog first for this reason.
    QApplication::restoreOverrideCursor();
}

}  // namespace kelm

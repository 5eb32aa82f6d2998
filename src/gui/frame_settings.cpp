// The frame's settings dialogs: each runs on a copy of the settings, and OK takes the copy
// over, writes the dialog's keys and brings the windows in step with them.

#include <QFileDialog>
#include <QFileInfo>

#include "gui/color_dialog.h"
#include "gui/font_chooser.h"
#include "gui/frame_bars.h"
#include "gui/frame_window.h"
#include "gui/icon_set_dialog.h"
#include "gui/key_set_dialog.h"
#include "gui/qt_text.h"
#include "gui/settings_form_dialog.h"
#include "gui/status_line_widget.h"
#include "shell/binding_editor.h"
#include "shell/color_settings.h"
#include "shell/font_settings.h"
#include "shell/icon_slots.h"
#include "shell/settings_forms.h"

namespace kelm {

namespace {

// The file dialog starts in the directory of the editor named in the working copy. The choice goes
// back through the form, so it reaches the program's settings when the form itself is confirmed.
void browseEditor(SettingsFormDialog& dialog) {
    const QString editor = toQString(dialog.copy().Editor);
    const QString start = QFileInfo(editor).path();
    const QString chosen =
        QFileDialog::getOpenFileName(&dialog, QStringLiteral("エディタプログラムの参照"), start,
                                     QStringLiteral("実行ﾌｧｲﾙ (*.EXE);;すべてのﾌｧｲﾙ (*.*)"));
    // A cancelled file dialog gives an empty string, and the field keeps its text.
    if (!chosen.isEmpty()) dialog.setText("Editor", chosen);
}

// Reads and writes the form's working copy, so a font chosen here is dropped again if the form is
// then cancelled. Choosing twice in one form starts the second time from the first choice.
void chooseFont(SettingsFormDialog& dialog, const FontTarget& target, const HelpRequest& help) {
    FontChooserDialog chooser(fromUtf8Text(target.chooserTitle), fontChoice(dialog.copy(), target),
                              help, &dialog);
    if (chooser.exec() != QDialog::Accepted) return;
    const FontChoice chosen = chooser.choice();
    // A chooser without a face leaves the working font as it was.
    if (!chosen.name.empty()) setFontChoice(dialog.copy(), target, chosen);
}

}  // namespace

void FrameWindow::environmentSettings() {
    SettingsFormDialog box(
        environmentForm(), m_program.settings, helpRequest(),
        [](int control, SettingsFormDialog& dialog) {
            if (control == kBrowseEditorControl) browseEditor(dialog);
        },
        this);
    if (box.exec() != QDialog::Accepted) return;
    confirmEnvironmentSettings(box.copy(), m_program.settings, m_program.profile);
}

void FrameWindow::operationSettings() {
    // No button handler is given, as this form opens no further dialog.
    SettingsFormDialog box(operationForm(), m_program.settings, helpRequest(), nullptr, this);
    if (box.exec() != QDialog::Accepted) return;
    confirmOperationSettings(box.copy(), m_program.settings, m_program.profile);
    // Each view carries a jump mode of its own; the new setting is copied to the active log, and
    // the other open logs are not touched here.
    if (LogWindowWidget* active = activeLogWindow())
        active->document().view.jumpMode = m_program.settings.JumpMode;
    // Cleared before the repaint is asked for, as the status line reads m_shift when it paints.
    m_shift.reset();
    m_bars->refreshLabels();
    m_statusLine->update();
}

// The icon dialog stores and writes its slots on its own OK; the bar shows them once the display
// settings are confirmed and it is made again.
void FrameWindow::displaySettings() {
    SettingsFormDialog box(
        displayForm(), m_program.settings, helpRequest(),
        [this](int control, SettingsFormDialog& dialog) {
            // The slots are proposed from the program's settings, not from the form's copy, and
            // are confirmed even if the form is cancelled afterwards.
            if (control != kIconSetControl) return;
            IconSetDialog icons(m_program.settings.Icon, helpRequest(), &dialog);
            if (icons.exec() == QDialog::Accepted)
                confirmIconSlots(icons.iconSlots(), m_program.settings, m_program.profile);
        },
        this);
    if (box.exec() != QDialog::Accepted) return;
    confirmDisplaySettings(box.copy(), m_program.settings, m_program.profile);
    m_bars->rebuild();
    // A Status of 0 hides the line; any other value shows it.
    m_statusLine->setVisible(m_program.settings.Status != 0);
}

void FrameWindow::colorSettings() {
    ColorSettingsDialog box(m_program.settings, helpRequest(), this);
    if (box.exec() != QDialog::Accepted) return;
    confirmColorSettings(box.copy(), m_program.settings, m_program.profile);
    for (LogWindowWidget* window : m_windows) window->repaintAll();
    m_statusLine->update();
}

void FrameWindow::fontSettings() {
    SettingsFormDialog box(
        fontForm(), m_program.settings, helpRequest(),
        [this](int control, SettingsFormDialog& dialog) {
            // Controls that belong to no font give null and are passed over.
            if (const FontTarget* target = fontTarget(control))
                chooseFont(dialog, *target, helpRequest());
        },
        this);
    if (box.exec() != QDialog::Accepted) return;
    confirmFontSettings(box.copy(), m_program.settings, m_program.profile);
    // The order matters: the view fonts are derived from m_fonts. Both are renewed besides the
    // open windows because createWindow() hands m_fonts and m_viewContext to later ones, which
    // would otherwise start with the old fonts.
    m_fonts = paneFonts(m_program.settings);
    m_viewContext.fonts = viewFonts(m_fonts, m_program.settings);
    for (LogWindowWidget* window : m_windows) window->applyFonts(m_fonts);
    m_statusLine->applyFont();
}

void FrameWindow::keySettings() {
    KeySetDialog box(m_program.settings, m_keySetScreen, helpRequest(), this);
    const int result = box.exec();
    // Kept on Cancel as well, so the dialog opens next time on the screen last looked at.
    m_keySetScreen = box.editor().screen();
    if (result != QDialog::Accepted) return;
    confirmBindings(box.editor().copy(), m_program.settings, m_program.bindings, m_program.profile);
    // The menu texts carry the key names, so they have to be made again with the new bindings.
    refreshMenus(true);
}

}  // namespace kelm

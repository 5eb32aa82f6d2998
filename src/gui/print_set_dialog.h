#pragma once
// "PrintSet" (印刷の設定): margins, line spacing, the header line, the printer font and the
// system's printer setup; OK only for a layout that prints.

#include <QDialog>
#include <string>
#include <vector>

#include "document/settings.h"
#include "gui/help_request.h"
#include "output/print_settings.h"
#include "platform/user_interface.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace kelm {

class QtPrinter;

class PrintSetDialog : public QDialog {
    Q_OBJECT
public:
    PrintSetDialog(const Settings& settings, QtPrinter& printer, UserInterface& ui,
                   HelpRequest help, QWidget* parent);

    // Stores what OK accepted.
    void store(Settings& settings) const;

private:
    void accept() override;
    PrintSetChoice choice() const;
    QWidget* marginsGroup();
    QWidget* spacingGroup();
    QWidget* headerBoxes();
    QWidget* fontControls();
    QWidget* pdfControls();
    QWidget* buttons(HelpRequest help);

    const Settings& m_settings;
    QtPrinter& m_printer;
    UserInterface& m_ui;
    std::vector<std::string> m_families;
    QSpinBox* m_margins[4] = {};
    QRadioButton* m_spacing[3] = {};
    QCheckBox* m_header[3] = {};
    QCheckBox* m_bold = nullptr;
    QListWidget* m_fonts = nullptr;
    QComboBox* m_size = nullptr;
    QCheckBox* m_pdf = nullptr;
    QLineEdit* m_pdfDir = nullptr;
};

}  // namespace kelm

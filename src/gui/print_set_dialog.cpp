/*
 * Lets the user edit the print settings and closes with OK only when the resulting layout passes
 * checkPrintSet. The constructor builds the groups of controls from the settings, choice() reads
 * most of them back, and store() writes them into a Settings object. accept() runs store() on a
 * trial copy to measure the layout, so the caller's settings stay unchanged until it calls store()
 * itself. The settings, printer and user interface are held by reference and must outlive the
 * dialog.
 */
#include "gui/print_set_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/dialog_parts.h"
#include "gui/qt_printer.h"
#include "gui/qt_text.h"
#include "shell/help_index.h"
#include "text/encoding.h"

namespace kelm {

namespace {

// The length is passed along, so the view need not end in a null character.
QString u8(std::u8string_view text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text.data()),
                             static_cast<qsizetype>(text.size()));
}

// Top, bottom, left, right is the order of the names, the labels, the values in marginsGroup and
// the layout fields filled in choice(). A change to one has to be made in all of them.
constexpr const char* kMarginNames[] = {"top", "bottom", "left", "right"};
constexpr std::u8string_view kMarginLabels[] = {u8"上", u8"下", u8"左", u8"右"};
constexpr std::u8string_view kSpacingLabels[] = {u8"空けない", u8"半行", u8"１行"};
constexpr const char* kHeaderNames[] = {"pageNumber", "date", "fileName"};
constexpr std::u8string_view kHeaderLabels[] = {u8"ﾍﾟｰｼﾞ番号印刷", u8"日付印刷", u8"ﾌｧｲﾙ名印刷"};

}  // namespace

// The font families are fetched once and kept, so that a row in the list, the index in the choice
// and the lookup in storePrintSet all refer to the same vector.
PrintSetDialog::PrintSetDialog(const Settings& settings, QtPrinter& printer, UserInterface& ui,
                               HelpRequest help, QWidget* parent)
    : QDialog(parent),
      m_settings(settings),
      m_printer(printer),
      m_ui(ui),
      m_families(printer.fontFamilies()) {
    setObjectName("PrintSet");
    setWindowTitle(u8(u8"印刷の設定"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(marginsGroup());
    top->addWidget(spacingGroup());
    layout->addLayout(top);
    layout->addWidget(headerBoxes());
    layout->addWidget(fontControls());
    layout->addWidget(pdfControls());
    layout->addWidget(buttons(std::move(help)));
}

QWidget* PrintSetDialog::marginsGroup() {
    auto* group = new QGroupBox(u8(u8"マージン(ﾐﾘﾒｰﾄﾙ単位)"), this);
    auto* form = new QFormLayout(group);
    const int values[] = {m_settings.Prttop, m_settings.Prtbtm, m_settings.Prtleft,
                          m_settings.Prtright};
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = new QSpinBox(group);
        m_margins[i]->setObjectName(kMarginNames[i]);
        // The range has to come before the value: a new spin box stops at 99, so a stored margin
        // of 150 would be cut to 99.
        m_margins[i]->setRange(0, 999);
        m_margins[i]->setValue(values[i]);
        form->addRow(u8(kMarginLabels[i]), m_margins[i]);
    }
    return group;
}

QWidget* PrintSetDialog::spacingGroup() {
    auto* group = new QGroupBox(u8(u8"行間"), this);
    auto* column = new QVBoxLayout(group);
    for (int i = 0; i < 3; ++i) {
        m_spacing[i] = new QRadioButton(u8(kSpacingLabels[i]), group);
        m_spacing[i]->setObjectName(QStringLiteral("spacing%1").arg(i));
        column->addWidget(m_spacing[i]);
    }
    // The clamp makes sure one button is checked whatever was stored: 7 selects the last, -1 the
    // first.
    m_spacing[std::clamp<int>(m_settings.Prtgyo, 0, 2)]->setChecked(true);
    return group;
}

QWidget* PrintSetDialog::headerBoxes() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    for (int i = 0; i < 3; ++i) {
        m_header[i] = new QCheckBox(u8(kHeaderLabels[i]), row);
        m_header[i]->setObjectName(kHeaderNames[i]);
        // Each box is one bit of Prtpage, in the order of kHeaderNames. A value of 5, which is 1 +
        // 4, checks the page number and the file name but not the date.
        m_header[i]->setChecked((m_settings.Prtpage & (1 << i)) != 0);
        layout->addWidget(m_header[i]);
    }
    m_bold = new QCheckBox(u8(u8"太字"), row);
    m_bold->setObjectName("bold");
    m_bold->setChecked(m_settings.Prtbold == 1);
    layout->addWidget(m_bold);
    return row;
}

QWidget* PrintSetDialog::fontControls() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    m_fonts = new QListWidget(row);
    m_fonts->setObjectName("fonts");
    m_fonts->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const std::string& family : m_families) m_fonts->addItem(toQString(family));
    // Without families no row is made current, and choice() then reports -1 as the font index.
    if (!m_families.empty())
        m_fonts->setCurrentRow(static_cast<int>(printFontIndex(m_families, m_settings.PrtFont)));
    layout->addWidget(m_fonts);
    m_size = new QComboBox(row);
    m_size->setObjectName("size");
    m_size->setEditable(true);
    for (int size : kPrintFontSizes) m_size->addItem(QString::number(size));
    // The stored size is shown even if it is not in the list. The field takes free text, so
    // choice() checks what it finds there.
    m_size->setEditText(QString::number(m_settings.PrtSize));
    layout->addWidget(m_size);
    auto* setup = new QPushButton(u8(u8"ﾌﾟﾘﾝﾀ設定..."), row);
    setup->setObjectName("printerSetup");
    // The page setup works directly on the printer's device, so its result does not pass through
    // choice() or store().
    connect(setup, &QPushButton::clicked, this, [this] {
        QPageSetupDialog dialog(&m_printer.device(), this);
        dialog.exec();
    });
    layout->addWidget(setup);
    return row;
}

QWidget* PrintSetDialog::pdfControls() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    m_pdf = new QCheckBox(u8(u8"常にPDFに出力"), row);
    m_pdf->setObjectName("alwaysPdf");
    m_pdf->setChecked(m_settings.PrtPdf == 1);
    layout->addWidget(m_pdf);
    m_pdfDir = new QLineEdit(toQString(m_settings.PrtPdfDir), row);
    m_pdfDir->setObjectName("pdfDirectory");
    m_pdfDir->setPlaceholderText(u8(u8"PDFの保存先"));
    layout->addWidget(m_pdfDir);
    return row;
}

QWidget* PrintSetDialog::buttons(HelpRequest help) {
    auto* box = new QDialogButtonBox(this);
    box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    box->addButton(u8(u8"ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    QPushButton* helpButton = box->addButton(u8(u8"ﾍﾙﾌﾟ(&H)"), QDialogButtonBox::HelpRole);
    // This leads to the accept() below, so OK closes the dialog only after the layout check.
    connect(box, &QDialogButtonBox::accepted, this, &PrintSetDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &PrintSetDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, helpAt(std::move(help), kHelpPrintSet));
    return box;
}

// Reads the controls as they stand, without checking whether the layout prints. The header bits
// are put together the way headerBoxes takes them apart: boxes 0 and 2 give 1 | 4 = 5.
PrintSetChoice PrintSetDialog::choice() const {
    PrintSetChoice c;
    c.layout = {m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(),
                m_margins[3]->value()};
    for (int i = 0; i < 3; ++i) {
        if (m_spacing[i]->isChecked()) c.layout.spacing = i;
        if (m_header[i]->isChecked()) c.layout.header |= 1 << i;
    }
    c.fontIndex = m_fonts->currentItem() != nullptr ? m_fonts->currentRow() : -1;
    // Text that is not a number becomes 0. Only a size found in kPrintFontSizes is taken over;
    // otherwise c.size keeps the default of PrintSetChoice.
    const int size = m_size->currentText().trimmed().toInt();
    if (std::find(std::begin(kPrintFontSizes), std::end(kPrintFontSizes), size) !=
        std::end(kPrintFontSizes))
        c.size = size;
    c.bold = m_bold->isChecked();
    return c;
}

// The measurement needs the new values in a Settings object, so they are stored in a copy. On a
// problem the message is shown and the base accept() is not reached, which leaves the dialog open
// with the user's input.
void PrintSetDialog::accept() {
    const PrintSetChoice c = choice();
    Settings trial = m_settings;
    store(trial);
    const auto [device, font] = m_printer.measure(trial, m_families);
    const PrintSetProblem problem = checkPrintSet(c, device, font);
    if (problem != PrintSetProblem::None) {
        m_ui.error(sjis(printSetProblemText(problem)));
        return;
    }
    QDialog::accept();
}

// Works from the controls, so the dialog object must still exist when the caller stores after OK.
// The two PDF settings are not part of PrintSetChoice and are written here directly, which also
// puts them into the trial copy in accept().
void PrintSetDialog::store(Settings& settings) const {
    storePrintSet(choice(), m_families, settings);
    settings.PrtPdf = m_pdf->isChecked() ? 1 : 0;
    settings.PrtPdfDir = fromQString(m_pdfDir->text());
}

}  // namespace kelm

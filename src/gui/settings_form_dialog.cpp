/*
 * Builds a dialog from a table of fields and edits m_copy, its own copy of the settings. Each
 * field gets one widget, remembered with its field in m_controls. User input goes into m_copy
 * through the widget's signal, and showField() carries values the other way. Check boxes and
 * choices also recompute which controls are enabled, since that depends on the values in m_copy.
 * Handlers and m_controls refer to the fields of the form without copying them, so the form must
 * outlive the dialog.
 */
#include "gui/settings_form_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/dialog_parts.h"
#include "gui/qt_text.h"
#include "text/encoding.h"

namespace kelm {

namespace {

QString widgetName(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// A field without a label of its own continues the row of the one before it.
bool joinsRow(const FormField& field) {
    return field.label.empty() || field.kind == FieldKind::Button;
}

bool inFieldColumn(FieldKind kind) {
    return kind == FieldKind::Text || kind == FieldKind::Digits;
}

// The switches run down in columns of about this many rows.
constexpr int kSwitchRows = 14;

// Check boxes, choices and buttons, column by column; check boxes of one group go into one box.
class SwitchColumns {
public:
    explicit SwitchColumns(QWidget* parent) : m_parent(parent), m_row(new QHBoxLayout) {}

    void add(const FormField& field, QWidget* widget) {
        // A field without a group closes the open box, so a later field of the earlier group
        // starts a new box. A choice counts one row for its title and one per option: four options
        // take 5.
        if (field.group.empty()) {
            m_group = nullptr;
            place(widget, field.kind == FieldKind::Choice ? field.options.size() + 1 : 1);
            return;
        }
        if (m_group == nullptr || m_groupName != field.group) {
            auto* box = new QGroupBox(fromUtf8Text(field.group), m_parent);
            m_group = new QVBoxLayout(box);
            m_groupName = field.group;
            // The box itself counts as one row, and its check boxes are then added without testing
            // the limit, so a group is never split. A box opened after 12 rows with six check
            // boxes brings the column to 19, and the next widget placed starts a new column.
            place(box, 1);
        }
        m_group->addWidget(widget);
        ++m_rows;
    }
    // Call this once, after the last add(). The row has no parent until the caller puts it into a
    // layout.
    QHBoxLayout* finish() {
        if (m_column != nullptr) m_column->addStretch();
        return m_row;
    }

private:
    void place(QWidget* widget, std::size_t rows) {
        // With 10 rows used, a widget of 5 would make 15 and so opens a new column. One that is
        // taller than the limit by itself still gets placed, as the test only chooses the column.
        if (m_column == nullptr || m_rows + static_cast<int>(rows) > kSwitchRows) {
            if (m_column != nullptr) m_column->addStretch();
            m_column = new QVBoxLayout;
            m_row->addLayout(m_column);
            m_rows = 0;
        }
        m_column->addWidget(widget);
        m_rows += static_cast<int>(rows);
    }

    QWidget* m_parent;
    QHBoxLayout* m_row;
    QVBoxLayout* m_column = nullptr;
    QVBoxLayout* m_group = nullptr;
    std::u8string_view m_groupName;
    int m_rows = 0;
};

}  // namespace

SettingsFormDialog::SettingsFormDialog(const SettingsForm& form, const Settings& settings,
                                       HelpRequest help, ButtonAction button, QWidget* parent)
    : QDialog(parent), m_form(form), m_copy(settings), m_button(std::move(button)) {
    setObjectName(widgetName(form.name));
    setWindowTitle(fromUtf8Text(form.caption));

    auto* fieldGrid = new QGridLayout;
    SwitchColumns switches(this);
    // The first labelled field increments this before use and so lands in row 0.
    int row = -1;
    int column = 0;
    bool lastInGrid = false;
    for (const FormField& field : form.fields) {
        QWidget* widget = makeWidget(field);
        m_controls.push_back({&field, widget});
        // A field can only join when the one before it is in the grid. A labelled text, an
        // unlabelled digits field and a button share one row, in columns 1, 2 and 3; the same
        // button after a check box goes to the switches.
        const bool joins = joinsRow(field) && lastInGrid;
        lastInGrid = inFieldColumn(field.kind) || joins;
        if (joins) {
            fieldGrid->addWidget(widget, row, ++column);
        } else if (inFieldColumn(field.kind)) {
            fieldGrid->addWidget(new QLabel(fromUtf8Text(field.label), this), ++row, 0);
            column = 1;
            fieldGrid->addWidget(widget, row, column);
        } else {
            switches.add(field, widget);
        }
    }
    // The empty row below the last one takes the spare height, which keeps the fields together at
    // the top.
    fieldGrid->setRowStretch(row + 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    addButtons(buttons, dialogButtons(this, helpAt(std::move(help), form.caption)));

    auto* columns = new QHBoxLayout;
    columns->addLayout(fieldGrid, 1);
    columns->addLayout(switches.finish());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    // The widgets are created without values, so this has to come after all of them exist.
    showCopy();
}

QWidget* SettingsFormDialog::makeWidget(const FormField& field) {
    switch (field.kind) {
        case FieldKind::Text: {
            auto* edit = new QLineEdit(this);
            // textEdited() is emitted for typing but not for setText(), so the correction below
            // does not call this handler again.
            connect(edit, &QLineEdit::textEdited, this, [this, &field, edit](const QString& text) {
                setFieldText(field, m_copy, fromQString(text));
                // The limit counts bytes, which the edit cannot count itself.
                const QString held = toQString(m_copy.*field.text);
                // The text is replaced only when m_copy holds something else, because setText()
                // moves the cursor to the end and would disturb typing in the middle.
                if (held != text) edit->setText(held);
            });
            edit->setObjectName(widgetName(field.name));
            return edit;
        }
        case FieldKind::Digits: {
            auto* edit = new QLineEdit(this);
            edit->setMaxLength(static_cast<int>(field.limit));
            // The pattern also accepts an empty text, so the user can clear the field.
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), edit));
            connect(edit, &QLineEdit::textEdited, this, [this, &field](const QString& text) {
                setFieldDigits(field, m_copy, text.toStdString());
            });
            edit->setObjectName(widgetName(field.name));
            return edit;
        }
        case FieldKind::Check: {
            auto* box = new QCheckBox(fromUtf8Text(field.label), this);
            connect(box, &QCheckBox::toggled, this, [this, &field](bool on) {
                field.setValue(m_copy, on ? 1 : 0);
                updateEnabling();
            });
            box->setObjectName(widgetName(field.name));
            return box;
        }
        case FieldKind::Choice:
            return makeChoice(field);
        case FieldKind::Button: {
            auto* button = new QPushButton(fromUtf8Text(field.label), this);
            connect(button, &QPushButton::clicked, this, [this, control = field.control] {
                // Without an action the button does nothing.
                if (m_button) m_button(control, *this);
            });
            button->setObjectName(widgetName(field.name));
            return button;
        }
    }
    return nullptr;
}

// The options are named after the field with their index: "Tagmode0" … "Tagmode3".
QWidget* SettingsFormDialog::makeChoice(const FormField& field) {
    auto* group = new QGroupBox(fromUtf8Text(field.label), this);
    group->setObjectName(widgetName(field.name));
    auto* buttons = new QButtonGroup(group);
    auto* layout = new QVBoxLayout(group);
    for (std::size_t i = 0; i < field.options.size(); ++i) {
        auto* option = new QRadioButton(fromUtf8Text(field.options[i]), group);
        // showField() finds an option by this name, so the two must be built alike.
        option->setObjectName(widgetName(field.name) + QString::number(i));
        buttons->addButton(option, static_cast<int>(i));
        layout->addWidget(option);
    }
    connect(buttons, &QButtonGroup::idToggled, this, [this, &field](int id, bool on) {
        // A change reports two buttons, the one going off and the one going on; only the latter
        // carries the new value.
        if (!on) return;
        field.setValue(m_copy, static_cast<std::int16_t>(id));
        updateEnabling();
    });
    return group;
}

// The text passes through m_copy before it is shown, so the edit displays what was really stored.
// An unknown name changes nothing.
void SettingsFormDialog::setText(std::string_view name, const QString& text) {
    for (const Control& control : m_controls) {
        if (control.field->name != name) continue;
        setFieldText(*control.field, m_copy, fromQString(text));
        showField(control);
    }
}

void SettingsFormDialog::showCopy() {
    for (const Control& control : m_controls) showField(control);
    updateEnabling();
}

void SettingsFormDialog::showField(const Control& control) {
    const FormField& field = *control.field;
    // A check box emits toggled() for setChecked() too; without the blocker, showing a value would
    // write it back and recompute the enabling.
    const QSignalBlocker blocker(control.widget);
    switch (field.kind) {
        case FieldKind::Text:
            static_cast<QLineEdit*>(control.widget)->setText(toQString(m_copy.*field.text));
            break;
        case FieldKind::Digits:
            static_cast<QLineEdit*>(control.widget)
                ->setText(QString::fromStdString(fieldDigits(field, m_copy)));
            break;
        case FieldKind::Check:
            static_cast<QCheckBox*>(control.widget)->setChecked(field.value(m_copy) != 0);
            break;
        case FieldKind::Choice: {
            // A value outside the options leaves them all unchosen.
            auto* option = control.widget->findChild<QRadioButton*>(
                widgetName(field.name) + QString::number(field.value(m_copy)));
            if (option != nullptr) {
                const QSignalBlocker optionBlocker(option);
                // The options share an exclusive button group, so checking one unchecks the one
                // chosen before.
                option->setChecked(true);
            }
            break;
        }
        case FieldKind::Button:
            break;
    }
}

// All controls are gone through, as one value may decide over several others. Typing in a text or
// digits field does not lead here.
void SettingsFormDialog::updateEnabling() {
    for (const Control& control : m_controls)
        control.widget->setEnabled(fieldEnabled(m_form, m_copy, control.field->control));
}

}  // namespace kelm

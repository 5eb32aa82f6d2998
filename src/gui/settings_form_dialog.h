#pragma once
// A settings dialog built from its form: one widget per field, named as the field, editing a
// copy of the settings. The caller takes the copy over on OK.

#include <QDialog>
#include <functional>
#include <vector>

#include "document/settings.h"
#include "gui/help_request.h"
#include "shell/settings_form.h"

class QWidget;

namespace kelm {

class SettingsFormDialog : public QDialog {
    Q_OBJECT
public:
    // What a button field does, by its control number.
    using ButtonAction = std::function<void(int control, SettingsFormDialog& dialog)>;

    SettingsFormDialog(const SettingsForm& form, const Settings& settings, HelpRequest help,
                       ButtonAction button, QWidget* parent = nullptr);

    Settings& copy() { return m_copy; }
    // A text field's new text, as if typed: its limit applies.
    void setText(std::string_view name, const QString& text);
    // After the copy was changed from outside the widgets.
    void showCopy();

private:
    struct Control {
        const FormField* field;
        QWidget* widget;
    };

    QWidget* makeWidget(const FormField& field);
    QWidget* makeChoice(const FormField& field);
    void showField(const Control& control);
    void updateEnabling();

    const SettingsForm& m_form;
    Settings m_copy;
    ButtonAction m_button;
    std::vector<Control> m_controls;
};

}  // namespace kelm

/*
 * Moves values between the fields of a settings dialog and a Settings object through the pointers
 * in each FormField. A Text field needs its text member set; number, check and choice fields need
 * value and setValue.
 */
#include "shell/settings_form.h"

#include "text/sjis.h"

namespace kelm {

void setFieldText(const FormField& field, Settings& copy, std::string_view typed) {
    copy.*field.text = std::string(cutToBytes(typed, field.limit));
}

void setFieldDigits(const FormField& field, Settings& copy, std::string_view typed) {
    int number = 0;
    // With a limit of 2, typing 123 gives 12, and 1a3 gives 1.
    for (std::size_t i = 0; i < typed.size() && i < field.limit; ++i) {
        if (typed[i] < '0' || typed[i] > '9') break;
        number = number * 10 + (typed[i] - '0');
    }
    field.setValue(copy, static_cast<std::int16_t>(number));
}

std::string fieldDigits(const FormField& field, const Settings& copy) {
    return std::to_string(field.value(copy));
}

bool fieldEnabled(const SettingsForm& form, const Settings& copy, int control) {
    // A form without a rule has its controls enabled.
    return form.enabled == nullptr || form.enabled(copy, control);
}

void applyForm(const SettingsForm& form, const Settings& copy, Settings& settings) {
    for (const FormField& field : form.fields) {
        // Texts pass through setFieldText, so the limit holds here too; buttons carry no value.
        if (field.kind == FieldKind::Text)
            setFieldText(field, settings, copy.*field.text);
        else if (field.kind != FieldKind::Button)
            field.setValue(settings, field.value(copy));
    }
}

}  // namespace kelm

#pragma once
// A settings dialog as data: its controls, each tied to the settings it edits, and the rule
// that enables them. The dialog edits a copy of the settings through these fields; OK copies
// back exactly the fields the form names.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "document/settings.h"

namespace kelm {

enum class FieldKind { Text, Digits, Check, Choice, Button };

struct FormField {
    FieldKind kind = FieldKind::Check;
    int control = 0;        // the dialog's control number
    std::string_view name;  // the widget's name: the profile key, or a name of its own
    std::u8string_view label;
    std::size_t limit = 0;  // Text: bytes; Digits: digits
    std::string Settings::*text = nullptr;
    // Check: 0 or 1; Choice: the option's index; Digits: the number.
    std::int16_t (*value)(const Settings&) = nullptr;
    void (*setValue)(Settings&, std::int16_t) = nullptr;
    std::span<const std::u8string_view> options;  // Choice
    std::u8string_view group;  // check boxes that follow each other under one heading
};

struct SettingsForm {
    std::string_view name;       // the dialog's name
    std::u8string_view caption;  // its title, also the help keyword
    std::span<const FormField> fields;
    bool (*enabled)(const Settings& copy, int control) = nullptr;
};

// The text as the field holds it: cut to its limit without splitting a double-byte character.
void setFieldText(const FormField& field, Settings& copy, std::string_view typed);
// A number field's text: its leading digits up to the field's limit; none reads as 0.
void setFieldDigits(const FormField& field, Settings& copy, std::string_view typed);
std::string fieldDigits(const FormField& field, const Settings& copy);

bool fieldEnabled(const SettingsForm& form, const Settings& copy, int control);

// OK: the form's fields from the copy into the settings, nothing else.
void applyForm(const SettingsForm& form, const Settings& copy, Settings& settings);

}  // namespace kelm

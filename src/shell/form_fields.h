/*
 * Supplies the accessors and constexpr builders from which a form's field table is put together.
 * The setting is a template argument of the accessor, so each instantiation is an ordinary
 * function whose address fits the value and setValue pointers of a FormField. The builders store
 * those pointers, and the table stays a compile-time constant that works on whichever Settings it
 * is given.
 */
#pragma once
// Building blocks for the forms' field tables: fields over a whole setting, over one bit of
// it, or over one decimal digit of a packed setting.

#include "shell/settings_form.h"

namespace kelm::form {

template <std::int16_t Settings::*F>
std::int16_t whole(const Settings& s) {
    return s.*F;
}
template <std::int16_t Settings::*F>
void setWhole(Settings& s, std::int16_t v) {
    s.*F = v;
}

// Folds every non-zero value into 1, so a stored 2 or -1 also reads as 1.
template <std::int16_t Settings::*F>
std::int16_t nonZero(const Settings& s) {
    return s.*F != 0 ? 1 : 0;
}

// With 6 stored, Bit 1 reads 1 and Bit 0 reads 0.
template <std::int16_t Settings::*F, int Bit>
std::int16_t bit(const Settings& s) {
    return static_cast<std::int16_t>((s.*F >> Bit) & 1);
}
// Changes one bit and keeps the others: with Bit 1, switching on turns 5 into 7 and switching off
// turns 7 back into 5.
template <std::int16_t Settings::*F, int Bit>
void setBit(Settings& s, std::int16_t on) {
    const auto mask = static_cast<std::int16_t>(1 << Bit);
    s.*F = static_cast<std::int16_t>(on != 0 ? s.*F | mask : s.*F & ~mask);
}

// One decimal digit of a packed setting; the others are kept.
template <std::int16_t Settings::*F, int Position>
std::int16_t digit(const Settings& s) {
    return packedDigit(s.*F, Position);
}
// Adds the difference between the new and old digit at its decimal place: 1234 with Position 1 and
// v 7 becomes 1234 + (7 - 3) * 10 = 1274. v must be 0 to 9, or the sum carries into the
// neighbouring digits.
template <std::int16_t Settings::*F, int Position>
void setDigit(Settings& s, std::int16_t v) {
    int scale = 1;
    for (int i = 0; i < Position; ++i) scale *= 10;
    const int old = packedDigit(s.*F, Position);
    // Going through uint16_t lets a packed value above 32767 work although it is stored negative:
    // -25536 counts as 40000.
    s.*F = static_cast<std::int16_t>(static_cast<std::uint16_t>(s.*F) + (v - old) * scale);
}

constexpr FormField text(int control, std::string_view name, std::u8string_view label,
                         std::string Settings::*field, std::size_t limit) {
    FormField f;
    f.kind = FieldKind::Text;
    f.control = control;
    f.name = name;
    f.label = label;
    f.limit = limit;
    f.text = field;
    return f;
}

// Common base of check, digits and choice, which differ in kind and in the limit or options they
// add.
constexpr FormField numbered(FieldKind kind, int control, std::string_view name,
                             std::u8string_view label, std::int16_t (*value)(const Settings&),
                             void (*setValue)(Settings&, std::int16_t)) {
    FormField f;
    f.kind = kind;
    f.control = control;
    f.name = name;
    f.label = label;
    f.value = value;
    f.setValue = setValue;
    return f;
}

constexpr FormField check(int control, std::string_view name, std::u8string_view label,
                          std::int16_t (*value)(const Settings&),
                          void (*setValue)(Settings&, std::int16_t)) {
    return numbered(FieldKind::Check, control, name, label, value, setValue);
}

constexpr FormField digits(int control, std::string_view name, std::u8string_view label,
                           std::size_t limit, std::int16_t (*value)(const Settings&),
                           void (*setValue)(Settings&, std::int16_t)) {
    FormField f = numbered(FieldKind::Digits, control, name, label, value, setValue);
    f.limit = limit;
    return f;
}

// control: the first option's number; the others follow it.
constexpr FormField choice(int control, std::string_view name, std::u8string_view label,
                           std::span<const std::u8string_view> options,
                           std::int16_t (*value)(const Settings&),
                           void (*setValue)(Settings&, std::int16_t)) {
    FormField f = numbered(FieldKind::Choice, control, name, label, value, setValue);
    // Just a span is kept, so the option array must live as long as the form; a namespace-scope
    // constexpr array does.
    f.options = options;
    return f;
}

// Sets neither value nor setValue, so a button has no setting behind it and serves by its control
// number.
constexpr FormField button(int control, std::string_view name, std::u8string_view label) {
    FormField f;
    f.kind = FieldKind::Button;
    f.control = control;
    f.name = name;
    f.label = label;
    return f;
}

}  // namespace kelm::form

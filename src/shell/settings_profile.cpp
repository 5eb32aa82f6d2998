/*
 * Translates between the text stored under a key of the settings section and the numbers and texts
 * the program uses. The readers return an optional, so that a caller can tell an absent setting
 * from a present one and keep its own value. Single writes go straight to m_file, while
 * ProfileBatch collects formatted pairs and passes them on in one writeValues call. The start-up
 * version check uses both ways.
 */
#include "shell/settings_profile.h"

#include "platform/profile_location.h"
#include "shell/messages.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::string_view kVersionKey = "DazeDur Version";
constexpr std::int16_t kProfileVersion = 120;
constexpr std::int16_t kDataVersion = 140;
constexpr std::int16_t kScriptVersion = 130;

// Like the C library's conversion on a 16-bit machine: blanks and tabs, a sign, then digits
// up to the first other character, all modulo 2^16.
std::int16_t decimalValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint32_t value = 0;
    // Masking at every digit keeps the intermediate value small enough for 32 bits however long
    // the text is; "70000" gives 4464.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = (value * 10 + static_cast<std::uint32_t>(text[i] - '0')) & 0xFFFF;
    // "-12" becomes 65524 here, which the casts below turn into −12. The mask matters for "-0",
    // where the subtraction gives 0x10000.
    if (negative) value = (0x10000 - value) & 0xFFFF;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

// The closing "@" must be a character of its own, not the trail byte of a double-byte one.
std::string unframed(std::string_view text) {
    if (text.size() < 2 || text.front() != '@') return std::string(text);
    // last ends up at the start of the final character. In "@abc@" it is 4, the last byte, so the
    // frame is removed; if the text ends in a double-byte character with trail byte 0x40, last
    // stops one byte earlier and the text is returned whole.
    std::size_t last = 1;
    for (std::size_t i = 1; i < text.size(); i += isDoubleByteAt(text, i) ? 2 : 1) last = i;
    if (last == text.size() - 1 && text.back() == '@')
        return std::string(text.substr(1, text.size() - 2));
    return std::string(text);
}

}  // namespace

std::string numberText(std::int16_t value) {
    return std::to_string(static_cast<std::uint16_t>(value));
}

std::string framedText(std::string_view text) {
    return "@" + std::string(text) + "@";
}

std::optional<std::int16_t> SettingsProfile::readNumber(std::string_view key) const {
    std::string text = readValue(key, kNumberBuffer);
    if (text.empty()) return std::nullopt;
    std::int16_t value = decimalValue(text);
    // Tested after the conversion, so "-1", "65535" and "131071" all count as absent. A setting
    // therefore cannot use −1 as a value of its own.
    if (value == -1) return std::nullopt;
    return value;
}

bool SettingsProfile::writeNumber(std::string_view key, std::int16_t value) {
    return m_file.writeString(kSettingsSection, key, numberText(value));
}

std::optional<std::string> SettingsProfile::readText(std::string_view key) const {
    // Passing "-" as the default sends a missing key through the same test as a stored "-". An
    // unframed text that itself begins with "-" also reads as absent.
    std::string text = m_file.readString(kSettingsSection, key, "-", kTextBuffer);
    if (!text.empty() && text.front() == '-') return std::nullopt;
    return text;
}

bool SettingsProfile::writeText(std::string_view key, std::string_view text) {
    return m_file.writeString(kSettingsSection, key, text);
}

std::optional<std::string> SettingsProfile::readFramedText(std::string_view key) const {
    // The test for "-" sees the leading "@" of a framed text, so "@-x@" is present and gives "-x".
    // The frame counts towards the buffer, leaving 253 bytes for the text.
    std::optional<std::string> text = readText(key);
    if (!text) return std::nullopt;
    return unframed(*text);
}

bool SettingsProfile::writeFramedText(std::string_view key, std::string_view text) {
    return writeText(key, framedText(text));
}

std::string SettingsProfile::readValue(std::string_view key, std::size_t bufferSize) const {
    return m_file.readString(kSettingsSection, key, "", bufferSize);
}

bool SettingsProfile::writeValues(std::span<const ProfileEntry> entries) {
    return m_file.writeStrings(kSettingsSection, entries);
}

SettingsProfile openSettingsProfile(FileSystem& files) {
    return SettingsProfile(files, profilePath());
}

bool ProfileBatch::writeTo(SettingsProfile& profile) const {
    // The batch is not emptied, so a second call would write the same entries again. They go out
    // in the order they were added, repeated keys included.
    std::vector<ProfileEntry> entries;
    entries.reserve(m_values.size());
    for (const auto& [key, value] : m_values) entries.push_back({key, value});
    return profile.writeValues(entries);
}

bool checkProfileVersion(SettingsProfile& profile, UserInterface& ui) {
    ProfileBatch versions;
    versions.number("V/L", kDataVersion);
    versions.number("SCP V/L", kScriptVersion);
    versions.writeTo(profile);

    std::optional<std::int16_t> version = profile.readNumber(kVersionKey);
    // With 120 as the program's version, a stored 130 asks the person and stays 130, 120 passes
    // silently, 110 is reported and raised to 120, and a missing number is set to 120 without a
    // message.
    if (version && *version > kProfileVersion) return ui.confirm(sjis(kMsgProfileNewer));
    if (version && *version < kProfileVersion) ui.error(sjis(kMsgProfileUpdated));
    if (!version || *version < kProfileVersion) profile.writeNumber(kVersionKey, kProfileVersion);
    return true;
}

}  // namespace kelm

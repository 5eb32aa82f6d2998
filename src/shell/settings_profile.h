#pragma once
// The program's settings section, "DazeDur Setup" of dazedur.ini, with the value rules every
// setting shares: 16-bit numbers where −1 means absent, texts where "-" means absent.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/user_interface.h"
#include "shell/profile_file.h"

namespace kelm {

inline constexpr std::string_view kSettingsSection = "DazeDur Setup";
inline constexpr std::size_t kNumberBuffer = 10;
inline constexpr std::size_t kTextBuffer = 256;  // texts hold at most 255 bytes

class SettingsProfile {
public:
    SettingsProfile(FileSystem& files, std::string path) : m_file(files, std::move(path)) {}

    const std::string& path() const { return m_file.path(); }

    // The value as a decimal number truncated to 16 bits; nullopt when the key is missing or
    // empty, and also when it reads as −1, so "65535" is the same as a missing key.
    std::optional<std::int16_t> readNumber(std::string_view key) const;
    // Written unsigned: −12 is stored as 65524 and reads back as −12.
    bool writeNumber(std::string_view key, std::int16_t value);

    // The text (at most 255 bytes); nullopt when the key is missing or its value begins with
    // "-", so that the caller keeps its built-in value. An empty value is present.
    std::optional<std::string> readText(std::string_view key) const;
    bool writeText(std::string_view key, std::string_view text);

    // A text stored between two "@", so that leading and trailing blanks survive.
    std::optional<std::string> readFramedText(std::string_view key) const;
    bool writeFramedText(std::string_view key, std::string_view text);

    // The raw value (empty when missing), read into a buffer of bufferSize bytes.
    std::string readValue(std::string_view key, std::size_t bufferSize) const;
    // Writes several keys with one replacement of the file.
    bool writeValues(std::span<const ProfileEntry> entries);

private:
    ProfileFile m_file;
};

// The settings profile at its usual place (see platform/profile_location.h).
SettingsProfile openSettingsProfile(FileSystem& files);

// How writeNumber stores a value ("%hu").
std::string numberText(std::int16_t value);
// How a value is framed for writeFramedText ("@%s@").
std::string framedText(std::string_view text);

// Collects formatted values for one writeValues call.
class ProfileBatch {
public:
    void number(std::string_view key, std::int16_t value) { text(key, numberText(value)); }
    void text(std::string_view key, std::string_view value) { m_values.emplace_back(key, value); }
    void framed(std::string_view key, std::string_view value) { text(key, framedText(value)); }

    bool writeTo(SettingsProfile& profile) const;

private:
    std::vector<std::pair<std::string, std::string>> m_values;
};

// The start-up version check: writes the data and script versions, then compares the
// profile's version with the one this program writes. Returns false when the person chose
// not to run with a profile of a newer program.
bool checkProfileVersion(SettingsProfile& profile, UserInterface& ui);

}  // namespace kelm

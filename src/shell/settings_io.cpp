/*
 * Moves settings between the profile and a Settings object, mostly by tables that pair a key with
 * the member it fills. A missing number or text key leaves its member unchanged, so defaults must
 * be in place before reading. Reading is split into two halves around the loading of the
 * environment file, while writing is split by dialog, so keys written together may be read at
 * different times. Writers that store several keys collect them in a ProfileBatch and write it
 * once.
 */
#include "shell/settings_io.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "shell/settings_lists.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// Room for a full binding list of 80 stored numbers; longer hand-edited lists are cut.
constexpr std::size_t kListBuffer = 1024;
// The limits count bytes, not characters: a suffix of 3 holds one double-byte character and one
// single-byte character.
constexpr std::size_t kTextLimit = kTextBuffer - 1;
constexpr std::size_t kSuffixLimit = 3;
constexpr std::size_t kWildcardLimit = 50;
constexpr std::size_t kQuoteLimit = 20;

// The pointer to member lets the same loops read and write any table of numbers. A new number
// setting needs only a row in the table whose dialog and reading time suit it.
struct NumberKey {
    std::string_view key;
    std::int16_t Settings::*field;
};

// Decides two things: Framed texts use the profile's framed calls for reading and writing, and a
// Path over its limit is ignored where the other kinds are cut.
enum class TextKind { Plain, Framed, Path };

struct TextKey {
    std::string_view key;
    std::string Settings::*field;
    std::size_t limit;
    // Changing this to or from Framed changes the stored form as well as the reading, so values
    // already in a profile are affected.
    TextKind kind;
};

// Key and mouse bindings are different member types, and a pointer to member fits only one, hence
// a table type for each.
struct KeyBindingKey {
    std::string_view key;
    KeyBindings Settings::*field;
};

struct MouseBindingKey {
    std::string_view key;
    MouseBindings Settings::*field;
};

// Read in the first half, before the environment file is loaded, but written in one batch with
// kLayoutKeys.
constexpr NumberKey kDisplayKeys[] = {
    {"SpeadIcon", &Settings::SpeadIcon},     {"Display", &Settings::Display},
    {"FunctionKey", &Settings::FunctionKey}, {"Status", &Settings::Status},
    {"Oyatitle", &Settings::Oyatitle},       {"DispSpace", &Settings::DispSpace},
    {"Vscroll", &Settings::Vscroll},         {"Hscroll", &Settings::Hscroll},
    {"Vscroll2", &Settings::Vscroll2},       {"Hscroll2", &Settings::Hscroll2},
    {"ScrollUp", &Settings::ScrollUp},       {"ScrollDown", &Settings::ScrollDown},
};

// Written with the display group, but read only after the environment file.
constexpr NumberKey kLayoutKeys[] = {
    {"FileDlgMode", &Settings::FileDlgMode},
    {"Line", &Settings::Line},
    {"Keta", &Settings::Keta},
    {"TitleMoji", &Settings::TitleMoji},
};

// FontSize and FontSize2 have a stored form of their own.
constexpr NumberKey kFontKeys[] = {
    {"OyaFontSize", &Settings::OyaFontSize},
    {"OyaBold", &Settings::OyaBold},
    {"Bold", &Settings::Bold},
    {"Linesize", &Settings::Linesize},
    {"Bold2", &Settings::Bold2},
    {"Linesize2", &Settings::Linesize2},
    {"StsFontSize", &Settings::StsFontSize},
    {"StsBold", &Settings::StsBold},
};

// Texts need a limit and a kind, so the font names cannot share a table with the font numbers;
// writeFontSettings puts both into one batch.
constexpr TextKey kFontNameKeys[] = {
    {"OyaFontName", &Settings::OyaFontName, kTextLimit, TextKind::Plain},
    {"FontName", &Settings::FontName, kTextLimit, TextKind::Plain},
    {"FontName2", &Settings::FontName2, kTextLimit, TextKind::Plain},
    {"StsFontName", &Settings::StsFontName, kTextLimit, TextKind::Plain},
};

// The strings are the names in stored profiles and must stay as spelled, SKery included, or
// bindings already saved would no longer be found.
constexpr KeyBindingKey kKeyBindingKeys[] = {
    {"Key", &Settings::Key},     {"SKery", &Settings::SKery},   {"CKey", &Settings::CKey},
    {"SCKey", &Settings::SCKey}, {"Key2", &Settings::Key2},     {"SKery2", &Settings::SKery2},
    {"CKey2", &Settings::CKey2}, {"SCKey2", &Settings::SCKey2},
};

// DClick is a single number, not a list, so it is read and written beside this table.
constexpr MouseBindingKey kMouseBindingKeys[] = {
    {"Mouse", &Settings::Mouse},
    {"Mouse2", &Settings::Mouse2},
};

// TABNo and LogEndMode belong to the operation dialog but are read after the environment.
constexpr NumberKey kOperationKeys[] = {
    {"StartMode", &Settings::StartMode},       {"JumpMode", &Settings::JumpMode},
    {"TopendMode", &Settings::TopendMode},     {"EndMode", &Settings::EndMode},
    {"SakujyoMode", &Settings::SakujyoMode},   {"ReturnMode", &Settings::ReturnMode},
    {"TABCRMode", &Settings::TABCRMode},       {"TitleMode", &Settings::TitleMode},
    {"SepaMode", &Settings::SepaMode},         {"KeyShiftMode", &Settings::KeyShiftMode},
    {"PageMode", &Settings::PageMode},         {"PageMode2", &Settings::PageMode2},
    {"NotSaveMode", &Settings::NotSaveMode},   {"BuzzerMode", &Settings::BuzzerMode},
    {"TopEndMode2", &Settings::TopEndMode2},   {"ExecMode", &Settings::ExecMode},
    {"AutoDispTime", &Settings::AutoDispTime}, {"MesTitleMode", &Settings::MesTitleMode},
    {"Batmode", &Settings::Batmode},
};

// writeOperationSettings adds this table as well as kOperationKeys. Moving a key from one to the
// other changes when it is read, not whether it is written.
constexpr NumberKey kLateOperationKeys[] = {
    {"TABNo", &Settings::TABNo},
    {"LogEndMode", &Settings::LogEndMode},
};

// Tables are grouped by what is written together; these numbers share a batch with
// kEnvironmentTextKeys.
constexpr NumberKey kEnvironmentNumberKeys[] = {
    {"Tagmode", &Settings::Tagmode},       {"Tagmode2", &Settings::Tagmode2},
    {"Rirekimode", &Settings::Rirekimode}, {"RirekiNo", &Settings::RirekiNo},
    {"EditMode", &Settings::EditMode},
};

constexpr TextKey kEnvironmentTextKeys[] = {
    {"Innyou", &Settings::Innyou, kQuoteLimit, TextKind::Framed},
    {"Editor", &Settings::Editor, kTextLimit, TextKind::Plain},
    {"KiriDir", &Settings::KiriDir, kSettingPathBytes, TextKind::Path},
    {"KiriSafix", &Settings::KiriSafix, kSuffixLimit, TextKind::Plain},
    {"LogDir", &Settings::LogDir, kSettingPathBytes, TextKind::Path},
    {"LogSafix2", &Settings::LogSafix2, kWildcardLimit, TextKind::Framed},
    {"LogXDir", &Settings::LogXDir, kSettingPathBytes, TextKind::Path},
    {"LogXSafix", &Settings::LogXSafix, kWildcardLimit, TextKind::Framed},
    {"HatuDir", &Settings::HatuDir, kSettingPathBytes, TextKind::Path},
    {"HatuSafix", &Settings::HatuSafix, kSuffixLimit, TextKind::Plain},
    {"BakDir", &Settings::BakDir, kSettingPathBytes, TextKind::Path},
    {"SavSafix", &Settings::SavSafix, kSuffixLimit, TextKind::Plain},
    {"TitleDir", &Settings::TitleDir, kSettingPathBytes, TextKind::Path},
    {"TitleSafix", &Settings::TitleSafix, kSuffixLimit, TextKind::Plain},
    {"DatFile", &Settings::DatFile, kSettingPathBytes, TextKind::Path},
    {"ZebSafix", &Settings::ZebSafix, kSuffixLimit, TextKind::Plain},
    {"LogoutDir", &Settings::LogoutDir, kSettingPathBytes, TextKind::Path},
};

// Written by the environment-file dialog on its own.
constexpr TextKey kEnvironmentFileKey = {"CFGfile", &Settings::CFGfile, kSettingPathBytes,
                                         TextKind::Path};

// writeDialogOptions writes all eight of these at once, whichever of them changed.
constexpr NumberKey kDialogOptionKeys[] = {
    {"SortMode", &Settings::SortMode},         {"LogOutMode", &Settings::LogOutMode},
    {"AddMode", &Settings::AddMode},           {"HatuTypeMode", &Settings::HatuTypeMode},
    {"HatuCopyMode", &Settings::HatuCopyMode}, {"HatuClipMode", &Settings::HatuClipMode},
    {"Writemode", &Settings::Writemode},       {"HatuMode2", &Settings::HatuMode2},
};

constexpr NumberKey kHeadingSortKey = {"OyaSort", &Settings::OyaSort};

constexpr NumberKey kPrintKeys[] = {
    {"Prttop", &Settings::Prttop},   {"Prtbtm", &Settings::Prtbtm},
    {"Prtleft", &Settings::Prtleft}, {"Prtright", &Settings::Prtright},
    {"PrtSize", &Settings::PrtSize}, {"Prtbold", &Settings::Prtbold},
    {"Prtpage", &Settings::Prtpage}, {"Prtgyo", &Settings::Prtgyo},
    {"PrtPdf", &Settings::PrtPdf},
};

constexpr TextKey kPrintTextKeys[] = {
    {"PrtFont", &Settings::PrtFont, kTextLimit, TextKind::Plain},
    {"PrtPdfDir", &Settings::PrtPdfDir, kSettingPathBytes, TextKind::Path},
};

// Each key stands alone: one that gives no number is skipped and the rest are still read.
void readNumbers(const SettingsProfile& profile, std::span<const NumberKey> keys, Settings& s) {
    for (const NumberKey& k : keys)
        if (std::optional<std::int16_t> v = profile.readNumber(k.key)) s.*k.field = *v;
}

// Fetches the text in the form its kind is stored in, then applies the limit by kind. An empty
// text that the profile does return replaces the member; only the absence of a value keeps the old
// one.
void readText(const SettingsProfile& profile, const TextKey& k, Settings& s) {
    std::optional<std::string> text =
        k.kind == TextKind::Framed ? profile.readFramedText(k.key) : profile.readText(k.key);
    if (!text) return;
    // A cut path would name another directory; a hand-edited one that does not fit is ignored.
    if (k.kind == TextKind::Path) {
        // A path of exactly the limit is taken; one byte more and the member keeps its earlier
        // value.
        if (text->size() <= k.limit) s.*k.field = std::move(*text);
        return;
    }
    // Cuts on a character boundary: with a limit of 3, text becomes tex, and two double-byte
    // characters become one.
    s.*k.field = std::string(cutToBytes(*text, k.limit));
}

void readTexts(const SettingsProfile& profile, std::span<const TextKey> keys, Settings& s) {
    for (const TextKey& k : keys) readText(profile, k, s);
}

// Stored as the negative point size; the earlier positive form held 3/2 of the points.
std::int16_t pointsOfFontSize(std::int16_t stored) {
    // A stored -12 gives 12 points, and so does an earlier 18, as 18 * 2 / 3 is 12. The division
    // drops the remainder, so 19 gives 12 as well.
    int points = stored < 0 ? -stored : stored * 2 / 3;
    // Only -32768 needs the cap: negated it is 32768, one more than the return type can hold.
    return static_cast<std::int16_t>(std::min(points, 32767));
}

// Takes the member by reference because the stored number has to be converted first, which the
// table loop does not do.
void readFontSize(const SettingsProfile& profile, std::string_view key, std::int16_t& points) {
    if (std::optional<std::int16_t> v = profile.readNumber(key)) points = pointsOfFontSize(*v);
}

// At start-up the settings already hold the built-in bindings, and the stored lists are read into
// the same members. The key tables are rebuilt from them afterwards, so a caller that reads
// bindings again must rebuild those too.
void readBindings(const SettingsProfile& profile, Settings& s) {
    for (const KeyBindingKey& k : kKeyBindingKeys)
        readBindingList(profile.readValue(k.key, kListBuffer), s.*k.field);
    for (const MouseBindingKey& k : kMouseBindingKeys)
        readBindingList(profile.readValue(k.key, kListBuffer), s.*k.field);
    // Read along with the bindings, but written by writeIcons alone.
    readNumberList(profile.readValue("Icon", kListBuffer), s.Icon);
    if (std::optional<std::int16_t> v = profile.readNumber("DClick")) s.DClick = *v;
}

void readColors(const SettingsProfile& profile, Settings& s) {
    readColorList(profile.readValue("Color", kListBuffer), s.Color);
    readColorList(profile.readValue("Color2", kListBuffer), s.Color2);
}

// The order in here is free, since each key fills a member of its own.
void readFonts(const SettingsProfile& profile, Settings& s) {
    readTexts(profile, kFontNameKeys, s);
    readNumbers(profile, kFontKeys, s);
    readFontSize(profile, "FontSize", s.FontSize);
    readFontSize(profile, "FontSize2", s.FontSize2);
}

void readEnvironment(const SettingsProfile& profile, Settings& s) {
    // The earlier form held only the extension; LogSafix2, read after it, wins.
    if (std::optional<std::string> suffix = profile.readText("LogSafix"))
        s.LogSafix2 = std::string(cutToBytes("*." + *suffix, kWildcardLimit));
    // With LOG in the earlier key the wildcard is *.LOG at this point, and it stays so when the
    // profile has no LogSafix2. Moving this call up would let the earlier key win.
    readTexts(profile, kEnvironmentTextKeys, s);
    // Kept out of the table because writeEnvironmentSettings writes the whole table and would
    // store CFGfile with it.
    readText(profile, kEnvironmentFileKey, s);
    readNumbers(profile, kEnvironmentNumberKeys, s);
}

// Only fills the batch; the profile is untouched until writeTo, which is what lets a caller add
// several tables before one write.
void addNumbers(ProfileBatch& batch, std::span<const NumberKey> keys, const Settings& s) {
    for (const NumberKey& k : keys) batch.number(k.key, s.*k.field);
}

// The choice between framed and plain must match the one in readText, or a value would not be read
// back in the form it was written. The limits in the table are applied on reading, not here.
void addTexts(ProfileBatch& batch, std::span<const TextKey> keys, const Settings& s) {
    for (const TextKey& k : keys) {
        if (k.kind == TextKind::Framed)
            batch.framed(k.key, s.*k.field);
        else
            batch.text(k.key, s.*k.field);
    }
}

// Serves groups that consist of one table of numbers; groups with more parts build their own
// batch.
bool writeNumbers(SettingsProfile& profile, std::span<const NumberKey> keys, const Settings& s) {
    ProfileBatch batch;
    addNumbers(batch, keys, s);
    return batch.writeTo(profile);
}

}  // namespace

// The key is a parameter because the frame window and WindowMDI are stored in the same form under
// different names.
void readWindowPlacement(const SettingsProfile& profile, std::string_view key,
                         WindowPlacement& placement) {
    readPlacement(profile.readValue(key, kListBuffer), placement);
}

// Must finish before the environment file is loaded, because it reads CFGfile, the path of that
// file. The order inside matters little, as the groups fill separate members.
void readSettingsBeforeEnvironment(const SettingsProfile& profile, Settings& settings) {
    readWindowPlacement(profile, "Window", settings.Window);
    readWindowPlacement(profile, "WindowMDI", settings.WindowMDI);
    readBindings(profile, settings);
    readColors(profile, settings);
    readNumbers(profile, kDisplayKeys, settings);
    readFonts(profile, settings);
    readNumbers(profile, kOperationKeys, settings);
    readEnvironment(profile, settings);
    readNumbers(profile, kDialogOptionKeys, settings);
    readHeadingSort(profile, settings);
    readNumbers(profile, kPrintKeys, settings);
    readTexts(profile, kPrintTextKeys, settings);
}

// For use once the environment file is loaded. The keys read here come from two dialogs, so no
// single writer matches this function: TABNo and LogEndMode are written with the operation
// settings, the others with the display settings.
void readSettingsAfterEnvironment(const SettingsProfile& profile, Settings& settings) {
    readNumbers(profile, kLateOperationKeys, settings);
    readNumbers(profile, kLayoutKeys, settings);
}

// Runs both halves with no environment load in between; startProgram calls them one by one because
// it has to load the file at that point.
void readSettings(const SettingsProfile& profile, Settings& settings) {
    readSettingsBeforeEnvironment(profile, settings);
    readSettingsAfterEnvironment(profile, settings);
}

bool writeWindowPlacement(SettingsProfile& profile, std::string_view key,
                          const WindowPlacement& placement) {
    return profile.writeText(key, placementText(placement));
}

bool writeDialogOptions(SettingsProfile& profile, const Settings& settings) {
    return writeNumbers(profile, kDialogOptionKeys, settings);
}

void readHeadingSort(const SettingsProfile& profile, Settings& settings) {
    // The span presents the single key as a table of one, so the loop for tables serves it too.
    readNumbers(profile, std::span(&kHeadingSortKey, 1), settings);
}

bool writeHeadingSort(SettingsProfile& profile, const Settings& settings) {
    return writeNumbers(profile, std::span(&kHeadingSortKey, 1), settings);
}

// The two tables are read at different times but belong to one dialog, so they are written
// together.
bool writeDisplaySettings(SettingsProfile& profile, const Settings& settings) {
    ProfileBatch batch;
    addNumbers(batch, kDisplayKeys, settings);
    addNumbers(batch, kLayoutKeys, settings);
    return batch.writeTo(profile);
}

bool writeFontSettings(SettingsProfile& profile, const Settings& settings) {
    ProfileBatch batch;
    addTexts(batch, kFontNameKeys, settings);
    addNumbers(batch, kFontKeys, settings);
    // 12 points are stored as -12, which pointsOfFontSize turns back into 12; a stored 12 would be
    // taken for the earlier form and come back as 8. The cast is there because negation yields an
    // int.
    batch.number("FontSize", static_cast<std::int16_t>(-settings.FontSize));
    batch.number("FontSize2", static_cast<std::int16_t>(-settings.FontSize2));
    return batch.writeTo(profile);
}

bool writeColors(SettingsProfile& profile, const Settings& settings) {
    ProfileBatch batch;
    batch.text("Color", colorListText(settings.Color));
    batch.text("Color2", colorListText(settings.Color2));
    return batch.writeTo(profile);
}

// Leaves out the Icon list, so saving the bindings does not store icon changes.
bool writeBindings(SettingsProfile& profile, const Settings& settings) {
    ProfileBatch batch;
    for (const KeyBindingKey& k : kKeyBindingKeys)
        batch.text(k.key, bindingListText(settings.*k.field));
    for (const MouseBindingKey& k : kMouseBindingKeys)
        batch.text(k.key, bindingListText(settings.*k.field));
    batch.number("DClick", settings.DClick);
    return batch.writeTo(profile);
}

bool writeIcons(SettingsProfile& profile, const Settings& settings) {
    return profile.writeText("Icon", numberListText(settings.Icon));
}

bool writeOperationSettings(SettingsProfile& profile, const Settings& settings) {
    ProfileBatch batch;
    addNumbers(batch, kOperationKeys, settings);
    addNumbers(batch, kLateOperationKeys, settings);
    return batch.writeTo(profile);
}

// CFGfile is not among these keys; registerEnvironmentFile stores it when another file is chosen.
bool writeEnvironmentSettings(SettingsProfile& profile, const Settings& settings) {
    ProfileBatch batch;
    addNumbers(batch, kEnvironmentNumberKeys, settings);
    addTexts(batch, kEnvironmentTextKeys, settings);
    return batch.writeTo(profile);
}

// The numbers and the two texts share one batch, so a single result covers both.
bool writePrintSettings(SettingsProfile& profile, const Settings& settings) {
    ProfileBatch batch;
    addNumbers(batch, kPrintKeys, settings);
    addTexts(batch, kPrintTextKeys, settings);
    return batch.writeTo(profile);
}

}  // namespace kelm

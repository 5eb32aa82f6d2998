/*
 * Describes the environment dialog, with its editor, directories, suffixes and memory options, as
 * a constexpr table and stores its result. The rows of kFields bind control numbers to members of
 * Settings, and enabled() closes rows whose governing option is off in the working copy.
 * Confirming applies the copy to the live settings and then writes those to the profile.
 */
#include <algorithm>

#include "shell/form_fields.h"
#include "shell/settings_forms.h"
#include "shell/settings_io.h"

namespace kelm {

namespace {

using namespace form;

// The profile keeps 255 bytes of a text, so a longer editor path would come back cut.
constexpr std::size_t kEditorLimit = 255;
constexpr std::size_t kWildcardLimit = 50;
constexpr std::size_t kSuffixLimit = 3;
constexpr std::size_t kQuoteLimit = 20;
constexpr std::int16_t kMostHistoryEntries = 20;

constexpr int kKeepOriginalControl = 117;

// The field takes two digits, so up to 99 can be typed; 35 is stored as 20. There is no lower
// bound here, and 0 is kept.
void setHistoryCount(Settings& s, std::int16_t v) {
    s.RirekiNo = std::min(v, kMostHistoryEntries);
}

constexpr std::u8string_view kMemoryModes[] = {u8"記憶しない", u8"未読前移動", u8"既読後移動",
                                               u8"記憶のみ"};

constexpr std::size_t kPath = kSettingPathBytes;

// A row with an empty label continues the row before it, as a file suffix or wildcard follows its
// directory. The control numbers are repeated as plain numbers in enabled(), so renumbering a row
// means changing both places.
constexpr FormField kFields[] = {
    text(101, "Editor", u8"エディタ名", &Settings::Editor, kEditorLimit),
    button(kBrowseEditorControl, "browse", u8"参照..."),
    text(102, "LogDir", u8"ﾛｸﾞ読込み", &Settings::LogDir, kPath),
    text(103, "LogSafix2", u8"", &Settings::LogSafix2, kWildcardLimit),
    text(104, "LogXDir", u8"ﾛｸﾞ一括整理", &Settings::LogXDir, kPath),
    text(105, "LogXSafix", u8"", &Settings::LogXSafix, kWildcardLimit),
    text(106, "KiriDir", u8"複写先", &Settings::KiriDir, kPath),
    text(107, "KiriSafix", u8"", &Settings::KiriSafix, kSuffixLimit),
    text(108, "HatuDir", u8"発言先", &Settings::HatuDir, kPath),
    text(109, "HatuSafix", u8"", &Settings::HatuSafix, kSuffixLimit),
    text(110, "TitleDir", u8"ﾀｲﾄﾙ出力先", &Settings::TitleDir, kPath),
    text(111, "TitleSafix", u8"", &Settings::TitleSafix, kSuffixLimit),
    text(112, "BakDir", u8"ﾊﾞｯｸｱｯﾌﾟ先", &Settings::BakDir, kPath),
    text(113, "SavSafix", u8"", &Settings::SavSafix, kSuffixLimit),
    text(114, "DatFile", u8"未読記憶出力先", &Settings::DatFile, kPath),
    text(115, "ZebSafix", u8"", &Settings::ZebSafix, kSuffixLimit),
    text(116, "LogoutDir", u8"ﾛｸﾞ整理出力先", &Settings::LogoutDir, kPath),
    check(kKeepOriginalControl, "EditMode", u8"終了時に元ﾛｸﾞﾌｧｲﾙを残す",
          nonZero<&Settings::EditMode>, setWhole<&Settings::EditMode>),
    choice(118, "Tagmode", u8"未読記憶ﾓｰﾄﾞ", kMemoryModes, whole<&Settings::Tagmode>,
           setWhole<&Settings::Tagmode>),
    check(122, "Tagmode2", u8"簡易未読記憶ﾓｰﾄﾞ設定", nonZero<&Settings::Tagmode2>,
          setWhole<&Settings::Tagmode2>),
    check(123, "Rirekimode", u8"ﾌｧｲﾙ履歴記憶", nonZero<&Settings::Rirekimode>,
          setWhole<&Settings::Rirekimode>),
    digits(125, "RirekiNo", u8"個", 2, whole<&Settings::RirekiNo>, setHistoryCount),
    text(124, "Innyou", u8"引用文字列", &Settings::Innyou, kQuoteLimit),
};

// The backup directory and its suffix (112, 113) need EditMode, the option to keep the original
// log. The unread memory's output, its suffix and the simple mode (114, 115, 122) need a Tagmode
// other than 0. Closing a row does not clear its value in the copy.
bool enabled(const Settings& copy, int control) {
    switch (control) {
        case 112:
        case 113:
            return copy.EditMode != 0;
        case 114:
        case 115:
        case 122:
            return copy.Tagmode != 0;
        default:
            return true;
    }
}

constexpr SettingsForm kForm = {"KankyouSet", u8"環境の設定", kFields, enabled};

}  // namespace

const SettingsForm& environmentForm() {
    return kForm;
}

// The live settings already hold the confirmed values when the write begins, so a false result
// means they were not all saved, not that they were rejected.
bool confirmEnvironmentSettings(const Settings& copy, Settings& settings,
                                SettingsProfile& profile) {
    applyForm(kForm, copy, settings);
    return writeEnvironmentSettings(profile, settings);
}

}  // namespace kelm

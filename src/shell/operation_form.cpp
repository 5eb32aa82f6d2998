/*
 * Describes the operation settings dialog as a table of fields, each tying a control number and a
 * name to a getter and a setter on Settings. Several fields share one packed setting, so their
 * setters change one switch, bit or digit of it. operationForm hands the table out, and
 * confirmOperationSettings uses the same table to take over the edited copy before writing it to
 * the profile.
 */
#include "shell/form_fields.h"
#include "shell/settings_forms.h"
#include "shell/settings_io.h"

namespace kelm {

namespace {

using namespace form;

// The getters and setters work on std::int16_t, so a switch is passed as 1 or 0.
std::int16_t treeStart(const Settings& s) {
    return splitStartMode(s.StartMode).treeStart ? 1 : 0;
}
// StartMode packs several switches into one number. The setter therefore splits it, changes one
// switch and combines them again; storing on directly would overwrite showAll.
void setTreeStart(Settings& s, std::int16_t on) {
    StartModeSwitches switches = splitStartMode(s.StartMode);
    switches.treeStart = on != 0;
    s.StartMode = combineStartMode(switches);
}
std::int16_t showAll(const Settings& s) {
    return splitStartMode(s.StartMode).showAll ? 1 : 0;
}
// The counterpart of setTreeStart: it starts from the current StartMode, so the two setters can
// run in either order.
void setShowAll(Settings& s, std::int16_t on) {
    StartModeSwitches switches = splitStartMode(s.StartMode);
    switches.showAll = on != 0;
    s.StartMode = combineStartMode(switches);
}

// Ticked means delimiter processing on, which the setting stores as the bit clear.
std::int16_t delimiters(const Settings& s) {
    return bit<&Settings::TitleMode, 1>(s) != 0 ? 0 : 1;
}
// Inverted like the getter: on = 1 writes 0 to bit 1 of TitleMode, and on = 0 writes 1. Bit 0 of
// the same setting belongs to the forumDate field.
void setDelimiters(Settings& s, std::int16_t on) {
    setBit<&Settings::TitleMode, 1>(s, on != 0 ? 0 : 1);
}

constexpr std::u8string_view kAfterBatch[] = {u8"そのまま", u8"削除する", u8"削除＆保存",
                                              u8"終了しない"};
// Has the same two middle texts as kAfterBatch but differs in the first and the last, so one list
// cannot serve both fields.
constexpr std::u8string_view kAfterOrganize[] = {u8"終了しない", u8"削除する", u8"削除＆保存",
                                                 u8"終了する"};
// Four texts, matching the four jump modes 0 to 3 that the menu checks through commands 4013 to
// 4016.
constexpr std::u8string_view kJumpModes[] = {u8"前後", u8"発言", u8"未読", u8"未読2"};

// For a setting that holds a single switch: the setter replaces the whole number. A setting that
// packs several switches must go through bitFlag instead.
template <std::int16_t Settings::*F>
constexpr FormField flag(int control, std::string_view name, std::u8string_view label) {
    return check(control, name, label, nonZero<F>, setWhole<F>);
}

// Bit is the bit's position in the setting F, so two boxes on one setting need different
// positions, as separators (0) and hpNumberFirst (1) have on SepaMode.
template <std::int16_t Settings::*F, int Bit>
constexpr FormField bitFlag(int control, std::string_view name, std::u8string_view label) {
    return check(control, name, label, bit<F, Bit>, setBit<F, Bit>);
}

// One of three boxes that share NotSaveMode, at bits 0 to 2. The group title is set afterwards
// because check is given no group.
template <int Bit>
constexpr FormField notSave(int control, std::string_view name, std::u8string_view label) {
    FormField f = bitFlag<&Settings::NotSaveMode, Bit>(control, name, label);
    f.group = u8"重複ﾀｲﾄﾙの自動削除ﾓｰﾄﾞ";
    return f;
}

// The rows do not follow the control numbers, so look a control up by its number and not by its
// place. afterBatch and afterOrganize use digits 0 and 1 of LogEndMode; SakujyoMode, TitleMode,
// SepaMode and ExecMode each serve two boxes.
constexpr FormField kFields[] = {
    choice(127, "afterBatch", u8"一括整理後処理ﾓｰﾄﾞ", kAfterBatch, digit<&Settings::LogEndMode, 0>,
           setDigit<&Settings::LogEndMode, 0>),
    choice(131, "afterOrganize", u8"ﾛｸﾞ整理後処理ﾓｰﾄﾞ", kAfterOrganize,
           digit<&Settings::LogEndMode, 1>, setDigit<&Settings::LogEndMode, 1>),
    choice(106, "JumpMode", u8"ｼﾞｬﾝﾌﾟﾓｰﾄﾞ", kJumpModes, whole<&Settings::JumpMode>,
           setWhole<&Settings::JumpMode>),
    notSave<0>(119, "notSaveForum", u8"会議室"),
    notSave<1>(120, "notSaveMail", u8"電子ﾒｰﾙ"),
    notSave<2>(121, "notSaveHp", u8"ＨＰ"),
    check(101, "treeStart", u8"ｺﾒﾝﾄﾂﾘｰﾓｰﾄﾞで起動", treeStart, setTreeStart),
    check(102, "showAll", u8"ｺﾒﾝﾄﾂﾘｰ時全て表示", showAll, setShowAll),
    bitFlag<&Settings::SepaMode, 0>(115, "separators", u8"区切りﾀｲﾄﾙを表示"),
    flag<&Settings::TABCRMode>(111, "TABCRMode", u8"改行ﾏｰｸを表示"),
    flag<&Settings::EndMode>(103, "EndMode", u8"確認ﾒｯｾｰｼﾞ有り"),
    bitFlag<&Settings::SakujyoMode, 0>(105, "askRewrite", u8"終了で修正確認有り"),
    flag<&Settings::BuzzerMode>(122, "BuzzerMode", u8"無効操作時ﾌﾞｻﾞｰを鳴らす"),
    flag<&Settings::TopEndMode2>(123, "TopEndMode2", u8"先頭最終時ｴﾗｰﾒｯｾｰｼﾞ有り"),
    bitFlag<&Settings::TitleMode, 0>(114, "forumDate", u8"会議室ﾀｲﾄﾙに日付追加"),
    flag<&Settings::MesTitleMode>(125, "MesTitleMode", u8"ﾀｲﾄﾙ一覧をﾀｲﾄﾙ切り出す"),
    flag<&Settings::TopendMode>(104, "TopendMode", u8"先頭最終時ﾀｲﾄﾙに戻る"),
    flag<&Settings::ReturnMode>(110, "ReturnMode", u8"内容表示のﾀｲﾄﾙの次に戻る"),
    flag<&Settings::KeyShiftMode>(116, "KeyShiftMode", u8"Shift,Ctrlｷｰを状態保持"),
    bitFlag<&Settings::ExecMode, 1>(135, "postNumbers", u8"発言の自動採番で重複しない"),
    bitFlag<&Settings::ExecMode, 0>(124, "handOver", u8"ﾌｧｲﾙ名により別KELM/Winを起動する"),
    flag<&Settings::Batmode>(126, "Batmode", u8"ﾊﾞｯﾁﾛｸﾞ整理後に終了する"),
    flag<&Settings::PageMode2>(118, "PageMode2", u8"自動表示はﾍﾟｰｼﾞ単位"),
    flag<&Settings::PageMode>(117, "PageMode", u8"半ﾍﾟｰｼﾞｽｸﾛｰﾙする"),
    bitFlag<&Settings::SakujyoMode, 1>(136, "keepSelection", u8"選択を保持する"),
    check(137, "delimiters", u8"ﾃﾞﾙﾐﾀ処理有効", delimiters, setDelimiters),
    bitFlag<&Settings::SepaMode, 1>(138, "hpNumberFirst", u8"HPｺﾒﾝﾄ番号は最初"),
    digits(112, "TABNo", u8"ﾀﾌﾞ数", 2, whole<&Settings::TABNo>, setWhole<&Settings::TABNo>),
    digits(113, "AutoDispTime", u8"自動表示時間(0.1秒)", 2, whole<&Settings::AutoDispTime>,
           setWhole<&Settings::AutoDispTime>),
};

constexpr SettingsForm kForm = {"SousaSet", u8"操作の設定", kFields, nullptr};

}  // namespace

const SettingsForm& operationForm() {
    return kForm;
}

// The settings in memory are updated first, because the write takes its values from them. A false
// result therefore reports the write alone: settings already has the new values by then.
bool confirmOperationSettings(const Settings& copy, Settings& settings, SettingsProfile& profile) {
    applyForm(kForm, copy, settings);
    return writeOperationSettings(profile, settings);
}

}  // namespace kelm

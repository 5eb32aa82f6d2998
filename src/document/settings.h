#pragma once
// The program-wide settings record. Every core layer reads it, so it lives here; the shell
// reads and writes it from the profile file. Fields carry the names of their profile keys and
// start at the program's built-in values. Texts are CP932.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kelm {

// A colour as the profile stores it: each component 0-255.
struct Rgb {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A window rectangle and state (0 normal, 1 maximised, 2 minimised).
struct WindowPlacement {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int16_t state = 0;

    // A rectangle of four zeros asks the window system to place the window itself.
    bool systemDefault() const { return left == 0 && top == 0 && width == 0 && height == 0; }

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// WindowPlacement::state, also the state a closing window reports.
inline constexpr std::int16_t kWindowNormal = 0;
inline constexpr std::int16_t kWindowMaximized = 1;
inline constexpr std::int16_t kWindowMinimized = 2;

inline constexpr Rgb kWhite = {0xff, 0xff, 0xff};

inline constexpr std::size_t kColorItems = 24;
inline constexpr std::size_t kCustomColors = 16;
inline constexpr std::size_t kKeySlots = 80;
inline constexpr std::size_t kMouseSlots = 24;  // shift state × 6 + mouse action
inline constexpr std::size_t kIconSlots = 26;

// Three light tints, then white.
constexpr std::array<Rgb, kCustomColors> defaultCustomColors() {
    std::array<Rgb, kCustomColors> colors;
    colors.fill(kWhite);
    colors[0] = {0xe0, 0xff, 0xaa};
    colors[1] = {0xff, 0xff, 0x99};
    colors[2] = {0xdd, 0xff, 0xff};
    return colors;
}

// Command codes 0-114, one per key slot or mouse action of one shift state.
using KeyBindings = std::array<std::uint8_t, kKeySlots>;
using MouseBindings = std::array<std::uint8_t, kMouseSlots>;

struct Settings {
    // Window geometry.
    WindowPlacement Window;
    WindowPlacement WindowMDI;

    // Display.
    std::int16_t SpeadIcon = 1;  // digits, see splitSpeadIcon
    std::int16_t FunctionKey = 0;
    std::int16_t Display = 2;  // digits, see splitDisplay
    std::int16_t Status = 1;
    std::int16_t Oyatitle = 1;
    std::int16_t DispSpace = 1;
    std::int16_t Vscroll = 1;
    std::int16_t Hscroll = 1;
    std::int16_t Vscroll2 = 1;
    std::int16_t Hscroll2 = 1;
    std::int16_t Line = 5;
    std::int16_t Keta = 40;
    std::int16_t TitleMoji = 80;
    std::int16_t ScrollUp = 0;
    std::int16_t ScrollDown = 0;
    std::int16_t FileDlgMode = 0;

    // Fonts: parent-title line, title screen, content screen, status line. Sizes in points.
    std::string OyaFontName = "FixedSys";
    std::string FontName = "FixedSys";
    std::string FontName2 = "FixedSys";
    std::string StsFontName = "FixedSys";
    std::int16_t OyaFontSize = 12;
    std::int16_t FontSize = 12;
    std::int16_t FontSize2 = 12;
    std::int16_t StsFontSize = 12;
    std::int16_t OyaBold = 0;  // bit 0 bold, bit 1 italic
    std::int16_t Bold = 0;
    std::int16_t Bold2 = 0;
    std::int16_t StsBold = 0;
    std::int16_t Linesize = 0;
    std::int16_t Linesize2 = 0;

    // Colours: the 24 colour items in their fixed order, and the chooser's custom colours.
    std::array<Rgb, kColorItems> Color = {{
        {0xe0, 0xff, 0xaa}, {0xff, 0xff, 0x99}, {0xdd, 0xff, 0xff}, {0x00, 0x00, 0xff},
        {0x00, 0x80, 0x00}, {0x00, 0x80, 0x80}, {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00},
        {0x00, 0x00, 0x80}, {0x80, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x80, 0x80, 0x80},
        {0x80, 0x80, 0x00}, {0x00, 0x80, 0x00}, {0x00, 0x00, 0x80}, {0x00, 0x00, 0x00},
        {0x80, 0x80, 0x00}, {0x80, 0x00, 0x00}, {0xff, 0xff, 0x00}, {0x00, 0xff, 0x00},
        {0xff, 0x00, 0x00}, {0x00, 0xff, 0xff}, {0xff, 0xff, 0x99}, {0xdd, 0xff, 0xff},
    }};
    std::array<Rgb, kCustomColors> Color2 = defaultCustomColors();

    // Bindings: title screen (no suffix) and content screen (suffix 2), per shift state.
    // Reading the profile keeps every slot it does not name, so the key and mouse tables must
    // hold the built-in bindings before the profile is read.
    KeyBindings Key{};
    KeyBindings SKery{};
    KeyBindings CKey{};
    KeyBindings SCKey{};
    KeyBindings Key2{};
    KeyBindings SKery2{};
    KeyBindings CKey2{};
    KeyBindings SCKey2{};
    MouseBindings Mouse{};
    MouseBindings Mouse2{};
    std::array<std::int16_t, kIconSlots> Icon = {1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                                 19, 20, 21, 22, 23, 24, 25, 26};
    std::int16_t DClick = 0;

    // Operation.
    std::int16_t JumpMode = 0;
    std::int16_t StartMode = 0;  // see splitStartMode
    std::int16_t TopendMode = 0;
    std::int16_t EndMode = 1;
    std::int16_t SakujyoMode = 1;  // bit 0 ask before rewriting on closing, bit 1 keep selection
    std::int16_t ReturnMode = 0;
    std::int16_t TABCRMode = 1;
    std::int16_t TitleMode = 0;  // bit 0: date in forum titles; bit 1: delimiter processing off
    std::int16_t SepaMode = 1;   // bit 0: separator titles; bit 1: HP comment number first
    std::int16_t KeyShiftMode = 0;
    std::int16_t PageMode = 0;
    std::int16_t PageMode2 = 0;
    std::int16_t AutoDispTime = 10;  // tenths of a second
    std::int16_t NotSaveMode = 1;    // bit 0 forums, bit 1 mail, bit 2 HP
    std::int16_t BuzzerMode = 1;
    std::int16_t TopEndMode2 = 1;
    std::int16_t ExecMode = 0;  // bit 0 hand logs to their script's instance, bit 1 post numbers
    std::int16_t TABNo = 8;     // tab width in columns
    std::int16_t MesTitleMode = 0;
    std::int16_t Batmode = 1;
    std::int16_t LogEndMode = 0;  // digits, see splitLogEndMode

    // Environment and paths. An empty directory means the current one; an empty LogoutDir
    // means the directory that was current at start-up. LogoutDir is kept as typed: there are
    // no drive letters to split off on POSIX.
    std::string Editor = "notepad.exe";
    std::int16_t EditMode = 1;
    std::string Innyou;
    std::string LogDir;
    std::string LogSafix2 = "*.log";
    std::string LogXDir;
    std::string LogXSafix = "*.log";
    std::string KiriDir;
    std::string KiriSafix = "txt";
    std::string HatuDir;
    std::string HatuSafix = "txt";
    std::string TitleDir;
    std::string TitleSafix = "txt";
    std::string BakDir;
    std::string SavSafix = "SAV";
    std::string DatFile;
    std::string ZebSafix = "ZEB";
    std::string LogoutDir;
    std::string CFGfile = "DAZEDUR.CFG";
    std::int16_t Tagmode = 0;
    std::int16_t Tagmode2 = 0;
    std::int16_t Rirekimode = 1;
    std::int16_t RirekiNo = 9;

    // Options the file dialogs and the post dialog remember.
    std::int16_t SortMode = 0;   // order 0-4, plus 128 for today only
    std::int16_t OyaSort = 0;    // 1: the heading list of 親ﾀｲﾄﾙ移動 sorted by title
    std::int16_t Writemode = 0;  // bit 0 read-only, bit 1 one document
    std::int16_t LogOutMode = 0;
    std::int16_t AddMode = 0;
    std::int16_t HatuTypeMode = 0;
    std::int16_t HatuCopyMode = 1;
    std::int16_t HatuClipMode = 1;
    std::int16_t HatuMode2 = 1;

    // Print layout. An empty PrtFont means the first font the printer offers.
    std::int16_t Prttop = 0;
    std::int16_t Prtbtm = 0;
    std::int16_t Prtleft = 0;
    std::int16_t Prtright = 0;
    std::string PrtFont;
    std::int16_t PrtSize = 10;
    std::int16_t Prtbold = 0;
    std::int16_t Prtpage = 0;  // bit 0 page number, bit 1 date, bit 2 file name
    std::int16_t Prtgyo = 0;
    // Our own: pages go to a PDF file in PrtPdfDir (the home directory when empty) when
    // PrtPdf is 1 or there is no printer.
    std::int16_t PrtPdf = 0;
    std::string PrtPdfDir;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// Digits of a packed key, taken from the value as the profile writes it (unsigned), so that a
// hand-edited negative value still gives digits 0-9.
constexpr std::int16_t packedDigit(std::int16_t value, int position) {
    unsigned v = static_cast<std::uint16_t>(value);
    for (int i = 0; i < position; ++i) v /= 10;
    return static_cast<std::int16_t>(v % 10);
}

struct StartModeSwitches {
    bool treeStart = false;  // start new logs in comment-tree mode
    bool showAll = false;    // the comment tree shows all items
};

constexpr StartModeSwitches splitStartMode(std::int16_t value) {
    switch (value) {
        case 1:
            return {true, false};
        case 2:
            return {true, true};
        case 3:
            return {false, true};
        default:
            return {};
    }
}

constexpr std::int16_t combineStartMode(StartModeSwitches s) {
    if (s.treeStart) return s.showAll ? 2 : 1;
    return s.showAll ? 3 : 0;
}

// SpeadIcon's positions; 0 is no bar.
inline constexpr std::int16_t kSpeedBarTop = 1;
inline constexpr std::int16_t kSpeedBarRight = 2;  // along the right edge
inline constexpr std::int16_t kSpeedBarPopUp = 3;

struct SpeedBarChoice {
    std::int16_t position = kSpeedBarTop;
    bool large = false;
};

constexpr SpeedBarChoice splitSpeadIcon(std::int16_t value) {
    return {packedDigit(value, 0), packedDigit(value, 1) != 0};
}

constexpr std::int16_t combineSpeadIcon(SpeedBarChoice c) {
    return static_cast<std::int16_t>((c.large ? 10 : 0) + c.position);
}

struct DisplayChoice {
    std::int16_t layout = 2;  // 0 split horizontally, 1 split vertically, 2 switch
    bool startInContent = false;
    bool threeD = false;
};

constexpr DisplayChoice splitDisplay(std::int16_t value) {
    return {packedDigit(value, 0), packedDigit(value, 1) != 0, packedDigit(value, 2) != 0};
}

constexpr std::int16_t combineDisplay(DisplayChoice c) {
    return static_cast<std::int16_t>((c.threeD ? 100 : 0) + (c.startInContent ? 10 : 0) + c.layout);
}

struct LogEndChoice {
    std::int16_t afterBatch = 0;     // 0 leave, 1 delete, 2 delete and keep a copy, 3 stay open
    std::int16_t afterOrganize = 0;  // 0 stay open, 1 delete, 2 delete and keep a copy, 3 close
};

constexpr LogEndChoice splitLogEndMode(std::int16_t value) {
    return {packedDigit(value, 0), packedDigit(value, 1)};
}

constexpr std::int16_t combineLogEndMode(LogEndChoice c) {
    return static_cast<std::int16_t>(c.afterOrganize * 10 + c.afterBatch);
}

// Width of the title field that TitleMoji leaves: 30 for 80 columns, 70 for 160.
constexpr int titleFieldWidth(std::int16_t titleMoji) {
    return (titleMoji - 20) / 2;
}

}  // namespace kelm

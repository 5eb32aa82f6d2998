/*
 * Decides whether a log line is a typed command, or a question, menu or list line that counts as
 * one, and returns a code for the kind of screen it leads to. recognizeCommand tries the fixed
 * texts first; other lines go through typedCommand, which parts prompt from command, then
 * judgeCommand and judgeOtherCommand. A result of 0 can still have changed the state: some
 * commands only leave a note, such as guestMode or requestedId, for later steps to read.
 */
#include "recognizer/command_recognizer.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "recognizer/info_line_columns.h"
#include "recognizer/item_parsers.h"
#include "recognizer/look_ahead.h"
#include "recognizer/recognizer_text.h"
#include "text/encoding.h"

namespace kelm {

namespace {

// A clipping menu fits on one screen; a menu without its prompt is given up there.
constexpr int kClippingMenuLines = 24;
// The '>' of a prompt that starts with a letter must lie within this many bytes; one further along
// is taken as part of ordinary text.
constexpr std::size_t kPromptColumns = 10;
// "PROF " takes 5 of these bytes, which leaves at most 8 for the ID.
constexpr std::size_t kProfileCommandBytes = 13;

// Compared whole: as a prefix, "T" would claim every command that starts with that letter.
constexpr std::string_view kNavigationCommands[] = {
    "MEMBER", "MAIL", "BBS", "BOARD", "MYFORUM", "CB",  "HELLO", "TOP",
    "T",      "TT",   "NIF", "FORUM", "OFF",     "BYE", "LOG",
};
constexpr std::string_view kScreenCommands[] = {
    "COM", "COMP", "WRITE", "SAY", "ANN",  "BUL", "RTC", "OPT",
    "E?",  "MEM",  "RVL",   "SDL", "MCHK", "SYM", "RTN",
};
// Compared as prefixes, so that a command with arguments, such as "DIR 5", matches too.
constexpr std::string_view kScreenCommandStarts[] = {
    "LIB", "MES", "RX", "DL", "LX", "DIR", "HELP", "UST", "DEL",
};

// Texts every line is compared with, converted once.
struct CommandTexts {
    std::string prompt = sjis(u8"＞");
    std::string guestPrompt = sjis(u8"＞GUE");
    std::string optionPrompt = sjis(u8"＞OPT");
    std::string partyQuestion = sjis(u8"ID (改行の");
    std::string profileQuestion = sjis(u8"ID（改行で終了）");
    std::string profileAnswer = sjis(u8"：");
    std::string clippingMenu = sjis(u8"ニュースを読む");
};

const CommandTexts& texts() {
    static const CommandTexts t;
    return t;
}

template <std::size_t N>
bool isOneOf(std::string_view text, const std::string_view (&list)[N]) {
    for (std::string_view word : list)
        if (text == word) return true;
    return false;
}

template <std::size_t N>
bool startsWithOneOf(std::string_view text, const std::string_view (&list)[N]) {
    for (std::string_view word : list)
        if (text.starts_with(word)) return true;
    return false;
}

// prompt points into the caller's line, which must outlive this object; command is a copy of its
// own.
struct TypedCommand {
    std::string_view prompt;  // the line up to the command
    std::string command;      // upper-cased
};

// Letters are compared in upper case; a double-byte character is copied whole.
std::string commandText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The second byte of a CP932 character can have the value of a lower-case letter, and
        // changing it would make another character.
        if (isDoubleByteAt(text, i)) {
            out.append(text, i, 2);
            ++i;
            continue;
        }
        char c = text[i];
        // A tab counts as a blank, so a command name followed by a tab still matches tests such as
        // "GO ".
        if (c == '\t') c = ' ';
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        out += c;
    }
    return out;
}

// Splits "HP>gue" into the prompt "HP>" and the command "GUE". The prompt keeps its '>' and its
// case, because later tests compare it whole.
std::optional<TypedCommand> typedCommand(const CommandTexts& words, std::string_view line) {
    std::size_t at;
    if (startsWithText(line, words.prompt)) {
        at = 2;
    } else if (line.starts_with(">")) {
        at = 1;
    } else if (letterAt(line, 0)) {
        std::size_t mark = findChar(cutToBytes(line, kPromptColumns), '>');
        if (mark == std::string_view::npos) return std::nullopt;
        at = mark + 1;
    } else {
        return std::nullopt;
    }
    std::string_view command = line.substr(at);
    // A blank or a double-byte character right after the prompt means text, not a command, so ">
    // quoted" is turned down.
    if (command.empty() || command[0] == ' ' || isDoubleByteAt(command, 0)) return std::nullopt;
    return TypedCommand{line.substr(0, at), commandText(command)};
}

// An empty string would pass, but typedCommand never hands one on.
bool isPlainNumber(std::string_view command) {
    if (command.size() > 2) return false;
    for (char c : command)
        if (c < '0' || c > '9') return false;
    return true;
}

// The two room characters a command names, if it names a room.
std::optional<std::string_view> roomCharacters(const Recognition& r, const TypedCommand& t) {
    // The result points into t.command and is valid only as long as t is.
    std::string_view c = t.command;
    if (c.starts_with("LIB ") || c.starts_with("MES ")) return c.substr(4, 2);
    if (c.starts_with("DL ") || c.starts_with("RX ") || c.starts_with("LX ")) return c.substr(3, 2);
    // Inside a room a single character at this prompt is not read as a room; a lone digit then
    // reaches isPlainNumber and leaves roomNo as it was.
    if (t.prompt == texts().prompt && (r.state.roomNo == 0 || c.size() > 1)) return c.substr(0, 2);
    return std::nullopt;
}

// "MOV name": the party the user moves to.
void notePartyMove(Recognition& r, std::string_view command) {
    std::size_t space = command.find(' ');
    std::string_view argument;
    if (space != std::string_view::npos) {
        argument = command.substr(space);
        // When only blanks follow, find_first_not_of returns npos; the minimum turns that into the
        // full length, and the argument becomes empty.
        argument.remove_prefix(std::min(argument.find_first_not_of(' '), argument.size()));
    }
    clearField(r.state.partyTitle);
    setField(r.state.partyName, argument);
}

bool isProfileRequest(std::string_view c) {
    return c.starts_with("PROF ") && singleByteAt(c, 5) && digitAt(c, 8) &&
           c.size() <= kProfileCommandBytes;
}

int judgeOtherCommand(Recognition& r, std::string_view line, const TypedCommand& t, bool repeated) {
    const std::string& c = t.command;
    if (c == "LX") {
        // appendScreenStart judges the same line a second time with repeated set; without this
        // test one "LX" would move on two rooms.
        if (!repeated) r.state.roomNo = roomOrFirst(r.state.roomNo + 1);
        return 1;
    }
    // Done before the "GUE" and "TIT" tests below, which set guestMode anew. inMessages is cleared
    // here because those two return 0, and recognizeEveryPart clears it only for other codes.
    if (t.prompt == "HP>") {
        r.state.guestMode = 0;
        r.state.inMessages = 0;
    }
    if (t.prompt == "MAIL>") r.state.inMessages = 0;
    if (c.starts_with("GO ")) return 4;
    if (isOneOf(c, kNavigationCommands)) return 2;
    if (c.starts_with("MOV")) {
        if (c.size() > 8) notePartyMove(r, c);
        return 2;
    }
    if (t.prompt == "HP>" && c.starts_with("GUE")) {
        r.state.guestMode = 2;
        return 0;
    }
    if (t.prompt == "HP>" && c.starts_with("TIT")) {
        r.state.guestMode = 3;
        return 0;
    }
    // Code 3 is noted as pending like the others, but recognizeEveryPart then goes on to look for
    // a heading on this same line instead of stopping.
    if (line.starts_with(texts().guestPrompt)) return 3;
    if (c == "SMAIL" || c == "SENDMAIL") {
        r.loader.mailForumContext = 2;
        return 2;
    }
    if (isProfileRequest(c)) {
        setField(r.state.requestedId, std::string_view(c).substr(5));
        // Mode 4 makes recognizeEveryPart append a member profile from requestedId; returning 0
        // keeps this line from being noted as a pending command.
        r.state.guestMode = 4;
        return 0;
    }
    if (line.starts_with(texts().optionPrompt) || isOneOf(c, kScreenCommands) ||
        startsWithOneOf(c, kScreenCommandStarts) || line.starts_with("CCS(") ||
        line.starts_with("PATIO("))
        return 1;
    return 0;
}

// Rooms are tried before plain numbers, and both before the command words, so whatever reads as a
// room number sets roomNo first.
int judgeCommand(Recognition& r, std::string_view line, const TypedCommand& t, bool repeated) {
    const std::string& c = t.command;
    if (c == "SET DLM ON" && (r.settings.TitleMode & 2) == 0) {
        r.state.dlmRequested = true;
        return 0;
    }
    if (c == "SET DLM OFF" || c.starts_with("#")) {
        r.state.dlmRequested = false;
        r.doc.skipToPrompt = false;
        // "SET DLM OFF" ends here, while a command starting with "#" is judged further.
        if (!c.starts_with("#")) return 0;
    }
    if (std::optional<std::string_view> chars = roomCharacters(r, t)) {
        int room = parseRoomNumber(*chars);
        // A negative result means that the characters name no room, and the command goes on to the
        // tests below.
        if (room >= 0) {
            r.state.roomNo = roomOrFirst(room);
            return 1;
        }
    }
    if (isPlainNumber(c)) return 1;
    return judgeOtherCommand(r, line, t, repeated);
}

// "ID（改行で終了）" asks whose profile to show; the answer is on the next line.
void noteProfileQuestion(Recognition& r) {
    char next[kRecognizerLineBytes];
    if (peekNextLine(r.doc, next) != 0) return;
    std::string_view answer(next);
    if (answer.starts_with(texts().profileAnswer) && singleByteAt(answer, 2) &&
        digitAt(answer, 9)) {
        // The ID starts at byte 2, behind the double-byte "：".
        setField(r.state.requestedId, fieldAt(answer, 2, 20));
        r.state.guestMode = 4;
    }
}

// "ニュースを読む" lists the clipping folders and the user picks one at the "＞" prompt.
void readClippingMenu(Recognition& r) {
    RecognizerState& s = r.state;
    // Names left from an earlier menu would otherwise show up in this menu's heading.
    std::memset(s.clippingNames, 0, sizeof s.clippingNames);
    s.clipboardNo = 0;
    LookAhead ahead(r.doc);
    char next[kRecognizerLineBytes];
    int slot = 0;
    for (int n = 0; n < kClippingMenuLines && ahead.next(next) == 0; ++n) {
        std::string_view line(next);
        // The prompt takes two bytes, so the digit is at byte 2: "＞2" sets clipboardNo to 2 and
        // takes the name from clippingNames[1]. Any digit other than 1 to 3 leaves clipboardNo at
        // 0 and the heading unchanged.
        if (line.starts_with(texts().prompt) && digitAt(line, 2)) {
            int folder = line[2] - '0';
            if (folder < 1 || folder > 3) return;
            s.clipboardNo = static_cast<std::int16_t>(folder);
            setField(s.clippingHeading, sjis(u8"- ｸﾘｯﾌﾟﾎﾞｰﾄﾞ(") + std::to_string(folder) + ") : " +
                                            std::string(fieldText(s.clippingNames[folder - 1])));
            return;
        }
        // Lines before the prompt fill the slots in order, each name from byte 4 on; lines beyond
        // the last slot are read but not kept.
        if (slot < kClippingSlots) setField(s.clippingNames[slot++], tailAt(line, 4));
    }
}

bool isMailListLine(std::string_view line) {
    return line.starts_with("---/ ") && line.find("/---------") != std::string_view::npos;
}

}  // namespace

// Has to let through every line recognizeCommand acts on, since isPlainBodyLine drops the others
// inside a message. A new text there that starts with another byte needs its lead byte here as
// well.
bool mayBeCommand(std::string_view line) {
    if (line.empty()) return false;
    // The prompt "＞" and the clipping menu's line are double-byte; every other line this
    // answers to starts with a letter, '>' or '-'. Their lead bytes are compared first, so
    // that the texts are looked up for few lines.
    constexpr char kPromptLead = '\x81';
    constexpr char kClippingMenuLead = '\x83';
    char c = line[0];
    if (c == kPromptLead) return true;
    // Ordinary text can share this lead byte, so the whole line is compared.
    if (c == kClippingMenuLead) return line == texts().clippingMenu;
    return letterAt(line, 0) || c == '>' || c == '-';
}

int recognizeCommand(Recognition& r, std::string_view text, bool repeated) {
    // While skipToPrompt is set, no line is judged and no state changes.
    if (r.doc.skipToPrompt) return 0;
    std::string_view line(text);
    RecognizerState& s = r.state;
    // Looked up once: every line is compared with several of them.
    const CommandTexts& words = texts();
    if (startsWithText(line, words.partyQuestion)) {
        // The party takes its name from the sender ID that the last mail list line or other loader
        // step left behind.
        setField(s.partyName, fieldText(r.loader.senderId));
        clearField(s.partyTitle);
        return 1;
    }
    if (startsWithText(line, words.profileQuestion)) {
        noteProfileQuestion(r);
        return 0;
    }
    if (line == words.clippingMenu) {
        readClippingMenu(r);
        return 1;
    }
    if (isMailListLine(line)) {
        // Without a digit at byte 8 the text is not taken as an ID and the earlier senderId stays;
        // the line still counts as a mail list line.
        if (singleByteAt(line, 5) && digitAt(line, 8))
            storeId(r.loader.senderId, sizeof r.loader.senderId, parseId(line.substr(5)));
        return 3;
    }
    if (line.starts_with("NetNews ")) {
        // The character right after the 8 bytes of "NetNews " is the kind. Forum name and room are
        // cleared, so that those of an earlier forum do not carry over.
        s.netNewsKind = charAt(line, 8);
        clearField(s.forumName);
        s.roomNo = 0;
        return 0;
    }
    std::optional<TypedCommand> typed = typedCommand(words, line);
    return typed ? judgeCommand(r, line, *typed, repeated) : 0;
}

}  // namespace kelm

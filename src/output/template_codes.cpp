/*
 * Gives the text for the letter after "$". dollarCodeValue asks three switches in turn, for the
 * item's fields, the clock, and the log names and post values, and takes the first answer. An
 * empty string means a known code with nothing to show, while no value means that the letter is no
 * code, and the expander treats the two differently. The time is passed in, so a caller can use
 * one reading for a whole template.
 */
#include "output/template_codes.h"

#include <cstdio>
#include <string_view>

#include "output/handle_honorific.h"
#include "output/messages.h"
#include "output/output_fields.h"
#include "output/reply_count.h"
#include "text/encoding.h"

namespace kelm {

namespace {

constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "%02d", without printf: a header is expanded once per item of a copy.
std::string twoDigits(int value) {
    if (value >= 0 && value < 10) return {'0', static_cast<char>('0' + value)};
    return std::to_string(value);
}

// A clock out of its range gives an empty name rather than a read past a table.
template <std::size_t N>
std::string_view nameAt(const char* const (&names)[N], int i) {
    return i >= 0 && i < static_cast<int>(N) ? names[i] : "";
}

// Control bytes become blanks; the subject ends at its first line break.
std::string cleanSubject(std::string_view subject) {
    std::string out;
    for (char c : subject) {
        if (c == '\r' || c == '\n') break;
        // The cast matters where char is signed: the bytes of a double-byte character would
        // otherwise be negative, count as control bytes and turn into blanks.
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out;
}

}  // namespace

std::optional<std::string> clockCodeValue(char letter, const LocalTime& t) {
    switch (letter) {
        case 'D':
            return twoDigits(t.day);
        case 'H':
            return twoDigits(t.hour);
        case 'J':
            // Both midnight and noon give "00", and 13 gives "01"; "$P" tells the halves of the
            // day apart.
            return twoDigits(t.hour % 12);
        case 'M':
            return twoDigits(t.minute);
        case 'S':
            return twoDigits(t.second);
        case 'T':
            return twoDigits(t.month);
        case 'Y':
            // 2005 leaves 5, which becomes "05".
            return twoDigits(t.year % 100);
        case 'y': {
            // Room for the longest 32-bit number with its sign and the closing NUL.
            char digits[16];
            std::snprintf(digits, sizeof digits, "%04d", t.year);
            return digits;
        }
        case 'a':
            if (t.month < 1 || t.month > 12) return std::string();
            // Month 10 is "A" and 12 is "C". The check above keeps the index inside the twelve
            // characters.
            return std::string(1, "123456789ABC"[t.month - 1]);
        case 'P':
            return std::string(t.hour < 12 ? "AM" : "PM");
        case 'V':
            return t.weekday >= 0 && t.weekday < 7 ? sjis(kWeekdayNames[t.weekday]) : "";
        case 'W':
            return std::string(nameAt(kWeekdays, t.weekday));
        case 'w':
            // Taking three characters of an empty name is valid and gives an empty name, so a
            // weekday out of range needs no check here.
            return std::string(nameAt(kWeekdays, t.weekday).substr(0, 3));
        case 'v':
            // Month 0 becomes -1, which nameAt turns into an empty name.
            return std::string(nameAt(kMonths, t.month - 1));
        default:
            return std::nullopt;
    }
}

namespace {

// Values that come from the item being written. dollarCodeValue marks them as log text, so a
// letter moved from here to another switch loses that mark.
std::optional<std::string> itemValue(char letter, const TemplateContext& c) {
    const OutputFields& f = c.fields;
    switch (letter) {
        case 'A':
            return f.shortForumCode;
        case 'B':
            return f.roomCode;
        case 'C':
            return f.paddedMsgNo;
        case 'c':
            return f.msgNo;
        case 'd':
            return f.headerDate;
        case 'F':
            return f.forumCode;
        case 'h':
            return handleWithHonorific(f.handle, c.handleList);
        case 'I':
            return f.ownerId;
        case 'i':
            return f.senderId;
        case 'j':
            return f.headerTime;
        case 'N':
            return f.roomNo2;
        case 'n':
            return f.roomNo;
        case 'O':
        case 't':
            return f.sectionTitle;
        case 'p':
            return f.commentTo;
        case 'R':
            // The subject is cleaned first, so the reply count is taken from its first line only.
            return replyCounted(cleanSubject(f.subject), '^');
        case 'r':
            return replyCounted(cleanSubject(f.subject), '*');
        case 's':
            return cleanSubject(f.subject);
        default:
            return std::nullopt;
    }
}

std::optional<std::string> otherValue(char letter, const TemplateContext& c) {
    switch (letter) {
        case 'f':
            return c.names.path;
        case 'X':
            return c.names.fileName;
        case 'x':
            return c.names.baseName;
        case 'k':
            return std::string(c.post.numberList);
        case 'L':
            return std::string(c.post.paddedNumber);
        case 'l':
            return std::string(c.post.number);
        // These four are codes that insert nothing. Without them the letter itself would appear in
        // the text. For "$e" the expander also skips the character that follows.
        case 'e':
        case 'U':
        case 'Z':
        case 'z':
            return std::string();
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<CodeValue> dollarCodeValue(char letter, const TemplateContext& context,
                                         const LocalTime& now) {
    // The three switches share no letter, so their order changes no value. A letter added to two
    // of them would be answered by the earlier one.
    if (std::optional<std::string> v = itemValue(letter, context)) return CodeValue{*v, true};
    if (std::optional<std::string> v = clockCodeValue(letter, now)) return CodeValue{*v, false};
    if (std::optional<std::string> v = otherValue(letter, context)) return CodeValue{*v, false};
    return std::nullopt;
}

}  // namespace kelm

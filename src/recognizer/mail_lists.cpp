// Mail list lines in the two layouts of the mail box, mail that came through a gateway from
// another network, and absence notices.

#include <string>

#include "recognizer/info_line_columns.h"
#include "recognizer/information_page_shapes.h"
#include "recognizer/item_parsers.h"
#include "recognizer/look_ahead.h"
#include "recognizer/section_headings.h"
#include "text/encoding.h"
#include "text/trimmed.h"

namespace kelm {

namespace {

constexpr int kMailScreen = 3;
constexpr int kListConsumed = 2;

// The long layout: a number, the sender, then a "YY/MM/DD HH:MM" date.
constexpr std::size_t kSenderColumn = 4;
constexpr std::size_t kDateColumn = 40;
constexpr std::size_t kDateEnd = 54;
// A gateway mail names its gateway from byte 4 of the line below the list line, and its real
// sender on the "From: " header line, the fourth line below the list line.
constexpr std::size_t kGatewayColumn = 4;
constexpr int kFromLineBelow = 4;
constexpr std::size_t kNameBytes = 17;
constexpr std::size_t kNameWidth = 19;
constexpr std::size_t kAddressBytes = 8;

struct MailSender {
    std::string name;
    std::string address;
};

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

// Between open and close, or to the end of the text when close is missing.
std::string_view enclosed(std::string_view text, std::size_t open, char close) {
    std::string_view inner = text.substr(open + 1);
    return inner.substr(0, inner.find(close));
}

// "From: "Name" <address>", "From: Name <address>", "From: address (Name)" or a bare
// address. The bytes searched for are below any trail byte, so a plain search cannot stop
// inside a double-byte character.
MailSender parseFromLine(std::string_view from) {
    from = trimmed(from, " ");
    std::size_t angle = from.find('<');
    if (angle != std::string_view::npos) {
        std::string_view name = trimmed(from.substr(0, angle), " ");
        if (name.starts_with('"')) name = enclosed(name, 0, '"');
        return {std::string(name), std::string(trimmed(enclosed(from, angle, '>'), " "))};
    }
    std::size_t paren = from.find('(');
    if (paren != std::string_view::npos)
        return {std::string(trimmed(enclosed(from, paren, ')'), " ")),
                std::string(trimmed(from.substr(0, paren), " "))};
    return {std::string(), std::string(from.substr(0, from.find(' ')))};
}

bool isGatewayLine(std::string_view line) {
    std::string_view sender = tailAt(line, kGatewayColumn);
    return sender.starts_with("INET GATE ") || sender.starts_with("WIDE GATE ") ||
           sender.starts_with(sjis(u8"ＮＥＴ連携"));
}

// The sender of a gateway mail, from its "From: " header line below the list line; the read
// position goes back afterwards. No value when that header is cut off.
std::optional<MailSender> gatewaySender(LogDocument& doc) {
    LookAhead ahead(doc);
    char line[kRecognizerLineBytes];
    for (int i = 0; i < kFromLineBelow; ++i)
        if (ahead.next(line) == kEndOfFile) return std::nullopt;
    std::string_view from(line);
    if (!from.starts_with("From: ")) return std::nullopt;
    return parseFromLine(from.substr(6));
}

std::string gatewayTitle(const MailSender& sender, std::string_view date) {
    std::string address(cutToBytes(sender.address, kAddressBytes));
    return padded(cutToBytes(sender.name, kNameBytes), kNameWidth) + ' ' +
           padded(address, kAddressBytes) + "  " + std::string(date) + "  ";
}

bool fitsShortLayout(std::string_view line) {
    return byteAt(line, 34, '/') && byteAt(line, 40, ':') && digitAt(line, 1) &&
           digitAt(line, 32) && digitAt(line, 33);
}

bool fitsLongLayout(std::string_view line) {
    return byteAt(line, 42, '/') && byteAt(line, 45, '/') && byteAt(line, 51, ':') &&
           digitAt(line, 1) && digitAt(line, 40) && digitAt(line, 41) && digitAt(line, 43) &&
           digitAt(line, 44);
}

// The subject is on the line below; it stays there for the load loop to read again.
int appendShortLayoutEntry(Recognition& r, std::string_view line) {
    char subject[kRecognizerLineBytes];
    if (peekNextLine(r.doc, subject) == kEndOfFile) return kEndOfFile;
    if (ensureScreen(r, kMailScreen) < 0) return -1;
    if (appendEntry(r, kKindMailEntry, std::string(line) + "  " + subject) < 0) return -1;
    setEntryMsgNo(r, parseNumber(line));
    setEntrySenderId(r, tailAt(line, byteAt(line, 22, '>') ? 23 : 22));
    return kListConsumed;
}

int appendLongLayoutEntry(Recognition& r, std::string_view line) {
    char below[kRecognizerLineBytes];
    if (peekNextLine(r.doc, below) == kEndOfFile) return kEndOfFile;
    std::optional<MailSender> gateway;
    if (isGatewayLine(below)) gateway = gatewaySender(r.doc);
    if (ensureScreen(r, kMailScreen) < 0) return -1;
    std::string_view sender = fieldAt(line, kSenderColumn, kDateColumn);
    std::string_view date = fieldAt(line, kDateColumn, kDateEnd);
    std::string title =
        gateway ? gatewayTitle(*gateway, date) : std::string(sender) + std::string(date) + "  ";
    if (appendEntry(r, kKindMailEntry, title) < 0) return -1;
    setEntrySenderId(r, gateway ? std::string_view(gateway->address) : sender);
    setEntryMsgNo(r, parseNumber(line.substr(0, 2)));
    return kListConsumed;
}

bool fitsAbsenceNotice(std::string_view line) {
    return tailAt(line, 8) == sjis(u8"不在通知：") && singleByteAt(line, 0) &&
           singleByteAt(line, 1) && singleByteAt(line, 2) && digitAt(line, 3) && digitAt(line, 4) &&
           digitAt(line, 7);
}

// How many lines down the next non-empty one is, and its text.
int findNonEmptyLine(LogDocument& doc, char (&line)[kRecognizerLineBytes]) {
    LookAhead ahead(doc);
    int below = 0;
    do {
        if (ahead.next(line) == kEndOfFile) return kEndOfFile;
        ++below;
    } while (line[0] == '\0');
    return below;
}

}  // namespace

bool isMailListHeader(std::string_view line) {
    return line.starts_with("---/ ") && line.find("/-----/") != std::string_view::npos &&
           singleByteAt(line, 5) && digitAt(line, 8);
}

ShapeResult recognizeMailListEntry(Recognition& r, std::string_view line) {
    if (fitsShortLayout(line)) return appendShortLayoutEntry(r, line);
    if (fitsLongLayout(line)) return appendLongLayoutEntry(r, line);
    return std::nullopt;
}

// The notice's text follows on the next non-empty line and goes into the title.
ShapeResult recognizeAbsenceNotice(Recognition& r, std::string_view line) {
    if (!fitsAbsenceNotice(line)) return std::nullopt;
    char text[kRecognizerLineBytes];
    int below = findNonEmptyLine(r.doc, text);
    if (below == kEndOfFile) return kEndOfFile;
    if (ensureScreen(r, kMailScreen) < 0) return -1;
    if (appendEntry(r, kKindMailPost, std::string(line) + text) < 0) return -1;
    setEntrySenderId(r, line);
    for (int i = 0; i < below; ++i)
        if (consumeNextLine(r, text) == kEndOfFile) return kEndOfFile;
    return kListConsumed;
}

}  // namespace kelm

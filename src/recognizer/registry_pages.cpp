// Lines that start with a double-byte character: a library author's ID, the software
// registry's description pages and a party password prompt.

#include <string>

#include "document/append_node.h"
#include "recognizer/info_line_columns.h"
#include "recognizer/information_page_shapes.h"
#include "recognizer/look_ahead.h"
#include "recognizer/recognizer_text.h"
#include "recognizer/section_headings.h"
#include "text/encoding.h"

namespace kelm {

namespace {

constexpr int kRemittanceScreen = 44;
// Lines of a registry page after its number line that hold the fields of its title.
constexpr int kRegistryFieldLines = 5;

// Texts every line starting with a double-byte character is compared with, converted once.
struct RegistryTexts {
    std::string answer = sjis(u8"：");
    std::string authorIdQuestion = sjis(u8"作者ID");
    std::string passwordQuestion = sjis(u8"パスワード");
    std::string notes = sjis(u8"補足説明");
    std::string remittance = sjis(u8"送金代行確認");
};

const RegistryTexts& texts() {
    static const RegistryTexts t;
    return t;
}

struct RegistryFields {
    std::string number;
    std::string authorId;
    std::string authorName;
    std::string price;
    std::string shiValue;  // of the line starting "【シ"
};

// The value of a "【label】  value" line: the text after the bracket, without the spaces
// around it.
std::string valueOf(std::string_view line) {
    const std::string& close = sjis(u8"】");
    std::size_t i = 0;
    while (i < line.size() && !line.substr(i).starts_with(close))
        i += isDoubleByteAt(line, i) ? 2 : 1;
    std::string_view value = tailAt(line, i + close.size());
    const std::string& wideSpace = sjis(u8"　");
    while (value.starts_with(' ') || value.starts_with(wideSpace))
        value.remove_prefix(value.starts_with(' ') ? 1 : wideSpace.size());
    while (value.ends_with(' ')) value.remove_suffix(1);
    return std::string(value);
}

void takeField(RegistryFields& fields, std::string_view line) {
    if (line.starts_with(sjis(u8"【作者ID")))
        fields.authorId = valueOf(line);
    else if (line.starts_with(sjis(u8"【作者名")))
        fields.authorName = valueOf(line);
    else if (line.starts_with(sjis(u8"【シ")))
        fields.shiValue = valueOf(line);
    else if (line.starts_with(sjis(u8"【金")))
        fields.price = valueOf(line);
}

// Reads the lines below the number line and puts the read position back.
RegistryFields collectRegistryFields(LogDocument& doc, std::string_view numberLine) {
    RegistryFields fields;
    fields.number = valueOf(numberLine);
    LookAhead ahead(doc);
    char line[kRecognizerLineBytes];
    // The number line itself comes first; a page cut short by the end of the file keeps the
    // fields it has.
    if (ahead.next(line) == kEndOfFile) return fields;
    for (int i = 0; i < kRegistryFieldLines && ahead.next(line) != kEndOfFile; ++i)
        takeField(fields, line);
    return fields;
}

std::string registryTitle(const RegistryFields& f) {
    return sjis(u8"SW説明 ") + f.number + ' ' + f.authorId + ' ' + f.authorName + ' ' + f.price +
           ' ' + f.shiValue;
}

int recognizeRegistryPage(Recognition& r) {
    char numberLine[kRecognizerLineBytes];
    if (peekNextLine(r.doc, numberLine) == kEndOfFile) return kEndOfFile;
    std::string_view number(numberLine);
    if (!number.starts_with(sjis(u8"【SW番号")) || !digitAt(number, 20)) return 0;
    if (ensureScreen(r, kRemittanceScreen) < 0) return -1;
    RegistryFields fields = collectRegistryFields(r.doc, number);
    if (appendHeading(r.doc, r.loader, r.settings, kKindRegistryEntry, registryTitle(fields)) < 0)
        return -1;
    return consumeNextLine(r, numberLine) == kEndOfFile ? kEndOfFile : 1;
}

int takePartyTitleFromNextLine(Recognition& r) {
    char next[kRecognizerLineBytes];
    if (peekNextLine(r.doc, next) == kEndOfFile) return kEndOfFile;
    setField(r.state.partyTitle, next);
    return 1;
}

}  // namespace

ShapeResult recognizeRegistryLine(Recognition& r, std::string_view line) {
    if (!isDoubleByteAt(line, 0)) return std::nullopt;
    std::string_view prev = fieldText(r.loader.prevLine);
    if (line.starts_with(texts().answer)) {
        if (prev == texts().authorIdQuestion && letterAt(line, 2) && digitAt(line, 5)) {
            setField(r.state.partyName, tailAt(line, 2));
            clearField(r.state.partyTitle);
            return 1;
        }
        if (prev == texts().passwordQuestion) return takePartyTitleFromNextLine(r);
    }
    if (line == texts().notes || line == texts().remittance) return recognizeRegistryPage(r);
    return 0;
}

}  // namespace kelm

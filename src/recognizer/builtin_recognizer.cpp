#include "recognizer/builtin_recognizer.h"

#include <cstring>
#include <string>

#include "document/append_node.h"
#include "recognizer/command_recognizer.h"
#include "recognizer/heading_recognizer.h"
#include "recognizer/info_line_columns.h"
#include "recognizer/information_pages.h"
#include "recognizer/item_parsers.h"
#include "recognizer/message_headers.h"
#include "recognizer/node_start.h"
#include "recognizer/recognizer_text.h"
#include "recognizer/resumed_state.h"
#include "recognizer/section_headings.h"
#include "text/encoding.h"

namespace kelm {

namespace {

constexpr int kNotLooked = -100;  // the heading recognizer has not seen the line yet
constexpr int kNavigation = 2;
constexpr int kMailList = 3;
constexpr int kGoCommand = 4;
constexpr int kForumScreen = 4;
constexpr std::size_t kProfileIdBytes = 18;

bool isSentText(int code) {
    return code == 16 || code == 17 || code == 27 || code == 28;
}

}  // namespace

BuiltinRecognizer::BuiltinRecognizer(LogDocument& doc, LoaderState& loader,
                                     const Settings& settings, const RecognizerTables& tables)
    : m_r{doc, loader, m_state, settings, tables} {}

int BuiltinRecognizer::recognizeLine(char* text) {
    return recognizeEveryPart(text, std::strlen(text));
}

int BuiltinRecognizer::recognizeMeasured(char* text, std::size_t length) {
    if (isPlainBodyLine(std::string_view(text, length))) return 0;
    return recognizeEveryPart(text, length);
}

// A message's body is its text: there the chain looks only for a command, the next header
// and a room change line, and most lines start with a byte none of them starts with. A room
// change line starts with "－", whose lead byte is the prompt's, which mayBeCommand lets by.
bool BuiltinRecognizer::isPlainBodyLine(std::string_view line) const {
    const TitleNode* last = m_r.doc.lastNode;
    bool inBody = m_state.inMessages != 0 && (m_r.settings.TitleMode & 2) == 0 &&
                  m_state.guestMode != 4 && last && last->kind == kKindForumMessage &&
                  m_r.loader.pendingKind == 0;
    return inBody && !digitAt(line, 0) && !mayBeCommand(line);
}

int BuiltinRecognizer::recognizeEveryPart(char* text, std::size_t length) {
    // Measured once: every part of the chain looks at the whole line.
    const std::string_view line(text, length);
    int heading = kNotLooked;
    int command = recognizeCommand(m_r, line);
    if (command != 0) {
        m_state.inMessages = 0;
        if (m_r.loader.pendingKind == 0) {
            notePending(command);
            if (command != kMailList) return 1;
        } else if (command == kNavigation || command == kGoCommand) {
            heading = recognizeHeading(m_r, line);
            if (heading < 0) return heading;
            if (heading == 0) {
                int rc = givePendingUp();
                if (rc < 0) return rc;
            }
        }
    }
    if (m_state.inMessages == 0 || (m_r.settings.TitleMode & 2) != 0) {
        if (heading == kNotLooked) heading = recognizeHeading(m_r, line);
        if (heading < 0) return heading;
        if (heading != 0) return startScreen(text, heading);
    }
    if (m_state.guestMode == 4) return appendMemberProfile();
    int rc = checkForumMessage(m_r, line);
    if (rc == 0) rc = checkPartyMessage(m_r, line);
    if (rc != 0) return rc;
    return recognizeInformationPage(m_r, line);
}

void BuiltinRecognizer::resetForNextFile() {
    m_state = RecognizerState{};
    clearPending(m_r.loader);
    clearField(m_r.loader.senderId);
    m_r.loader.mailForumContext = 0;
    m_r.doc.skipToPrompt = false;
}

void BuiltinRecognizer::resumeAfter(const TitleNode& last) {
    rebuildStateAfter(m_r, last);
}

// The screen a command leads to starts at the command line.
void BuiltinRecognizer::notePending(int code) {
    m_r.loader.pendingKind = static_cast<std::int16_t>(code);
    m_r.loader.pendingStart = m_r.loader.lineStart;
    m_r.loader.pendingNo = m_r.loader.lineNo;
}

// A "GO " that led to no recognised screen before the next navigation command leaves its
// stretch under a heading of its own.
int BuiltinRecognizer::givePendingUp() {
    LoaderState& loader = m_r.loader;
    int code = loader.pendingKind;
    if (code == kGoCommand) {
        NodeStart at(loader, loader.pendingStart, loader.pendingNo);
        int rc = appendHeading(m_r.doc, loader, m_r.settings, kKindOther, sjis(u8"## その他 ##"));
        if (rc < 0) return rc;
    }
    notePending(code);
    return 0;
}

int BuiltinRecognizer::startScreen(const char* line, int code) {
    LoaderState& loader = m_r.loader;
    if (code != kForumScreen) m_state.openingLine = {};
    bool pending = loader.pendingKind != 0;
    bool fromCommand = pending && code != kKindDiscarded;
    std::int32_t start = fromCommand ? loader.pendingStart : loader.lineStart;
    std::int32_t lineNo = fromCommand ? loader.pendingNo : loader.lineNo;
    clearPending(loader);
    bool guestRequest = m_state.guestMode == 2 || m_state.guestMode == 3;
    if (!pending && code == m_r.doc.screen && !guestRequest) return 1;
    NodeStart at(loader, start, lineNo);
    int rc = appendScreenStart(line, code);
    return rc < 0 ? rc : 1;
}

int BuiltinRecognizer::appendScreenStart(const char* line, int code) {
    if (code == 36 || isSentText(code)) return appendSentText(m_r, code, line);
    if (code == kKindGuestInfo) {
        int rc = appendItem(m_r.doc, m_r.loader, m_r.settings, kKindGuestInfo,
                            itemTitle(kKindGuestInfo));
        m_r.doc.screen = 4;
        return rc;
    }
    if (m_state.guestMode == 2) return appendGuestItem(kKindPartyGuestInfo);
    if (m_state.guestMode == 3) return appendGuestItem(kKindPartyTitleList);
    if (code == kKindDiscarded && m_r.doc.screen == 0) {
        int rc = appendHeading(m_r.doc, m_r.loader, m_r.settings, kKindOther,
                               headingText(m_r, kKindOther));
        if (rc < 0) return rc;
    }
    int rc = appendScreenHeading(m_r, code);
    if (rc < 0) return rc;
    // The heading may have reset what the command on its line names (a room, a party).
    recognizeCommand(m_r, line, true);
    return rc;
}

// The party's guest book or title list, under the party's heading.
int BuiltinRecognizer::appendGuestItem(int kind) {
    const TitleNode* last = m_r.doc.lastNode;
    bool underParty = last && last->kind == kKindPartyHeading;
    if (!underParty && m_state.partyName[0] != '\0') {
        int rc = appendPartyHeading(m_r);
        if (rc < 0) return rc;
    }
    int rc = appendItem(m_r.doc, m_r.loader, m_r.settings, kind, itemTitle(kind));
    m_r.doc.screen = 2;
    m_state.guestMode = 0;
    return rc;
}

int BuiltinRecognizer::appendMemberProfile() {
    std::string_view id = cutToBytes(fieldText(m_state.requestedId), kProfileIdBytes);
    std::string title = sjis(u8"## 会員情報 ## ：") + std::string(id);
    int rc = appendItem(m_r.doc, m_r.loader, m_r.settings, kKindMemberProfile, title);
    if (rc < 0) return rc;
    TitleNode* node = m_r.doc.lastNode;
    storeId(node->senderId, sizeof node->senderId, parseId(id));
    m_r.doc.screen = 29;
    m_state.guestMode = 0;
    return 1;
}

}  // namespace kelm

/*
 * Recognizes log lines by the entries of a script and turns them into nodes of the title list. The
 * first entry in file order whose pattern matches decides: its actions give the values, and
 * makeNode finds or creates the section, marks a gap in the numbers, and appends a node or
 * rewrites the last one. In add mode, lines the script leaves go on to the built-in recognizer. A
 * result of 0 means not recognized, 1 handled, and a negative one a failed append. The last item's
 * number is carried from line to line until resetForNextFile.
 */
#include "recognizer/script_recognizer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "document/append_node.h"
#include "document/lead_byte.h"
#include "recognizer/item_parsers.h"
#include "recognizer/script_lines.h"
#include "recognizer/section_headings.h"

namespace kelm {

namespace {

constexpr std::size_t kTitleBytes = 79;
// Attributes from this value on rewrite the last node, but their low bits still count: 10 also
// asks for the gap check and gives TreeClassB, while 12 does neither.
constexpr int kUpdateInPlace = 10;

// The title as the list keeps it.
std::string_view cutTitle(std::string_view title) {
    // A lead byte in the last place would be half a character, so the cut then falls one byte
    // earlier.
    if (title.size() < kTitleBytes) return title;
    return title.substr(0, isLeadByteAt(title, kTitleBytes - 1) ? kTitleBytes - 1 : kTitleBytes);
}

std::string_view titleOf(const TitleNode& node) {
    return std::string_view(node.title, strnlen(node.title, sizeof node.title));
}

std::uint16_t classFlag(int attributes) {
    switch (attributes & 3) {
        case 1:
            return NodeFlag::TreeClassA;
        case 2:
            return NodeFlag::TreeClassB;
        case 3:
            return NodeFlag::TreeClassC;
        default:
            return 0;
    }
}

std::string headTitle(int kind) {
    char title[24];
    std::snprintf(title, sizeof title, "- HEAD(%d)", kind);
    return title;
}

// The nearest node of the kind, searched back no further than the start of the section.
TitleNode* nearestOfKind(const LogDocument& doc, int kind) {
    for (TitleNode* n = doc.lastNode; n; n = n->prev) {
        if (n->kind == kind) return n;
        // The kind is tested first, so the heading that opens the section can itself be the
        // result.
        if (isHeading(n->kind) && n->section == n) return nullptr;
    }
    return nullptr;
}

}  // namespace

ScriptRecognizer::ScriptRecognizer(LogDocument& doc, LoaderState& loader, const Settings& settings,
                                   const ScriptFile& script, ScriptMode mode,
                                   std::unique_ptr<LineRecognizer> builtIn)
    : m_doc(doc),
      m_loader(loader),
      m_settings(settings),
      m_script(script),
      m_mode(mode),
      m_builtIn(mode == ScriptMode::Add ? std::move(builtIn) : nullptr) {
    // The names start as 0, which would make each of them refer to the whole line in field 0.
    m_captures.resetNames();
}

int ScriptRecognizer::recognizeLine(char* line) {
    std::string_view text(line);
    int rc = recognizeByScript(text);
    // A failure is returned as well; the built-in recognizer gets a line only when the script
    // returned 0.
    if (rc != 0 || !m_builtIn) return rc;
    // The built-in chain sees the lines it sees without a script.
    if (text.size() < 2) return 0;
    return m_builtIn->recognizeMeasured(line, text.size());
}

void ScriptRecognizer::resetForNextFile() {
    // This also forgets the script's variables and zeroes the names, so resetNames has to follow.
    m_captures = ScriptCaptures{};
    m_captures.resetNames();
    m_hasPrevMsgNo = false;
    m_prevMsgNo = 0;
    if (m_builtIn) m_builtIn->resetForNextFile();
}

// A gap after the restored list's last item is still seen, also across headings after it.
void ScriptRecognizer::resumeAfter(const TitleNode& last) {
    const TitleNode* item = &last;
    // Passes over headings, separators and discarded stretches, but not into another file's nodes.
    while (item && item->fileIndex == last.fileIndex && item->kind >= kKindDiscarded)
        item = item->prev;
    m_hasPrevMsgNo = item && item->fileIndex == last.fileIndex && item->msgNo != 0;
    m_prevMsgNo = m_hasPrevMsgNo ? item->msgNo : 0;
    if (m_builtIn) m_builtIn->resumeAfter(last);
}

int ScriptRecognizer::recognizeByScript(std::string_view line) {
    if (line.empty()) return 0;
    // In add mode such a line still reaches the built-in recognizer.
    if (!m_script.prefix.empty() && line.starts_with(m_script.prefix)) return 0;
    m_captures.startLine(line);
    for (const ScriptEntry& entry : m_script.entries) {
        if (matches(entry, line))
            return makeNode(entry, runScriptActions(entry.actions, m_script, m_captures));
        // A failed match may have stored some captures, which must not show up in the next entry's
        // fields.
        m_captures.clearFields();
    }
    return 0;
}

bool ScriptRecognizer::matches(const ScriptEntry& entry, std::string_view line) {
    // Its destructor puts the read position back on return, so each entry starts from the same
    // place and lines read ahead are still recognized later.
    LogLineSource more(m_doc, m_mode == ScriptMode::Switch);
    return matchScriptPattern(entry.pattern, line, more, m_captures);
}

int ScriptRecognizer::makeNode(const ScriptEntry& entry, const ScriptNodeValues& values) {
    std::int32_t section = 0;
    // With no room for a heading the line still counts as recognized, hence 1.
    if (int rc = findSection(entry, section); rc <= 0) return rc == 0 ? 1 : rc;
    std::string_view title = cutTitle(values.title);
    TitleNode* last = m_doc.lastNode;
    // A heading repeated directly after itself adds no second node.
    if (isHeading(entry.kind) && last && last->kind == entry.kind && titleOf(*last) == title)
        return 1;
    bool item = entry.kind < kKindDiscarded;
    // After number 15 only 16 follows on; 18, but also 15 again, puts a separator in front of the
    // item.
    if ((entry.attributes & 2) && item && m_hasPrevMsgNo && values.msgNo - m_prevMsgNo != 1) {
        if (m_doc.itemCount >= kMaxItems) return 1;
        int rc = entry.headingKind == 0 ? appendItem(m_doc, m_loader, m_settings, kKindSeparator,
                                                     itemTitle(kKindSeparator))
                                        : appendNode(m_doc, m_loader, m_settings, kKindSeparator,
                                                     section, itemTitle(kKindSeparator));
        if (rc < 0) return rc;
    }
    // Read again, since findSection or the separator may have changed the last node. After a
    // separator the item is therefore appended, not written over the one before the gap.
    last = m_doc.lastNode;
    if (entry.attributes >= kUpdateInPlace && last && last->kind == entry.kind) {
        std::memset(last->title, 0, sizeof last->title);
        std::memcpy(last->title, title.data(), title.size());
    } else {
        int rc = appendEntryNode(entry, section, title);
        if (rc <= 0) return rc == 0 ? 1 : rc;
    }
    // A discarded stretch keeps its title only and leaves the remembered number alone.
    if (entry.kind == kKindDiscarded) return 1;
    fill(*m_doc.lastNode, entry, values);
    if (item) {
        m_hasPrevMsgNo = true;
        m_prevMsgNo = values.msgNo;
    }
    return 1;
}

// The section the entry's node goes under: the nearest heading of the entry's heading kind,
// or a new one. 1 with section set, 0 when nothing can be appended, -1 when an append failed.
int ScriptRecognizer::findSection(const ScriptEntry& entry, std::int32_t& section) {
    if (entry.headingKind == 0) return 1;
    TitleNode* heading = nearestOfKind(m_doc, entry.headingKind);
    if (!heading) {
        if (m_doc.itemCount >= kMaxItems) return 0;
        int rc = appendHeading(m_doc, m_loader, m_settings, entry.headingKind,
                               headTitle(entry.headingKind));
        if (rc <= 0) return rc;
        heading = m_doc.lastNode;
        heading->flags |= classFlag(entry.attributes);
    }
    // Sections are numbered one below the heading's seqNo: seqNo 5 gives section 4.
    section = heading->seqNo - 1;
    return 1;
}

// 1 when appended, 0 when nothing fits or the rules append nothing, -1 on failure.
int ScriptRecognizer::appendEntryNode(const ScriptEntry& entry, std::int32_t section,
                                      std::string_view title) {
    if (m_doc.itemCount >= kMaxItems) return 0;
    // Without a heading kind the node goes through appendHeading, whatever its own kind is.
    if (entry.headingKind == 0)
        return appendHeading(m_doc, m_loader, m_settings, entry.kind, title);
    return appendNode(m_doc, m_loader, m_settings, entry.kind, section, title);
}

void ScriptRecognizer::fill(TitleNode& node, const ScriptEntry& entry,
                            const ScriptNodeValues& values) {
    // Flags are only added, so a node rewritten in place keeps those it had.
    node.flags |= classFlag(entry.attributes) | NodeFlag::WideNumber;
    storeId(node.senderId, sizeof node.senderId, values.senderId);
    node.msgNo = values.msgNo;
    node.commentTo = values.commentTo;
    // Without the limit a count of 40000 would turn into -25536; it is stored as 32767.
    node.count = static_cast<std::int16_t>(
        std::min<std::int32_t>(values.count, std::numeric_limits<std::int16_t>::max()));
}

}  // namespace kelm

#include "shell/environment_merge.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "document/environment_tables.h"
#include "shell/environment_lines.h"
#include "shell/environment_sections.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

// A master line and an old line are the same setting when their first four bytes agree
// (two double-byte characters or four single bytes).
constexpr std::size_t kKeyBytes = 4;
constexpr std::string_view kEndMarker = "END";

// Master lines that stand for sections an older file did not have yet.
constexpr int kNewPostSectionLines = 16;
constexpr int kPostFileNameLines110 = 5;
constexpr int kHighlightLines130 = 2;

struct MergeKeys {
    std::string handle = sjis(u8"ハンド");
    std::string highlight = sjis(u8"強調");
    std::string hpPaths110 = sjis(u8"HPﾊﾟｽ");
    std::string hpPaths = sjis(u8"HPﾊﾟ");
    std::vector<std::string> postFileNames110 = {sjis(u8"発言１ﾌｧ"), sjis(u8"発言２ﾌｧ"),
                                                 sjis(u8"発言３ﾌｧ")};
    std::string logOutputDir = sjis(u8"ログ整理先ﾃﾞｨﾚｸﾄﾘ名");
    std::string forumFiles = sjis(u8"ﾌｧｲﾙ");
    std::vector<std::string> organize = {sjis(u8"ログ整理出力ﾌｧｲﾙ設定(大分類)"),
                                         sjis(u8"ログ整理出力ﾌｧｲﾙ設定(詳細分類)")};
    std::string userCommands = sjis(u8"利");
    std::string cut = sjis(u8"カ");
    std::string forumLines = sjis(u8"ﾌｫｰﾗﾑ");
    std::vector<std::string> newPost = {sjis(u8"新発言ﾒﾆ"), sjis(u8"新発言ﾌｧ"), sjis(u8"新発言ヘ"),
                                        sjis(u8"新発言フ"), sjis(u8"新発言メ")};
    std::string patioPaths = sjis(u8"PATIOﾊﾟ");
    std::string treeGlyphs = sjis(u8"ツリー");
    // Sections taken over whole from the old file (besides the HP and PATIO maps).
    std::vector<std::string> wholeSections = [] {
        std::vector<std::string> keys = {sjis(u8"ﾌｧｲﾙ")};
        for (std::u8string_view post : {u8"発言１", u8"発言２", u8"発言３"})
            for (std::u8string_view part : {u8"ﾌｧｲﾙ名", u8"ヘッダ", u8"フッタ", u8"メッセ"})
                keys.push_back(sjis(post) + sjis(part));
        return keys;
    }();
};

const MergeKeys& keys() {
    static const MergeKeys k;
    return k;
}

bool startsWithAny(std::string_view line, const std::vector<std::string>& prefixes) {
    for (const std::string& p : prefixes)
        if (line.starts_with(p)) return true;
    return false;
}

bool isEnd(std::string_view line) {
    return line.starts_with(kEndMarker);
}

// An old line that closes a section body or opens the next section.
bool isBoundary(std::string_view line) {
    return isEnd(line) || sectionOf(line).has_value();
}

// The master line with its text after "=" replaced by the old line's.
std::string withValue(std::string_view masterLine, std::string_view oldLine) {
    std::size_t eq = findChar(masterLine, '=');
    if (eq == std::string_view::npos) return std::string(masterLine);
    std::size_t oldEq = findChar(oldLine, '=');
    std::string merged(masterLine.substr(0, eq + 1));
    if (oldEq != std::string_view::npos) merged.append(oldLine.substr(oldEq + 1));
    return merged;
}

int organizeMasterLines(int oldVersion) {
    switch (oldVersion) {
        case 152:
            return 3;
        case 130:
            return 8;
        case 120:
            return 9;
        case 110:
            return 12;
        default:
            return 5;  // 1.40, 1.41, 1.50
    }
}

class EnvironmentMerge {
public:
    EnvironmentMerge(std::string_view master, std::string_view old, int oldVersion)
        : m_master(splitTextLines(master)), m_old(splitTextLines(old)), m_version(oldVersion) {
        for (std::size_t i = 0; i < m_old.size(); ++i)
            m_oldLinesByKey[m_old[i].substr(0, kKeyBytes)].push_back(i);
    }

    std::string run() {
        while (m_nextMaster < m_master.size()) mergeLine(m_master[m_nextMaster++]);
        return std::move(m_out);
    }

private:
    void mergeLine(std::string_view line) {
        const MergeKeys& k = keys();
        const int v = m_version;
        // A blank master line would otherwise match the next blank old line and skip to it.
        if (line.empty() || line.starts_with(';')) return write(line);
        if (line.starts_with(k.handle) && v <= 141) return write(line);
        if (line.starts_with(k.highlight)) {
            if (v >= 140) return mergeValueSection(line);
            write(line);
            return copyMaster(kHighlightLines130);
        }
        if (v == 110) {
            if (line.starts_with(k.hpPaths110) || line.starts_with(k.forumFiles)) {
                write(line);
                return copyMaster(1);
            }
            if (startsWithAny(line, k.postFileNames110)) {
                write(line);
                return copyMaster(kPostFileNameLines110);
            }
            if (line.starts_with(k.logOutputDir)) return write(line);
        }
        if (startsWithAny(line, k.organize)) return mergeOrganize(line);
        if (line.starts_with(k.userCommands)) return mergeUserCommands(line);
        if (line.starts_with(k.cut)) return mergeValueSection(line);
        if (line.starts_with(k.forumLines)) return mergeForumLines(line);
        if (v <= 141 && startsWithAny(line, k.newPost)) {
            write(line);
            return copyMaster(kNewPostSectionLines);
        }
        if (line.starts_with(k.patioPaths)) {
            if (v == 152) return mergeWholeSection(line);
            write(line);
            return copyMaster(1);
        }
        if (line.starts_with(k.treeGlyphs) && v <= 150) return write(line);
        if ((line.starts_with(k.hpPaths) && v >= 120) || startsWithAny(line, k.wholeSections) ||
            startsWithAny(line, k.newPost))
            return mergeWholeSection(line);
        std::optional<std::string_view> old = findInOld(line);
        write(old ? withValue(line, *old) : std::string(line));
    }

    // The header takes the old value and the body is the old one.
    void mergeValueSection(std::string_view header) {
        std::optional<std::string_view> old = findInOld(header);
        if (!old) {
            write(header);
            return copyMasterThroughEnd();
        }
        write(withValue(header, *old));
        copyOldThroughEnd(skipMasterThroughEnd());
    }

    void mergeWholeSection(std::string_view header) {
        write(header);
        if (!findInOld(header)) return copyMasterThroughEnd();
        copyOldThroughEnd(skipMasterThroughEnd());
    }

    // The master's first lines name the kinds added since the old version; the old entries
    // follow them.
    void mergeOrganize(std::string_view header) {
        write(header);
        if (!findInOld(header)) return copyMasterThroughEnd();
        for (int n = organizeMasterLines(m_version);
             n > 0 && m_nextMaster < m_master.size() && !isEnd(m_master[m_nextMaster]); --n)
            write(m_master[m_nextMaster++]);
        copyOldThroughEnd(skipMasterThroughEnd());
    }

    void mergeUserCommands(std::string_view header) {
        write(header);
        if (!findInOld(header)) return copyMaster(kUserCommands);
        for (int n = 0; n < kUserCommands && m_nextMaster < m_master.size(); ++n) {
            std::string_view line = m_master[m_nextMaster++];
            if (oldBodyLineAhead())
                write(withValue(line, m_old[m_nextOld++]));
            else
                write(line);
        }
    }

    void mergeForumLines(std::string_view header) {
        write(header);
        if (!findInOld(header)) return copyMaster(kForumLines + 1);
        for (int n = 0; n < kForumLines && m_nextMaster < m_master.size(); ++n) {
            std::string_view line = m_master[m_nextMaster++];
            write(oldBodyLineAhead() ? m_old[m_nextOld++] : line);
        }
        copyMaster(1);
    }

    // Reads old lines forward to the first one with the same key as line. A failed search
    // leaves the old position where it was, so it costs no later section its value; the index
    // keeps the searches cheap although a failed one looks at the whole rest of the file.
    std::optional<std::string_view> findInOld(std::string_view line) {
        auto found = m_oldLinesByKey.find(line.substr(0, kKeyBytes));
        if (found == m_oldLinesByKey.end()) return std::nullopt;
        const std::vector<std::size_t>& at = found->second;
        auto next = std::lower_bound(at.begin(), at.end(), m_nextOld);
        if (next == at.end()) return std::nullopt;
        m_nextOld = *next + 1;
        return m_old[*next];
    }

    bool oldBodyLineAhead() const {
        return m_nextOld < m_old.size() && !isBoundary(m_old[m_nextOld]);
    }

    void copyMaster(int n) {
        for (; n > 0 && m_nextMaster < m_master.size(); --n) write(m_master[m_nextMaster++]);
    }

    void copyMasterThroughEnd() {
        while (m_nextMaster < m_master.size()) {
            std::string_view line = m_master[m_nextMaster++];
            write(line);
            if (isEnd(line)) return;
        }
    }

    // The master's end line, kept for an old section that lacks its own.
    std::string_view skipMasterThroughEnd() {
        while (m_nextMaster < m_master.size()) {
            std::string_view line = m_master[m_nextMaster++];
            if (isEnd(line)) return line;
        }
        return kEndMarker;
    }

    // An old section that runs into the next section without its end line gets the master's,
    // so that the next section is not read as part of its body.
    void copyOldThroughEnd(std::string_view masterEnd) {
        while (m_nextOld < m_old.size()) {
            std::string_view line = m_old[m_nextOld];
            if (!isEnd(line) && sectionOf(line)) break;
            ++m_nextOld;
            write(line);
            if (isEnd(line)) return;
        }
        write(masterEnd);
    }

    void write(std::string_view line) { m_out.append(line).append("\r\n"); }

    std::vector<std::string_view> m_master;
    std::vector<std::string_view> m_old;
    std::size_t m_nextMaster = 0;
    std::size_t m_nextOld = 0;
    std::unordered_map<std::string_view, std::vector<std::size_t>> m_oldLinesByKey;
    int m_version;
    std::string m_out;
};

}  // namespace

std::string mergeEnvironment(std::string_view master, std::string_view old, int oldVersion) {
    return EnvironmentMerge(master, old, oldVersion).run();
}

}  // namespace kelm

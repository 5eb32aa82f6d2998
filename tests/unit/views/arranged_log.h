#pragma once
// A document of one or more log files built from a table of rows, each row one node appended
// through the loader at the line and offset written for it, for the arrangement tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/loader_state.h"
#include "document/log_document.h"
#include "document/settings.h"
#include "platform/posix_file_system.h"
#include "support/fixed_clock.h"
#include "support/fixtures.h"
#include "support/scripted_user_interface.h"

namespace kelm::test {

struct ArrangedRow {
    int kind = kKindForumMessage;
    std::int32_t msgNo = 0;
    std::int32_t commentTo = 0;
    std::string senderId = "SENDER01";
    std::string title =
        {};  // CP932; a forum message without one gets a header line from its number
    std::uint16_t flags = 0;
    std::int16_t file = 1;
};

// A room heading's title; the part after ":" differs between visits of the same room.
std::string roomTitle(int room, std::u8string_view description = u8"雑談");
// The header line the service prints for a forum message: number, count, sender, subject.
std::string forumLine(std::int32_t msgNo, std::string_view senderId, std::u8string_view subject);

// One plain line the node's title shows as, for comparisons: "kind:msgNo:title" in UTF-8.
std::string describe(const TitleNode& node);

class ArrangedLog {
public:
    explicit ArrangedLog(std::vector<ArrangedRow> rows, Settings settings = {});
    ArrangedLog(const ArrangedLog&) = delete;
    ArrangedLog& operator=(const ArrangedLog&) = delete;

    // The node made for row i (the end node after the last row).
    TitleNode& operator[](std::size_t i) const { return *m_nodes.at(i); }
    std::size_t rowOf(const TitleNode* node) const;

    // The listed nodes (seqNo not 0) in list order, end node included.
    std::vector<TitleNode*> listed() const;
    std::vector<TitleNode*> all() const;
    std::vector<std::string> listedTitles() const;

    PosixFileSystem files;
    PosixPathRules paths;
    ScriptedUserInterface ui;
    FixedClock clock;
    Platform platform{ui, files, paths, clock};
    LogDocument doc{platform};
    TempDir dir;
    Settings settings;

private:
    std::vector<TitleNode*> m_nodes;
};

// The whole list is consistent: links both ways, anchors, numbering and counters.
void expectWellFormed(const LogDocument& doc);

}  // namespace kelm::test

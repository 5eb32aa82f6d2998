#pragma once
// Which template entry serves a post, the running number each entry keeps with the section
// code it was last used for, and the file name proposed from the entry's name template.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/environment_tables.h"
#include "output/post_dialogs.h"
#include "output/template_expander.h"
#include "platform/platform.h"

namespace kelm {

struct TitleNode;

inline constexpr int kMaxPostNumber = 999;

struct PostEntryRef {
    int slot = 0;  // 発言１-３ or 新発言
    int position = 0;
    const PostTemplate* entry = nullptr;
};

// Built-in types take the first entry of their slot numbered with the item's kind; a type from
// the new-post menu takes the new-post entry at its place. Nothing when no entry fits.
std::optional<PostEntryRef> postEntryFor(const EnvironmentTables& environment, int type,
                                         const TitleNode& node);

struct PostCounter {
    int counter = 0;  // 0-999: the last number used
    std::string sectionCode;
};

// The section code a post remembers for its entry: the sender ID of the item's heading.
std::string postSectionCode(const TitleNode& node);

// What posts keep from run to run: the counters, forgotten whenever the environment file is
// loaded again, and the post-file proposal, until the program ends.
class PostMemory {
public:
    explicit PostMemory(std::string firstProposal) : proposal(std::move(firstProposal)) {}

    PostCounter& counterOf(const EnvironmentTables& environment, const PostEntryRef& ref);

    std::string proposal;  // CP932

private:
    std::array<std::array<PostCounter, kPostEntries>, kPostKinds> m_counters;
    std::uint32_t m_loads = 0;
};

// A proposal and where in its file name the number went (npos without one).
struct ProposedName {
    PostProposal proposal;
    std::size_t numberAt = std::string::npos;
};

// The number texts of $l and $L.
struct PostNumberTexts {
    std::string number;
    std::string padded;

    explicit PostNumberTexts(int n);
    PostValues values(std::string_view numberList = {}) const {
        return {numberList, number, padded};
    }
};

// The name the entry's template proposes from the current proposal, its number the counter
// + 1. A new section code restarts the count; with avoidExisting (ExecMode bit 1) the count
// starts from 0 and passes over names that exist. context holds the first item's fields.
ProposedName proposePostName(const PostTemplate& entry, PostCounter& counter,
                             std::string_view sectionCode, const TemplateContext& context,
                             std::string_view current, bool avoidExisting, Platform& platform);

// The counter after OK with path, the entered name made absolute: one more when its file name
// is the one proposed, else the number the person typed where the proposal had its number.
void takeEnteredName(PostCounter& counter, const ProposedName& proposed, std::string_view path,
                     std::string_view sectionCode, const PathRules& paths);

}  // namespace kelm

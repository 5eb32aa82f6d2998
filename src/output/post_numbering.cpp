/*
 * Chooses the template entry for a post and turns its name template into a proposed path with a
 * running number. postEntryFor finds the entry, PostMemory supplies its counter, and
 * proposePostName expands the template with the counter plus one. The counter normally moves in
 * takeEnteredName, once the person has settled on a name, so that proposing twice gives the same
 * number.
 */
#include "output/post_numbering.h"

#include <charconv>
#include <cstdio>

#include "document/title_node.h"
#include "output/confined_name.h"

namespace kelm {

namespace {

PostProposal::Append appendCode(std::string_view nameTemplate) {
    // Only the first "%" counts.
    const std::size_t at = nameTemplate.find('%');
    if (at == std::string_view::npos || at + 1 >= nameTemplate.size())
        return PostProposal::Append::Keep;
    if (nameTemplate[at + 1] == 'a') return PostProposal::Append::Tick;
    if (nameTemplate[at + 1] == 'u') return PostProposal::Append::Clear;
    return PostProposal::Append::Keep;
}

// The expanded name as a path: a whole path stands as it is; a name replaces the file-name
// part of the current proposal, or goes inside it when the proposal is a directory.
ProposedName placed(const ExpandedTemplate& expanded, std::string_view current,
                    Platform& platform) {
    const std::string name = confinedFileName(expanded);
    ProposedName placedName;
    std::string prefix;
    if (!platform.paths.isAbsolute(name)) {
        std::optional<FileStatus> status =
            current.empty() ? std::nullopt : platform.files.status(current);
        const char separator = platform.paths.separator();
        if (status && status->isDirectory)
            prefix = current.ends_with(separator) ? std::string(current)
                                                  : std::string(current) + separator;
        else
            prefix = platform.paths.directory(current);
    }
    placedName.proposal.name = prefix + name;
    if (expanded.numberAt != std::string::npos) {
        const std::size_t nameStart = placedName.proposal.name.size() -
                                      platform.paths.fileName(placedName.proposal.name).size();
        // Moves the number's place from the expanded name to the file-name part alone: with no
        // prefix, a number at 5 in a name whose file part starts at 3 is at 2. A number in the
        // directory part is not recorded.
        const std::size_t at = prefix.size() + expanded.numberAt;
        if (at >= nameStart) placedName.numberAt = at - nameStart;
    }
    return placedName;
}

}  // namespace

std::optional<PostEntryRef> postEntryFor(const EnvironmentTables& environment, int type,
                                         const TitleNode& node) {
    if (type < 0 || type >= kPostTypeNames) return std::nullopt;
    if (type >= kBuiltInPostTypes) {
        const int position = type - kBuiltInPostTypes;
        const PostTemplate& entry = environment.posts[kNewPostKind][position];
        if (entry.number == 0) return std::nullopt;
        return PostEntryRef{kNewPostKind, position, &entry};
    }
    const PostTemplateSet& set = environment.posts[type];
    // Entry number 0 marks an unused place and is tested apart, so an item of kind 0 does not
    // match it.
    for (int position = 0; position < kPostEntries; ++position)
        if (set[position].number != 0 && set[position].number == node.kind)
            return PostEntryRef{type, position, &set[position]};
    return std::nullopt;
}

std::string postSectionCode(const TitleNode& node) {
    return node.parent != nullptr ? std::string(senderIdOf(*node.parent)) : std::string();
}

PostCounter& PostMemory::counterOf(const EnvironmentTables& environment, const PostEntryRef& ref) {
    // After a reload the same slot and position may hold another entry, so the old counts no
    // longer apply.
    if (environment.loads != m_loads) {
        m_counters = {};
        m_loads = environment.loads;
    }
    return m_counters[ref.slot][ref.position];
}

PostNumberTexts::PostNumberTexts(int n) : number(std::to_string(n)) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%03d", n);
    padded = buffer;
}

ProposedName proposePostName(const PostTemplate& entry, PostCounter& counter,
                             std::string_view sectionCode, const TemplateContext& context,
                             std::string_view current, bool avoidExisting, Platform& platform) {
    // Counting from 0 again lets the search below fill the lowest free number.
    if (avoidExisting) counter.counter = 0;
    const PostProposal::Append append = appendCode(entry.fileName);
    while (true) {
        const PostNumberTexts texts(counter.counter + 1);
        TemplateContext numbered = context;
        numbered.post = texts.values();
        ProposedName proposed = placed(expandTemplate(entry.fileName, numbered), current, platform);
        proposed.proposal.append = append;
        // A new section discards the name just made and goes round once more. With the counter at
        // 12, the first round makes number 13 and the second makes 1; the codes then agree, so
        // this branch runs once at most.
        if (sectionCode != counter.sectionCode) {
            counter.sectionCode = sectionCode;
            counter.counter = 0;
            continue;
        }
        // With numbers 1 and 2 taken, the counter stops at 2 and 3 is proposed. The limit also
        // ends the loop for a template without a number, whose name is the same each round.
        if (avoidExisting && counter.counter < kMaxPostNumber &&
            platform.files.status(proposed.proposal.name)) {
            ++counter.counter;
            continue;
        }
        return proposed;
    }
}

void takeEnteredName(PostCounter& counter, const ProposedName& proposed, std::string_view path,
                     std::string_view sectionCode, const PathRules& paths) {
    const std::string_view entered = paths.fileName(path);
    const std::string_view offered = paths.fileName(proposed.proposal.name);
    const std::size_t at = proposed.numberAt;
    if (entered == offered) {
        // Accepting the offer uses its number up; at 999 the counter stays where it is.
        if (counter.counter < kMaxPostNumber) ++counter.counter;
    } else if (at != std::string::npos && at < entered.size() && at <= offered.size() &&
               entered.substr(0, at) == offered.substr(0, at)) {
        // The digits typed where the number was; a number past the counter's range is its end.
        unsigned typed = 0;
        // With "re008.txt" offered and the number at 2, entering "re12.txt" reads 12 and stops at
        // the dot. No digits there leave the counter alone; 5000, or a value too large for
        // unsigned, gives 999.
        const char* digits = entered.data() + at;
        const auto [end, error] = std::from_chars(digits, entered.data() + entered.size(), typed);
        if (end != digits)
            counter.counter = error == std::errc() && typed < kMaxPostNumber
                                  ? static_cast<int>(typed)
                                  : kMaxPostNumber;
    }
    // Stored whatever name was entered, so the next proposal for this section does not restart the
    // count.
    counter.sectionCode = sectionCode;
}

}  // namespace kelm

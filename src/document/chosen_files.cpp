#include "document/chosen_files.h"

#include <algorithm>
#include <utility>

namespace kelm {

namespace {

// True when existing may stand before the new file: the backward search stops there.
bool standsBefore(const ChosenFile& existing, const ChosenFile& file, int order) {
    switch (order) {
        case ChosenFiles::kNewestFirst:
            return existing.modified > file.modified ||
                   (existing.modified == file.modified && existing.name <= file.name);
        case ChosenFiles::kOldestFirst:
            return existing.modified < file.modified ||
                   (existing.modified == file.modified && existing.name >= file.name);
        case ChosenFiles::kNameAscending:
            return existing.name <= file.name;
        case ChosenFiles::kNameDescending:
            return existing.name >= file.name;
        default:
            return true;
    }
}

}  // namespace

bool ChosenFiles::insert(ChosenFile file, int sortMode) {
    if (m_files.size() >= kMaxFiles) {
        ++m_leftOut;
        return false;
    }
    int order = sortMode & ~kTodayOnly;
    auto stop = std::find_if(m_files.rbegin(), m_files.rend(), [&](const ChosenFile& existing) {
        return standsBefore(existing, file, order);
    });
    m_files.insert(stop.base(), std::move(file));
    return true;
}

}  // namespace kelm

#pragma once
// Where the load of one document stands. The load loop and the recognizers share it; one
// record per load, passed by reference.

#include <cstdint>

#include "document/log_document.h"
#include "document/title_node.h"

namespace kelm {

struct LoaderState {
    std::int32_t lineStart = 0;  // offset of the line being recognised
    std::int32_t lineNo = 0;     // lineCount before that line was read
    char prevLine[81] = {};
    std::int32_t prevLineStart = 0;
    std::int32_t prevLineNo = 0;
    // A screen seen whose heading is not yet appended.
    std::int32_t pendingStart = 0;
    std::int32_t pendingNo = 0;
    std::int16_t pendingKind = 0;
    // Section numbers and the allowance reach 65500, beyond a 16-bit count.
    std::int32_t sectionNo = 0;  // seqNo - 1 of the current section
    std::int32_t linesSinceNode = 0;
    std::int32_t nodeAllowance = kMaxItems;
    std::int32_t nextLineStart = 0;

    char senderId[9] = {};              // the current sender ID, copied into each node
    std::int16_t mailForumContext = 0;  // 0 neutral, 1 inside a forum, 2 inside mail
    TitleNode* sectionCache = nullptr;  // the section last found by a backward search
};

}  // namespace kelm

#pragma once
// Appends start at the loader's current line; a node that begins elsewhere (at a pending
// command line, at the line above) moves that line for the time of its append.

#include <cstdint>

#include "document/loader_state.h"

namespace kelm {

// A screen seen at a command line has started; its heading no longer waits.
inline void clearPending(LoaderState& loader) {
    loader.pendingKind = 0;
    loader.pendingStart = 0;
    loader.pendingNo = 0;
}

class NodeStart {
public:
    NodeStart(LoaderState& loader, std::int32_t start, std::int32_t lineNo)
        : m_loader(loader), m_start(loader.lineStart), m_lineNo(loader.lineNo) {
        loader.lineStart = start;
        loader.lineNo = lineNo;
    }
    ~NodeStart() {
        m_loader.lineStart = m_start;
        m_loader.lineNo = m_lineNo;
    }
    NodeStart(const NodeStart&) = delete;
    NodeStart& operator=(const NodeStart&) = delete;

private:
    LoaderState& m_loader;
    std::int32_t m_start;
    std::int32_t m_lineNo;
};

}  // namespace kelm

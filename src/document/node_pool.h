#pragma once
// Title nodes are carved from blocks that live as long as the pool, so a node's address never
// changes while the arrangements relink the list.

#include <cstddef>
#include <limits>
#include <memory>

#include "document/title_node.h"

namespace kelm {

class NodePool {
public:
    static constexpr std::size_t kNodesPerBlock = 218;

    NodePool();
    ~NodePool();
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // A zero-filled node, or null when no block can be allocated.
    TitleNode* take();
    // Makes sure a node can be taken without taking it; false when memory is exhausted.
    bool ensure();
    // The node's block stays allocated; the node is taken again before a new block is made.
    void giveBack(TitleNode* node);

    std::size_t blockCount() const { return m_blockCount; }
    // Lets allocation fail once this many blocks exist, to exercise exhaustion.
    void setBlockLimit(std::size_t limit) { m_blockLimit = limit; }

private:
    struct Block;
    bool addBlock();

    std::unique_ptr<Block> m_nodeBlocks;
    TitleNode* m_freeNodes = nullptr;
    std::size_t m_blockCount = 0;
    std::size_t m_blockLimit = std::numeric_limits<std::size_t>::max();
};

}  // namespace kelm

#include "document/node_pool.h"

#include <new>

namespace kelm {

struct NodePool::Block {
    std::unique_ptr<Block> prev;
    TitleNode nodes[kNodesPerBlock];
};

NodePool::NodePool() = default;

NodePool::~NodePool() {
    // Unlinked one by one: a full document holds some three hundred blocks.
    while (m_nodeBlocks) m_nodeBlocks = std::move(m_nodeBlocks->prev);
}

TitleNode* NodePool::take() {
    if (!ensure()) return nullptr;
    TitleNode* node = m_freeNodes;
    m_freeNodes = node->next;
    *node = TitleNode{};
    return node;
}

bool NodePool::ensure() {
    return m_freeNodes != nullptr || addBlock();
}

void NodePool::giveBack(TitleNode* node) {
    if (!node) return;
    node->next = m_freeNodes;
    m_freeNodes = node;
}

bool NodePool::addBlock() {
    if (m_blockCount >= m_blockLimit) return false;
    // Left unfilled: take() clears each node as it hands it out, and a block cleared here
    // too would cost a second pass over its memory.
    auto* block = new (std::nothrow) Block;
    if (!block) return false;
    for (std::size_t i = 0; i + 1 < kNodesPerBlock; ++i)
        block->nodes[i].next = &block->nodes[i + 1];
    block->nodes[kNodesPerBlock - 1].next = m_freeNodes;
    m_freeNodes = &block->nodes[0];
    block->prev = std::move(m_nodeBlocks);
    m_nodeBlocks.reset(block);
    ++m_blockCount;
    return true;
}

}  // namespace kelm

/*
 * Drives the node pool through growth, reuse and exhaustion. Every test works on a pool of its own
 * and judges it by the pointers that take returns and by blockCount. Where growth matters, a test
 * first takes a whole block, because the pool's next answer then shows whether it allocates,
 * refuses or reuses a node.
 */
#include "document/node_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace kelm {
namespace {

bool isZeroFilled(const TitleNode& node) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&node);
    for (std::size_t i = 0; i < sizeof node; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

TEST(NodePool, NodesComeInBlocksOf218AndKeepTheirAddresses) {
    NodePool pool;
    std::vector<TitleNode*> taken;
    for (std::size_t i = 0; i < NodePool::kNodesPerBlock; ++i) taken.push_back(pool.take());
    EXPECT_EQ(pool.blockCount(), 1u);
    taken.front()->msgNo = 4711;

    taken.push_back(pool.take());
    EXPECT_EQ(pool.blockCount(), 2u);
    EXPECT_EQ(taken.front()->msgNo, 4711);
    EXPECT_EQ(std::set<TitleNode*>(taken.begin(), taken.end()).size(), taken.size());
}

TEST(NodePool, AGivenBackNodeIsTakenAgainZeroFilled) {
    NodePool pool;
    TitleNode* node = pool.take();
    // Dirties every byte, so the zero check below can pass only if the pool clears the node
    // somewhere between giveBack and the return from take.
    std::memset(node, 0xA5, sizeof *node);
    pool.giveBack(node);

    TitleNode* again = pool.take();
    EXPECT_EQ(again, node);
    EXPECT_TRUE(isZeroFilled(*again));
    EXPECT_EQ(pool.blockCount(), 1u);
}

TEST(NodePool, EnsureAllocatesWithoutTaking) {
    NodePool pool;
    ASSERT_TRUE(pool.ensure());
    EXPECT_EQ(pool.blockCount(), 1u);
    for (std::size_t i = 0; i < NodePool::kNodesPerBlock; ++i) ASSERT_NE(pool.take(), nullptr);
    EXPECT_EQ(pool.blockCount(), 1u);
}

TEST(NodePool, ExhaustionGivesNullUntilANodeComesBack) {
    NodePool pool;
    pool.setBlockLimit(0);
    EXPECT_FALSE(pool.ensure());
    EXPECT_EQ(pool.take(), nullptr);

    pool.setBlockLimit(1);
    TitleNode* first = pool.take();
    // Counts from 1 because first already came out of this block.
    for (std::size_t i = 1; i < NodePool::kNodesPerBlock; ++i) ASSERT_NE(pool.take(), nullptr);
    EXPECT_EQ(pool.take(), nullptr);
    EXPECT_FALSE(pool.ensure());

    pool.giveBack(first);
    EXPECT_TRUE(pool.ensure());
    EXPECT_EQ(pool.take(), first);
}

}  // namespace
}  // namespace kelm

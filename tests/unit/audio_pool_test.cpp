// The fixed-size pool the audio manager keeps its voices in.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "vx/base/poolallocator.h"

namespace {

TEST(PoolAllocator, HandsOutItsElementsInAddressOrderThenNothing) {
  vx::PoolAllocator pool;
  ASSERT_TRUE(pool.initialize(4, 40));
  EXPECT_EQ(pool.capacity(), 4u);
  std::vector<uintptr_t> addresses;
  for (int i = 0; i < 4; ++i) {
    void* element = pool.allocate();
    ASSERT_NE(element, nullptr);
    addresses.push_back(reinterpret_cast<uintptr_t>(element));
    EXPECT_EQ(addresses.back() % 8, 0u);
  }
  // Elements lie back to back, with no header between them.
  for (size_t i = 1; i < addresses.size(); ++i) EXPECT_EQ(addresses[i] - addresses[i - 1], 40u);
  EXPECT_EQ(pool.allocate(), nullptr);

  // The element freed last comes back first.
  pool.deallocate(reinterpret_cast<void*>(addresses[1]));
  // Freed elements form a stack: 1 and then 3 go in, so 3 and then 1 come out. The null pointer
  // adds nothing, hence the third allocation fails.
  pool.deallocate(reinterpret_cast<void*>(addresses[3]));
  pool.deallocate(nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(pool.allocate()), addresses[3]);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(pool.allocate()), addresses[1]);
  EXPECT_EQ(pool.allocate(), nullptr);
}

TEST(PoolAllocator, SizesAndEdgeCases) {
  vx::PoolAllocator pool;
  // Element sizes are whole multiples of 8 and hold at least the free-list link.
  ASSERT_TRUE(pool.initialize(2, 3));
  EXPECT_EQ(pool.elementSize(), 8u);
  // A pool can be initialized again without a release() in between. 13 bytes round up to 16, as 3
  // rounded up to 8.
  ASSERT_TRUE(pool.initialize(2, 13));
  EXPECT_EQ(pool.elementSize(), 16u);
  std::set<void*> distinct{pool.allocate(), pool.allocate()};
  EXPECT_EQ(distinct.size(), 2u);

  // An empty pool is valid; it just has nothing to hand out.
  ASSERT_TRUE(pool.initialize(0, 64));
  EXPECT_EQ(pool.allocate(), nullptr);

  // Here capacity times element size exceeds 64 bits; in the next line the rounding up to a
  // multiple of 8 already does. Both must be refused, as a wrapped product would give too small a
  // block.
  EXPECT_FALSE(pool.initialize(std::numeric_limits<uint64_t>::max() / 8, 64));
  EXPECT_FALSE(pool.initialize(2, std::numeric_limits<uint64_t>::max()));
  EXPECT_EQ(pool.capacity(), 0u);
  EXPECT_EQ(pool.allocate(), nullptr);

  ASSERT_TRUE(pool.initialize(3, 24));
  pool.release();
  EXPECT_EQ(pool.capacity(), 0u);
  EXPECT_EQ(pool.elementSize(), 0u);
  EXPECT_EQ(pool.allocate(), nullptr);
}

}  // namespace

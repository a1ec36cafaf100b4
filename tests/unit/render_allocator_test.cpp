/*
 * Takes a linear allocator through its own aligned block and a caller's array, watching the cursor
 * as space is taken, aligned, refused and rewound.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "vx/rendering/linearallocator.h"

namespace {

using vx::LinearAllocator;

TEST(LinearAllocator, HandsOutSpaceFrontToBackUntilTheEnd) {
  LinearAllocator a;
  ASSERT_TRUE(a.initialize(100, 4096));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a.begin()) % 4096, 0u);
  EXPECT_EQ(a.capacity(), 100u);
  void* first = a.take(60);
  EXPECT_EQ(first, a.begin());
  EXPECT_EQ(a.take(41), nullptr);  // would pass the end: nothing taken
  EXPECT_EQ(a.used(), 60u);
  EXPECT_TRUE(a.align(16));
  // 60 rounds up to 64, which leaves exactly the 36 bytes taken next.
  EXPECT_EQ(a.used(), 64u);
  EXPECT_NE(a.take(36), nullptr);
  EXPECT_FALSE(a.hasRoom(1));
  EXPECT_FALSE(a.align(128));  // the next 128 boundary lies past the end
  a.reset();
  EXPECT_EQ(a.cursor(), a.begin());
  EXPECT_TRUE(a.hasRoom(100));
}

TEST(LinearAllocator, BorrowedMemoryIsNotFreedAndBadAlignmentsAreRefused) {
  alignas(16) uint8_t storage[32];
  LinearAllocator a;
  a.initialize(storage, sizeof(storage));
  EXPECT_EQ(a.take(32), storage);
  a.finalize();
  EXPECT_EQ(a.begin(), nullptr);
  // 3 is not a power of two; the refusal leaves no capacity, so the following take gets null.
  EXPECT_FALSE(a.initialize(64, 3));
  EXPECT_EQ(a.capacity(), 0u);
  EXPECT_EQ(a.take(1), nullptr);
}

}  // namespace

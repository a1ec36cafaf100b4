// The pixel block of decoded images: taken over from a decoder without a
// copy, allocated, resized, copied and moved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "vx/graphics/pixelbytes.h"

namespace {

using vx::PixelBytes;

int gReleased = 0;
void countingFree(void* block) {
  ++gReleased;
  std::free(block);
}

TEST(PixelBytesTest, AnAdoptedBlockIsUsedInPlaceAndFreedOnceWithItsOwnRelease) {
  gReleased = 0;
  auto* block = static_cast<uint8_t*>(std::malloc(4));
  std::memcpy(block, "\x01\x02\x03\x04", 4);
  {
    PixelBytes bytes = PixelBytes::adopt(block, 4, countingFree);
    EXPECT_EQ(bytes.data(), block);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3, 4}));
    PixelBytes moved = std::move(bytes);
    EXPECT_EQ(moved.data(), block);
    EXPECT_TRUE(bytes.empty());  // NOLINT(bugprone-use-after-move): moved-from is empty
    // A copy is a block of its own.
    PixelBytes copy = moved;
    EXPECT_NE(copy.data(), block);
    EXPECT_EQ(copy, moved);
    EXPECT_EQ(gReleased, 0);
  }
  EXPECT_EQ(gReleased, 1);
  // Nothing adopted: empty, nothing freed.
  EXPECT_TRUE(PixelBytes::adopt(nullptr, 16, countingFree).empty());
  EXPECT_EQ(gReleased, 1);
}

TEST(PixelBytesTest, ResizeKeepsTheHeadAndZeroFillsTheTail) {
  struct Case {
    std::vector<uint8_t> start;
    size_t size;
    std::vector<uint8_t> expected;
  };
  const Case cases[] = {
      {{}, 3, {0, 0, 0}},
      {{7, 8}, 4, {7, 8, 0, 0}},
      {{7, 8, 9}, 1, {7}},
      {{7, 8, 9}, 0, {}},
      {{7, 8}, 2, {7, 8}},
  };
  for (const Case& c : cases) {
    PixelBytes bytes;
    bytes.assign(c.start.data(), c.start.data() + c.start.size());
    bytes.resize(c.size);
    EXPECT_EQ(bytes, c.expected) << c.start.size() << " -> " << c.size;
    EXPECT_EQ(bytes.size(), c.expected.size());
  }
  PixelBytes a;
  a.assign(nullptr, nullptr);
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a, PixelBytes());
}

}  // namespace

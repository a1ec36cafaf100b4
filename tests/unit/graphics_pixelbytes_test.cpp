// The pixel block of decoded images (taken over from a decoder without a
// copy, allocated, resized, copied and moved), the page blocks under it and
// the heap reserved at start.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "vx/graphics/pixelbytes.h"
#include "vx/platform/pagememory.h"
#include "vx/system/heldmemory.h"

namespace {

using vx::PixelBytes;

int gReleased = 0;
void countingFree(void* block, size_t) {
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

TEST(PixelBytesTest, AllocateReplacesTheBlockWithOneOfTheNewSize) {
  gReleased = 0;
  const struct {
    size_t start;
    size_t size;
  } cases[] = {{0, 5}, {4, 4}, {8, 2}, {3, 0}};
  for (const auto& c : cases) {
    auto* block = static_cast<uint8_t*>(std::malloc(c.start ? c.start : 1));
    PixelBytes bytes = PixelBytes::adopt(c.start ? block : nullptr, c.start, countingFree);
    if (!c.start) std::free(block);
    bytes.allocate(c.size);
    EXPECT_EQ(bytes.size(), c.size) << c.start << " -> " << c.size;
    EXPECT_EQ(bytes.empty(), c.size == 0);
    // Every new byte can be written (the sanitizers check the block's extent).
    if (c.size) std::memset(bytes.data(), 0xAB, c.size);
    EXPECT_EQ(bytes, std::vector<uint8_t>(c.size, 0xAB));
  }
  // Each adopted block was released by its own release, once.
  EXPECT_EQ(gReleased, 3);
}

// Page blocks from half a megabyte are mapped in whole large pages, all of
// which are there until the block is freed.
TEST(PageMemoryTest, BlocksFromHalfAMegabyteAreMappedInWholeLargePages) {
  constexpr size_t kLargePage = size_t{2} << 20;
  const struct {
    size_t bytes, mapped;
  } cases[] = {
      {4096, 4096},
      {(size_t{512} << 10) - 4096, (size_t{512} << 10) - 4096},
      {size_t{512} << 10, kLargePage},
      {3481104, 2 * kLargePage},
      {2 * kLargePage, 2 * kLargePage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    void* block = vx::allocatePages(c.bytes);
    ASSERT_NE(block, nullptr);
    // msync refuses a range with any page not mapped.
    EXPECT_EQ(::msync(block, c.mapped, MS_ASYNC), 0);
    static_cast<uint8_t*>(block)[c.bytes - 1] = 1;
    vx::freePages(block, c.bytes);
  }
  EXPECT_EQ(vx::allocatePages(0), nullptr);
}

// Whether a mapping of the main heap is advised for large pages.
bool heapHasAdvisedMapping() {
  std::ifstream smaps("/proc/self/smaps");
  bool heap = false;
  for (std::string line; std::getline(smaps, line);) {
    unsigned long long low = 0, high = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx ", &low, &high) == 2) {
      heap = line.ends_with("[heap]");
    } else if (heap && line.starts_with("VmFlags:") && line.find(" hg") != std::string::npos) {
      return true;
    }
  }
  return false;
}

// The reservation as the program makes it, on the heap of a fresh start.
void CheckHeapReservation() {
  EXPECT_EQ(vx::reserveHeap(0), 0u);
  EXPECT_EQ(vx::reserveHeap(vx::kMostHeapReserve + 1), 0u);

  constexpr size_t kBytes = size_t{80} << 20;  // more than one block below the largest threshold
  orrin::test::LogCapture log;
  const size_t reserved = vx::reserveHeap(kBytes);
  if (reserved == 0) {  // a sanitizer's allocator
    EXPECT_NE(log.text().find("the allocator takes no thresholds"), std::string::npos) << log.text();
    return;
  }
  EXPECT_EQ(log.text(), "");
  EXPECT_EQ(reserved, kBytes);
  const struct mallinfo2 before = ::mallinfo2();
  EXPECT_GE(before.fordblks, kBytes);  // kept free, not given back
  if (std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) {
    EXPECT_TRUE(heapHasAdvisedMapping());
  }

  // A block of 24 MB now comes from the heap, not a mapping of its own.
  // Written through a volatile pointer: an unused block may be left out by the compiler.
  auto* block = static_cast<volatile uint8_t*>(std::malloc(size_t{24} << 20));
  ASSERT_NE(block, nullptr);
  block[0] = 1;
  EXPECT_EQ(::mallinfo2().hblkhd, before.hblkhd);
  std::free(const_cast<uint8_t*>(block));
  EXPECT_GE(::mallinfo2().fordblks, kBytes);

  // Ended, the next free of a large block gives the free top back.
  vx::endHeapReserve();
  auto* freed = static_cast<volatile uint8_t*>(std::malloc(size_t{1} << 20));
  ASSERT_NE(freed, nullptr);
  freed[0] = 1;
  std::free(const_cast<uint8_t*>(freed));
  EXPECT_LT(::mallinfo2().arena + (size_t{16} << 20), before.arena);
  vx::endHeapReserve();  // a second end does nothing
}

// Where the free top lies, and so what a free gives back, depends on what
// the tests before left on the heap: the check runs in a process of its own,
// this program started anew for the one test.
TEST(PageMemoryTest, TheHeapReservationIsKeptServesLaterBlocksAndIsGivenBackAfterItsEnd) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        CheckHeapReservation();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// Blocks of a texture's size come from whole pages: every byte asked for can
// be written and read back.
TEST(PixelBytesTest, LargeBlocksAreWholeAndWritableToTheirLastByte) {
  for (size_t size : {size_t(1), size_t(4096), (size_t(512) << 10) - 1, size_t(512) << 10, size_t(3481104),
                      size_t(4) << 20, (size_t(4) << 20) + 1}) {
    SCOPED_TRACE(size);
    PixelBytes bytes;
    bytes.allocate(size);
    ASSERT_EQ(bytes.size(), size);
    std::memset(bytes.data(), 0x5A, size);
    EXPECT_EQ(bytes[0], 0x5A);
    EXPECT_EQ(bytes[size - 1], 0x5A);
    PixelBytes moved = std::move(bytes);
    EXPECT_EQ(moved.size(), size);
  }
}

// A kept range is a view into the block: no copy, and the block is still
// freed whole, once.
TEST(PixelBytesTest, AKeptRangeNarrowsTheBytesAndTheBlockIsFreedWhole) {
  struct Case {
    size_t offset, size;
    std::vector<uint8_t> expected;
  };
  const Case cases[] = {
      {0, 6, {1, 2, 3, 4, 5, 6}}, {2, 3, {3, 4, 5}}, {4, 10, {5, 6}},  // the size is cut at the end
      {6, 1, {}},                 {9, 2, {}},                          // at or past the end: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << "+" << c.size);
    gReleased = 0;
    auto* block = static_cast<uint8_t*>(std::malloc(6));
    std::memcpy(block, "\x01\x02\x03\x04\x05\x06", 6);
    {
      PixelBytes bytes = PixelBytes::adopt(block, 6, countingFree);
      bytes.keepRange(c.offset, c.size);
      EXPECT_EQ(bytes, c.expected);
      EXPECT_EQ(bytes.data(), block + std::min<size_t>(c.offset, 6));
      PixelBytes moved = std::move(bytes);
      EXPECT_EQ(moved, c.expected);
      // Growing a range copies its bytes into a block of their own.
      moved.resize(moved.size() + 1);
      EXPECT_EQ(moved.size(), c.expected.size() + 1);
      EXPECT_EQ(gReleased, 1);  // the adopted block went with the resize
    }
    EXPECT_EQ(gReleased, 1);
  }
}

// The memory account counts every block from its making to its end: adopted,
// allocated (heap and page blocks), copied and resized ones, a move and a
// narrowed range counting nothing anew, and the peak keeping the most.
TEST(PixelBytesTest, HeldBlocksAreCountedFromTheirMakingToTheirEnd) {
  const auto held = [] { return vx::getHeldMemory(vx::HeldMemory::PixelBlocks); };
  const int64_t before = held();
  const int64_t large = int64_t{1} << 20;
  {
    PixelBytes adopted = PixelBytes::adopt(static_cast<uint8_t*>(std::malloc(6)), 6, countingFree);
    EXPECT_EQ(held() - before, 6);
    adopted.keepRange(2, 2);
    EXPECT_EQ(held() - before, 6) << "a narrowed range still holds its whole block";
    PixelBytes copy = adopted;
    EXPECT_EQ(held() - before, 8);
    PixelBytes moved = std::move(copy);
    EXPECT_EQ(held() - before, 8);
    moved.resize(5);
    EXPECT_EQ(held() - before, 11);
    PixelBytes pages;
    pages.allocate(size_t(large));
    EXPECT_EQ(held() - before, 11 + large);
    EXPECT_GE(vx::getHeldMemoryPeak(vx::HeldMemory::PixelBlocks), before + 11 + large);
    pages.allocate(0);
    adopted.clear();
    EXPECT_EQ(held() - before, 5);
    EXPECT_TRUE(PixelBytes::adopt(nullptr, 16, countingFree).empty());
    EXPECT_EQ(held() - before, 5);
  }
  EXPECT_EQ(held(), before);
  EXPECT_GE(vx::getHeldMemoryPeak(vx::HeldMemory::PixelBlocks), before + 11 + large);
}

}  // namespace

/*
 * Round trips, truncated frames and damaged frames go through compress and decompress, with the
 * zstd library itself as the reference for frame layout and level choice. Both functions hand back
 * a block the caller owns, or null on failure, and the helpers wrap it in an owning pointer. Fixed
 * seeds repeat the same random input in every run. Tests that expect errors capture stderr, where
 * decompression reports them.
 */
#include <gtest/gtest.h>

#include <zstd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "vx/system/compression.h"

namespace {

// The blocks have to be released with free; the default deleter of unique_ptr would use delete,
// which does not match.
struct FreeBlock {
  void operator()(void* p) const { std::free(p); }
};
using Block = std::unique_ptr<void, FreeBlock>;

std::string randomBytes(size_t n, uint32_t seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  // The standard fixes the number sequence of mt19937, while distributions may differ between
  // libraries, so the low byte is taken directly.
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

std::string compressed(const std::string& input, int32_t level) {
  // Starts as junk: compress must overwrite it, or the string below would be built with a wrong
  // length.
  uint64_t size = 1234;
  Block block(vx::compress(size, input.data(), input.size(), level));
  EXPECT_NE(block, nullptr);
  if (!block) return {};
  return std::string(static_cast<const char*>(block.get()), size);
}

// Decompresses from an exact-size heap copy, so that ASan sees any over-read.
Block expand(const std::string& frame, uint64_t size) {
  // For an empty frame this is a zero-length array: the pointer is not null, but nothing may be
  // read through it.
  std::unique_ptr<char[]> copy(new char[frame.size()]);
  std::memcpy(copy.get(), frame.data(), frame.size());
  return Block(vx::decompress(copy.get(), frame.size(), size));
}

TEST(Compression, RoundTripsAtEverySelector) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i % 37) + " of the save\n";
  const std::string inputs[] = {"", "x", text, randomBytes(100000, 7), std::string(300000, 'z')};
  for (int32_t selector : {0, 1, 2, 3, -1, 99}) {
    for (const std::string& input : inputs) {
      SCOPED_TRACE(testing::Message() << "selector " << selector << " size " << input.size());
      const std::string frame = compressed(input, selector);
      ASSERT_FALSE(frame.empty());
      // One standard frame: content size recorded, no checksum.
      EXPECT_EQ(ZSTD_getFrameContentSize(frame.data(), frame.size()), input.size());
      // The magic number fills the first four bytes, so the descriptor at index 4 needs at least
      // five.
      ASSERT_GT(frame.size(), 4u);
      EXPECT_EQ(static_cast<uint8_t>(frame[4]) & 0x04, 0);  // frame header descriptor: checksum flag
      // The frame ends exactly where the block does, with no bytes left over behind it.
      EXPECT_EQ(ZSTD_findFrameCompressedSize(frame.data(), frame.size()), frame.size());
      const Block back = expand(frame, input.size());
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(std::memcmp(back.get(), input.data(), input.size()), 0);
    }
  }
}

TEST(Compression, SelectorLevels) {
  const std::string input = randomBytes(2000, 1) + std::string(20000, 'a') + randomBytes(2000, 2);
  EXPECT_EQ(compressed(input, 0), compressed(input, 1));
  // Level 22 is chosen by 2 and the library's default (3) by anything else.
  auto direct = [&](int level) {
    std::string out(ZSTD_compressBound(input.size()), '\0');
    const size_t n = ZSTD_compress(out.data(), out.size(), input.data(), input.size(), level);
    out.resize(n);
    return out;
  };
  EXPECT_EQ(compressed(input, 1), direct(1));
  EXPECT_EQ(compressed(input, 2), direct(22));
  EXPECT_EQ(compressed(input, 5), direct(ZSTD_CLEVEL_DEFAULT));
}

TEST(Compression, EmptySourceGivesASmallFrame) {
  uint64_t size = 0;
  Block block(vx::compress(size, nullptr, 0, 0));
  ASSERT_NE(block, nullptr);
  EXPECT_GT(size, 0u);
  EXPECT_LE(size, 64u);
  const std::string frame(static_cast<const char*>(block.get()), size);
  EXPECT_NE(expand(frame, 0), nullptr);
}

TEST(Compression, DestinationSizes) {
  const std::string input(5000, 'q');
  const std::string frame = compressed(input, 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(expand(frame, input.size() - 1), nullptr);  // too small: no block
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Destination buffer is too small"), std::string::npos) << log;
  // Spare room is accepted: the content stands at the start, and the 100 bytes after it are not
  // looked at.
  const Block larger = expand(frame, input.size() + 100);
  ASSERT_NE(larger, nullptr);
  EXPECT_EQ(std::memcmp(larger.get(), input.data(), input.size()), 0);
}

TEST(Compression, TruncatedFramesFail) {
  const std::string input = randomBytes(3000, 3) + std::string(3000, 'b');
  const std::string frame = compressed(input, 1);
  testing::internal::CaptureStderr();
  // Stops one short of the full size, so the proper prefixes are tried, beginning with the empty
  // one.
  for (size_t cut = 0; cut < frame.size(); ++cut) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(expand(frame.substr(0, cut), input.size()), nullptr);
  }
  testing::internal::GetCapturedStderr();
}

TEST(Compression, DamagedFramesNeverCrashOrOverRead) {
  const std::string input = randomBytes(1500, 4) + std::string(4000, 'c') + "tail text";
  const std::string frame = compressed(input, 2);
  testing::internal::CaptureStderr();
  // Damaged headers and garbage are refused.
  std::string badMagic = frame;
  badMagic[0] ^= 0x01;
  EXPECT_EQ(expand(badMagic, input.size()), nullptr);
  EXPECT_EQ(expand(randomBytes(500, 9), input.size()), nullptr);
  // Bytes behind a complete frame make the call fail; they are not skipped.
  EXPECT_EQ(expand(frame + "junk", input.size()), nullptr);
  // Every single-bit damage: an error or a block of the asked size, never a
  // crash (the frames carry no checksum, so damage inside literal bytes can
  // decode to different bytes).
  int refused = 0;
  for (size_t i = 0; i < frame.size(); ++i) {
    // Three flips per byte, with the masks 0x01, 0x08 and 0x80.
    for (int bit : {0, 3, 7}) {
      std::string damaged = frame;
      damaged[i] ^= static_cast<char>(1 << bit);
      if (!expand(damaged, input.size())) ++refused;
    }
  }
  testing::internal::GetCapturedStderr();
  EXPECT_GT(refused, 0);
}

}  // namespace

// The zstd and zlib one-call wrappers: round trips, and -1 for every library
// error (small capacities, damaged input); the growing form holds no more
// than the frame unpacks to.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/files/compressionutil.h"

namespace {

// The fixed seed gives the same 5000 bytes on each run. Drawn from only four letters, they carry
// about two bits each, so both compressors can shrink them well.
std::string sampleBytes() {
  std::string s;
  std::mt19937 gen(7);
  for (int i = 0; i < 5000; ++i) s += static_cast<char>('a' + gen() % 4);
  return s;
}

TEST(ZstdWrapperTest, RoundTripsAndRefusesSmallCapacities) {
  const std::string input = sampleBytes();
  std::vector<char> packed(zstdCompressBound(input.size()));
  const int32_t packedSize = zstdCompress(packed.data(), packed.size(), input.data(), input.size(), 1);
  ASSERT_GT(packedSize, 0);

  std::string out(input.size(), '\0');
  // The buffer keeps its full bound size, so the frame's length has to come from packedSize.
  EXPECT_EQ(zstdDecompress(out.data(), out.size(), packed.data(), packedSize), int32_t(input.size()));
  EXPECT_EQ(out, input);

  EXPECT_EQ(zstdDecompress(out.data(), out.size() - 1, packed.data(), packedSize), -1);
  EXPECT_EQ(zstdDecompress(out.data(), out.size(), packed.data(), packedSize / 2), -1);
  // A zstd frame starts with the bytes 28 B5 2F FD, and none of them is a letter from a to d, so
  // this input fails at its first byte.
  EXPECT_EQ(zstdDecompress(out.data(), out.size(), input.data(), 100), -1);
  // This comes last because a failed compression may already have written over the frame that the
  // checks above read.
  EXPECT_EQ(zstdCompress(packed.data(), 4, input.data(), input.size(), 1), -1);
}

// The growing form unpacks a frame whole or not at all, and its buffer follows
// what the frame gives, never the limit: a frame of 3 MiB of zeros (a few
// hundred bytes packed) stops just past a limit of 1 MiB.
TEST(ZstdWrapperTest, TheGrowingFormUnpacksWholeFramesWithinItsLimitOnly) {
  const std::string input = sampleBytes();
  std::string packed(zstdCompressBound(input.size()), '\0');
  // A result of -1 would turn into a huge size_t here and make resize throw, so a failed
  // compression can't pass as a frame.
  packed.resize(size_t(zstdCompress(packed.data(), packed.size(), input.data(), input.size(), 1)));
  const std::string zeros(3u << 20, '\0');
  std::string bomb(zstdCompressBound(zeros.size()), '\0');
  bomb.resize(size_t(zstdCompress(bomb.data(), bomb.size(), zeros.data(), zeros.size(), 19)));
  ASSERT_LT(bomb.size(), 4096u);
  const struct Case {
    const char* what;
    std::string frame;
    size_t limit;
    bool unpacks;
  } cases[] = {
      {"whole", packed, input.size(), true},
      {"within a larger limit", packed, 1u << 30, true},
      {"one byte over the limit", packed, input.size() - 1, false},
      {"cut short", packed.substr(0, packed.size() / 2), input.size(), false},
      {"followed by more bytes", packed + "x", input.size(), false},
      {"no frame", input.substr(0, 100), input.size(), false},
      {"empty", std::string(), input.size(), false},
      {"a small frame of many zeros", bomb, 1u << 20, false},
      {"the same within its size", bomb, zeros.size(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The old contents show that a successful call replaces the string and doesn't append to it.
    std::string out = "old";
    EXPECT_EQ(zstdDecompressGrowing(out, c.frame.data(), c.frame.size(), c.limit), c.unpacks);
    if (c.unpacks) {
      EXPECT_EQ(out, c.frame == bomb ? zeros : input);
    }
    // The largest output is 3 MiB, so doubling gives at most 6 MiB and stays under 8. A buffer
    // reserved from the 1 GiB limit would fail here.
    EXPECT_LT(out.capacity(), 8u << 20);  // what the frame gave, twice at most: not the limit
  }
}

TEST(ZstdWrapperTest, TheBoundAlwaysHoldsIncompressibleInput) {
  std::string noise(4096, '\0');
  std::mt19937 gen(3);
  for (char& c : noise) c = static_cast<char>(gen());
  // Length 0 counts too: an empty input still packs to a frame with a header, so the result is
  // above 0.
  for (size_t length : {size_t(0), size_t(1), noise.size()}) {
    std::vector<char> packed(zstdCompressBound(length));
    EXPECT_GT(zstdCompress(packed.data(), packed.size(), noise.data(), length, 19), 0) << length;
  }
}

TEST(ZlibWrapperTest, RoundTripsAndRefusesWhatDoesNotEndInside) {
  const std::string input = sampleBytes();
  std::vector<char> packed(input.size() + 64);
  const int32_t packedSize = zlibDeflate(packed.data(), packed.size(), input.data(), input.size());
  ASSERT_GT(packedSize, 0);

  std::string out(input.size(), '\0');
  EXPECT_EQ(zlibInflate(out.data(), out.size(), packed.data(), packedSize), int32_t(input.size()));
  EXPECT_EQ(out, input);

  EXPECT_EQ(zlibInflate(out.data(), out.size() - 1, packed.data(), packedSize), -1);
  // With just the last byte gone the stream never reaches its end, which must give -1 however much
  // output was already written.
  EXPECT_EQ(zlibInflate(out.data(), out.size(), packed.data(), packedSize - 1), -1);
  EXPECT_EQ(zlibInflate(out.data(), out.size(), input.data(), 64), -1);
  EXPECT_EQ(zlibDeflate(packed.data(), 8, input.data(), input.size()), -1);
}

TEST(Crc32Test, ContinuesOverPieces) {
  const std::string check = "123456789";
  EXPECT_EQ(crc32Update(0, check.data(), check.size()), 0xCBF43926u);
  // The result for "1234" is passed back unchanged as the start value for "56789", and the pair
  // must equal the one-call checksum.
  EXPECT_EQ(crc32Update(crc32Update(0, check.data(), 4), check.data() + 4, 5), 0xCBF43926u);
  // No bytes leave the start value as it was, and the null pointer is accepted with length 0.
  EXPECT_EQ(crc32Update(0, nullptr, 0), 0u);
}

}  // namespace

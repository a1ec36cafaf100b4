// The zstd and zlib one-call wrappers: round trips, and -1 for every library
// error (small capacities, damaged input).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/files/compressionutil.h"

namespace {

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
  EXPECT_EQ(zstdDecompress(out.data(), out.size(), packed.data(), packedSize), int32_t(input.size()));
  EXPECT_EQ(out, input);

  EXPECT_EQ(zstdDecompress(out.data(), out.size() - 1, packed.data(), packedSize), -1);
  EXPECT_EQ(zstdDecompress(out.data(), out.size(), packed.data(), packedSize / 2), -1);
  EXPECT_EQ(zstdDecompress(out.data(), out.size(), input.data(), 100), -1);
  EXPECT_EQ(zstdCompress(packed.data(), 4, input.data(), input.size(), 1), -1);
}

TEST(ZstdWrapperTest, TheBoundAlwaysHoldsIncompressibleInput) {
  std::string noise(4096, '\0');
  std::mt19937 gen(3);
  for (char& c : noise) c = static_cast<char>(gen());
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
  EXPECT_EQ(zlibInflate(out.data(), out.size(), packed.data(), packedSize - 1), -1);
  EXPECT_EQ(zlibInflate(out.data(), out.size(), input.data(), 64), -1);
  EXPECT_EQ(zlibDeflate(packed.data(), 8, input.data(), input.size()), -1);
}

TEST(Crc32Test, ContinuesOverPieces) {
  const std::string check = "123456789";
  EXPECT_EQ(crc32Update(0, check.data(), check.size()), 0xCBF43926u);
  EXPECT_EQ(crc32Update(crc32Update(0, check.data(), 4), check.data() + 4, 5), 0xCBF43926u);
  EXPECT_EQ(crc32Update(0, nullptr, 0), 0u);
}

}  // namespace

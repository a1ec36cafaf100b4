// Save images: the header, and a decoder that refuses what it cannot trust.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/save/saveimage.h"
#include "game/files/binaryio.h"
#include "support/log_capture.h"

namespace {

// Repeatable bytes that are neither constant nor random: the whole-number result of i * 7 / 5, cut
// to a byte, begins 0, 1, 2, 4, 5, 7 and repeats after 1280 bytes.
std::vector<uint8_t> payloadOf(size_t n) {
  std::vector<uint8_t> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(i * 7 / 5);
  return p;
}

// Copies the image out because the buffer dies with this call. EXPECT is used since ASSERT returns
// without a value and cannot stand in a function that returns one.
std::vector<uint8_t> imageOf(const std::vector<uint8_t>& payload) {
  SaveImageBuffer image;
  EXPECT_TRUE(SaveImage::Build(payload, image));
  return {image.Data(), image.Data() + image.Size()};
}

// Overwrites a header field in place, low byte first; b must already reach to at + 4. The fields
// are the frame size at 4, the payload size at 8 and the version at 12.
void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(SaveImageTest, HeaderAndRoundTrip) {
  const std::vector<uint8_t> payload = payloadOf(5000);
  const std::vector<uint8_t> image = imageOf(payload);
  ASSERT_GT(image.size(), 16u);
  EXPECT_EQ(std::string(image.begin(), image.begin() + 4), "MFZV");
  uint32_t fields[3];
  std::memcpy(fields, image.data() + 4, 12);
  // The stored size counts only the frame, without the 16 header bytes.
  EXPECT_EQ(fields[0], image.size() - 16);
  EXPECT_EQ(fields[1], 5000u);
  EXPECT_EQ(fields[2], 5u);

  BinaryReader reader;
  ASSERT_TRUE(SaveImage::Decode(image, "slot", reader));
  EXPECT_EQ(reader.Data(), payload);
  EXPECT_EQ(reader.Version(), 5u);

  // The magic is not looked at; every version with a layout is read with its number.
  for (uint32_t version : {3u, 4u}) {
    std::vector<uint8_t> older = image;
    older[0] = 'X';
    putU32(older, 12, version);
    ASSERT_TRUE(SaveImage::Decode(older, "slot", reader)) << version;
    EXPECT_EQ(reader.Data(), payload);
    EXPECT_EQ(reader.Version(), version);
  }
}

TEST(SaveImageTest, BufferGrowsInGranulesAndNeverShrinks) {
  SaveImageBuffer b;
  // Capacity is rounded up to a multiple of 1024: 10 gives 1024, and 1025, one byte over, gives
  // 2048.
  b.Resize(10);
  EXPECT_EQ(b.Capacity(), 1024u);
  b.Resize(1025);
  EXPECT_EQ(b.Capacity(), 2048u);
  b.Resize(3);
  EXPECT_EQ(b.Size(), 3u);
  EXPECT_EQ(b.Capacity(), 2048u);
}

TEST(SaveImageTest, DamagedImagesAreRefusedWithTheFileNamed) {
  const std::vector<uint8_t> good = imageOf(payloadOf(3000));
  struct Case {
    const char* name;
    std::vector<uint8_t> image;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"header cut", {good.begin(), good.begin() + 15}});
  cases.push_back({"frame cut", {good.begin(), good.end() - 1}});
  for (uint32_t version : {0u, 1u, 2u, 6u, 0xFFFFFFFFu}) {
    std::vector<uint8_t> unknown = good;
    putU32(unknown, 12, version);
    cases.push_back({"a version of no layout", unknown});
  }
  std::vector<uint8_t> over = good;
  // The whole image's size is exactly 16 more than the frame that follows the header.
  putU32(over, 4, static_cast<uint32_t>(good.size()));  // more than the bytes after the header
  cases.push_back({"compressed size too large", over});
  std::vector<uint8_t> huge = good;
  putU32(huge, 8, 0xFFFFFFF0u);
  cases.push_back({"absurd payload size", huge});
  std::vector<uint8_t> small = good;
  // Being off by one in either direction must be refused, so the decoded length has to equal the
  // stated one exactly.
  putU32(small, 8, 2999);  // the frame holds more than the header says
  cases.push_back({"payload larger than stated", small});
  std::vector<uint8_t> large = good;
  putU32(large, 8, 3001);
  cases.push_back({"payload shorter than stated", large});
  std::vector<uint8_t> garbage = good;
  for (size_t i = 16; i < garbage.size(); ++i) garbage[i] ^= 0x5A;
  cases.push_back({"garbage frame", garbage});

  for (const Case& c : cases) {
    orrin::test::LogCapture log;
    // The reader starts with old data, so the empty check proves that a refused decode clears it
    // and leaves no stale bytes to be read as a save.
    BinaryReader reader(std::vector<uint8_t>{1, 2, 3}, 9);
    EXPECT_FALSE(SaveImage::Decode(c.image, "/saves/savedata1.sav", reader)) << c.name;
    EXPECT_TRUE(reader.Data().empty()) << c.name;
    EXPECT_EQ(log.count("/saves/savedata1.sav"), 1) << c.name;
  }
}

TEST(SaveImageTest, EveryTruncationFailsCleanly) {
  const std::vector<uint8_t> good = imageOf(payloadOf(700));
  // Stops one short of the full size, as the complete image would decode. The lengths cover cuts
  // inside the header as well as inside the frame.
  for (size_t n = 0; n < good.size(); ++n) {
    BinaryReader reader;
    EXPECT_FALSE(SaveImage::Decode(std::span(good.data(), n), "cut", reader)) << n;
  }
}

}  // namespace

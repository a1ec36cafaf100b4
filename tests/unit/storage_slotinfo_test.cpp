/*
 * Checks the slot info codec against a fixed byte layout: each of the three texts is a 4-byte
 * length followed by its UTF-8 bytes, and two 8-byte little-endian numbers close the data. The
 * tests make bytes with encodeSlotInfo or by hand and pass them to decodeSlotInfo through a memory
 * stream. Damaged or missing input must still leave defined values in the outputs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vx/archive/datastream.h"
#include "vx/platform/savedata_slotinfo.h"

namespace {

using Info = vx::SaveData::SlotInfo;

// The final false means the stream only borrows the string's storage, so bytes must outlive the
// stream and must not be resized meanwhile.
vx::MemoryStream streamOf(std::string& bytes) { return vx::MemoryStream(bytes.data(), bytes.size(), false); }

TEST(SlotInfoFile, LayoutOfEmptyTexts) {
  const std::string bytes = vx::encodeSlotInfo(Info{}, 0x0102030405060708ull, 0x1112131415161718ull);
  // Three empty texts leave 3 * 4 length bytes, and the two numbers add 2 * 8.
  ASSERT_EQ(bytes.size(), 28u);
  const std::string expected("\0\0\0\0\0\0\0\0\0\0\0\0"
                             "\x08\x07\x06\x05\x04\x03\x02\x01"
                             "\x18\x17\x16\x15\x14\x13\x12\x11",
                             28);
  EXPECT_EQ(bytes, expected);
}

TEST(SlotInfoFile, LengthsCountUtf8Bytes) {
  const Info info{u"A", u"\u00e9\u65e5", u"xyz"};  // 1 byte; 2 + 3 bytes; 3 bytes
  std::string bytes = vx::encodeSlotInfo(info, 100, 5);
  ASSERT_EQ(bytes.size(), 28u + 1 + 5 + 3);
  uint32_t l2 = 0;
  // The second length lies behind the first length (4 bytes) and the single byte of "A".
  std::memcpy(&l2, bytes.data() + 4 + 1, 4);
  EXPECT_EQ(l2, 5u);

  vx::MemoryStream in = streamOf(bytes);
  Info back;
  uint64_t size = 0, time = 0;
  EXPECT_EQ(vx::decodeSlotInfo(in, back, &size, &time), vx::SlotInfoRead::Ok);
  EXPECT_EQ(back, info);
  EXPECT_EQ(size, 100u);
  EXPECT_EQ(time, 5u);
}

TEST(SlotInfoFile, EveryTruncationIsDamagedAndStaysInBounds) {
  const Info info{u"first", u"second", u"third"};
  const std::string whole = vx::encodeSlotInfo(info, 7, 9);
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    // An exact-size heap copy, so that ASan sees any read past the end.
    std::string bytes = whole.substr(0, cut);
    bytes.shrink_to_fit();
    vx::MemoryStream in = streamOf(bytes);
    // Outputs start as junk, so a field that the decoder fails to reset shows up.
    Info back{u"junk", u"junk", u"junk"};
    uint64_t size = 1, time = 1;
    EXPECT_EQ(vx::decodeSlotInfo(in, back, &size, &time), vx::SlotInfoRead::Damaged);
    // Texts read whole before the cut survive; the rest is empty or zero.
    EXPECT_EQ(back.text1, cut >= 4 + 5 ? info.text1 : u"");
    // The texts take 5, 6 and 5 bytes: the third ends at 12 + 16 = 28 and the size at 36. The time
    // would end at 44, the full length, which no cut reaches.
    EXPECT_EQ(back.text3, cut >= 12 + 5 + 6 + 5 ? info.text3 : u"");
    EXPECT_EQ(size, cut >= 28 + 8 ? 7u : 0u);
    EXPECT_EQ(time, 0u);
  }
}

TEST(SlotInfoFile, LengthFieldPastTheEnd) {
  // The length claims 0xffffffff bytes where three follow.
  std::string bytes("\xff\xff\xff\xff" "abc", 7);
  vx::MemoryStream in = streamOf(bytes);
  Info back;
  EXPECT_EQ(vx::decodeSlotInfo(in, back, nullptr, nullptr), vx::SlotInfoRead::Damaged);
  EXPECT_EQ(back, Info{});
}

TEST(SlotInfoFile, TrailingBytesAreIgnored) {
  std::string bytes = vx::encodeSlotInfo(Info{u"a", u"b", u"c"}, 1, 2) + "extra";
  vx::MemoryStream in = streamOf(bytes);
  Info back;
  EXPECT_EQ(vx::decodeSlotInfo(in, back, nullptr, nullptr), vx::SlotInfoRead::Ok);
  EXPECT_EQ(back, (Info{u"a", u"b", u"c"}));
}

TEST(SlotInfoFile, MissingFile) {
  Info back{u"x", u"y", u"z"};
  uint64_t size = 3, time = 4;
  EXPECT_EQ(vx::readSlotInfo(u"/nonexistent/slotinfo.dat", back, &size, &time), vx::SlotInfoRead::Missing);
  EXPECT_EQ(back, Info{});
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(time, 0u);
}

}  // namespace

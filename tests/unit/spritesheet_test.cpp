// Sprite-sheet frame lists: the written form round-trips, missing keys
// inherit from the frame before, and lists of another shape give nothing.
#include <gtest/gtest.h>

#include <msgpack.hpp>

#include <functional>

#include "game/resource/spritesheet.h"
#include "support/log_capture.h"

namespace {

using Packer = msgpack::packer<msgpack::sbuffer>;

// Runs the given writer on a fresh buffer and returns a copy of the bytes, since the buffer dies
// with this call. The writer decides the shape, so a test can build lists that
// WriteSpriteSheetFrames would not write.
std::vector<uint8_t> pack(const std::function<void(Packer&)>& write) {
  msgpack::sbuffer buffer;
  Packer packer(buffer);
  write(packer);
  return std::vector<uint8_t>(buffer.data(), buffer.data() + buffer.size());
}

// The array header counts exactly the numbers passed, so a caller makes a rectangle of the wrong
// length just by passing three or five. The elements go out as doubles; a test of integer elements
// has to pack them itself.
void packRect(Packer& p, std::initializer_list<double> values) {
  p.pack_array(uint32_t(values.size()));
  for (double v : values) p.pack_double(v);
}

// Parses under the name "sheet 0", which the log checks below search for, and compares the result
// with the expected one. The three frames put in beforehand show that a refused list empties the
// output too.
std::vector<SpriteSheetFrame> parse(const std::vector<uint8_t>& bytes, bool expected = true) {
  std::vector<SpriteSheetFrame> frames(3);  // replaced, never appended to
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_EQ(ParseSpriteSheetFrames(bytes.data(), bytes.size(), frames, "sheet 0"), expected);
  return frames;
}

TEST(SpriteSheetFrames, WrittenListsReadBack) {
  std::vector<SpriteSheetFrame> written(2);
  written[0] = {0, {0, 0, 170, 170}, {5, 6, 160, 158}};
  // 170.5 has an exact binary form, so the comparison by equality below holds after a trip through
  // float or double.
  written[1] = {1, {170.5f, 0, 85, 42}, {0, 0, 85, 42}};
  const std::vector<SpriteSheetFrame> read = parse(WriteSpriteSheetFrames(written));
  ASSERT_EQ(read.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(read[i].texture, written[i].texture);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(read[i].frame[k], written[i].frame[k]);
      EXPECT_EQ(read[i].source[k], written[i].source[k]);
    }
  }
  EXPECT_TRUE(parse(WriteSpriteSheetFrames({})).empty());
}

TEST(SpriteSheetFrames, MissingKeysInheritFromTheFrameBefore) {
  const std::vector<uint8_t> bytes = pack([](Packer& p) {
    p.pack_array(3);
    // The header must match the pairs that follow: texture, frame, spriteSourceSize and rotated
    // make four.
    p.pack_map(4);
    p.pack(std::string("texture"));
    p.pack(2);
    p.pack(std::string("frame"));
    packRect(p, {1, 2, 3, 4});
    p.pack(std::string("spriteSourceSize"));
    packRect(p, {5, 6, 7, 8, 99});  // a fifth number is ignored
    p.pack(std::string("rotated"));  // other keys are ignored
    p.pack(true);
    p.pack_map(1);
    p.pack(std::string("frame"));
    p.pack_array(4);  // integers stand for floats
    for (int v : {10, 20, -30, 40}) p.pack(v);
    // An empty map takes everything from frame 1, not frame 0, so frame[0] is 10 and not 1. The
    // source rectangle was last given by frame 0 and passes through both later frames, so
    // source[0] is still 5.
    p.pack_map(0);
  });
  const std::vector<SpriteSheetFrame> frames = parse(bytes);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1].texture, 2);
  EXPECT_EQ(frames[1].frame[2], -30);
  EXPECT_EQ(frames[1].source[3], 8);
  EXPECT_EQ(frames[2].frame[0], 10);
  EXPECT_EQ(frames[2].source[0], 5);

  // A first frame without a key starts from zeros.
  const std::vector<SpriteSheetFrame> first = parse(pack([](Packer& p) {
    p.pack_array(1);
    p.pack_map(1);
    p.pack(std::string("texture"));
    p.pack(4);
  }));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].frame[2], 0);
  EXPECT_EQ(first[0].source[3], 0);
}

TEST(SpriteSheetFrames, ListsOfAnotherShapeGiveNoFramesAndOneLogLine) {
  // Builds a valid frame 0 and a frame 1 whose single pair comes from the callback, which must
  // therefore write exactly one key and one value. With the fault in the second frame, the empty
  // result also shows that frames read before it are dropped.
  auto frameWith = [](std::function<void(Packer&)> value) {
    return pack([value](Packer& p) {
      p.pack_array(2);
      p.pack_map(1);
      p.pack(std::string("texture"));
      p.pack(0);
      p.pack_map(1);
      value(p);
    });
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* logged;
  };
  const std::vector<uint8_t> good = WriteSpriteSheetFrames(std::vector<SpriteSheetFrame>(2));
  const Case cases[] = {
      {"empty", {}, "empty file"},
      {"a map", pack([](Packer& p) { p.pack_map(0); }), "not an array"},
      {"not maps", pack([](Packer& p) { p.pack(std::vector<int>{1, 2}); }), "frame 0 is not a map"},
      {"short frame", frameWith([](Packer& p) {
         p.pack(std::string("frame"));
         packRect(p, {1, 2, 3});
       }),
       "frame 1: \"frame\" is not four numbers"},
      {"text in a rect", frameWith([](Packer& p) {
         p.pack(std::string("spriteSourceSize"));
         p.pack(std::vector<std::string>{"a", "b", "c", "d"});
       }),
       "\"spriteSourceSize\" is not four numbers"},
      {"float slot", frameWith([](Packer& p) {
         p.pack(std::string("texture"));
         p.pack_double(1.5);
       }),
       "\"texture\" is not a 32-bit integer"},
      {"huge slot", frameWith([](Packer& p) {
         p.pack(std::string("texture"));
         // A whole number, 1099511627776, but beyond 32 bits: this case turns on the range, the
         // one above on the type.
         p.pack(uint64_t(1) << 40);
       }),
       "\"texture\" is not a 32-bit integer"},
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 3), "does not unpack"},
      // An array header that claims four billion frames in five bytes.
      {"absurd count", {0xDD, 0xFF, 0xFF, 0xFF, 0xFF}, "does not unpack"},
      {"garbage", {0xC1, 0x00}, "does not unpack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orrin::test::LogCapture log;
    EXPECT_TRUE(parse(c.bytes, false).empty());
    // The first count holds the parser to one line per refused list, the second to the right
    // reason.
    EXPECT_EQ(log.count("sprite-sheet frame list sheet 0: "), 1) << log.text();
    EXPECT_EQ(log.count(c.logged), 1) << log.text();
  }
}

}  // namespace

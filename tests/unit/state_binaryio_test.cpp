// The save records' byte tools: little-endian fields, blobs and arrays, and a
// reader that never reads outside its bytes, caps damaged counts and notes
// each such repair as the fault of the bytes it read.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/files/binaryio.h"

namespace {

using Bytes = std::vector<uint8_t>;

BinaryReader ReaderOver(const Bytes& bytes, uint32_t version = 0) { return BinaryReader(bytes, version); }

TEST(BinaryIoTest, WriterLaysOutEveryElementLittleEndian) {
  BinaryWriter w;
  w.WriteU8(0x01);
  w.WriteI16(-2);
  w.WriteU32(0x04030201u);
  w.WriteU64(0x0807060504030201ull);
  w.WriteBlob(Bytes{});
  w.WriteString("ab");
  const uint32_t words[] = {7, 0xFFFFFFFFu};
  w.WriteWordArray(words, 2);
  const uint8_t run[] = {9, 8};
  w.WriteByteRun(run, 2);
  w.WriteBlobArray({{5}, {}});
  const Bytes expected = {0x01, 0xFE, 0xFF, 0x01, 0x02, 0x03, 0x04, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                          0x07, 0x08, 0, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 2, 0, 0, 0, 7, 0, 0, 0,
                          0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 9, 8, 2, 0, 0, 0, 1, 0, 0, 0,
                          5, 0, 0, 0, 0};
  EXPECT_EQ(w.Data(), expected);

  BinaryReader r = ReaderOver(w.Data());
  EXPECT_EQ(r.ReadU8(), 1);
  EXPECT_EQ(r.ReadI16(), -2);
  EXPECT_EQ(r.ReadU32(), 0x04030201u);
  EXPECT_EQ(r.ReadU64(), 0x0807060504030201ull);
  BinaryReader empty;
  r.ReadBlob(empty);
  EXPECT_TRUE(empty.Data().empty());
  std::string text = "old";
  r.ReadString(text);
  EXPECT_EQ(text, "ab");
  uint32_t readWords[2] = {};
  r.ReadWordArray(readWords, 2);
  EXPECT_EQ(readWords[1], 0xFFFFFFFFu);
  uint8_t readRun[2] = {};
  r.ReadByteRun(readRun, 2);
  EXPECT_EQ(readRun[0], 9);
  std::vector<BinaryReader> blobs;
  r.ReadBlobArray(blobs);
  ASSERT_EQ(blobs.size(), 2u);
  EXPECT_EQ(blobs[0].ReadU8(), 5);
  EXPECT_TRUE(r.Exhausted());
}

// Records write their nested blobs in place; the bytes are those of a blob
// made in a writer of its own and copied in, at any depth and position.
TEST(BinaryIoTest, BlobsWrittenInPlaceAreTheBytesOfCopiedBlobs) {
  const std::vector<std::function<void(BinaryWriter&)>> records = {
      [](BinaryWriter&) {},  // an empty blob
      [](BinaryWriter& w) { w.WriteU8(7); },
      [](BinaryWriter& w) {
        w.WriteU64(0x0102030405060708ull);
        w.WriteString("moss");
      },
  };
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    BinaryWriter copied, inner, scratch;
    copied.WriteU16(0xBEEF);  // not at the start of the writer
    records[i](inner);
    scratch.WriteU32(0x11223344u);
    scratch.WriteBlob(inner.Data());  // a blob inside the blob
    records[i](scratch);
    copied.WriteBlob(scratch.Data());

    BinaryWriter inPlace;
    inPlace.WriteU16(0xBEEF);
    const size_t outer = inPlace.BeginBlob();
    inPlace.WriteU32(0x11223344u);
    const size_t nested = inPlace.BeginBlob();
    records[i](inPlace);
    inPlace.EndBlob(nested);
    records[i](inPlace);
    inPlace.EndBlob(outer);
    EXPECT_EQ(inPlace.Data(), copied.Data());
  }
}

TEST(BinaryIoTest, ShortScalarExhaustsTheReaderAndLaterReadsGiveZero) {
  BinaryReader r = ReaderOver({1, 2, 3});
  EXPECT_EQ(r.ReadU32(), 0u);
  EXPECT_TRUE(r.Exhausted());
  EXPECT_EQ(r.ReadU8(), 0);
  std::string text = "kept?";
  r.ReadString(text);
  EXPECT_EQ(text, "");
}

TEST(BinaryIoTest, BlobLengthsAreCutToTheBytesLeft) {
  // Length 100 with 10 bytes left.
  Bytes bytes = {100, 0, 0, 0};
  for (uint8_t i = 0; i < 10; ++i) bytes.push_back(i);
  BinaryReader r = ReaderOver(bytes);
  BinaryReader nested;
  r.ReadBlob(nested);
  EXPECT_EQ(nested.Data().size(), 10u);
  EXPECT_TRUE(r.Exhausted());

  BinaryReader emptyBlob = ReaderOver({0, 0, 0, 0});
  emptyBlob.ReadBlob(nested);
  EXPECT_TRUE(nested.Data().empty());
  EXPECT_EQ(nested.ReadU64(), 0u);
}

TEST(BinaryIoTest, NestedReadersInheritTheVersionAtEveryDepth) {
  BinaryWriter inner;
  inner.WriteU8(1);
  BinaryWriter middle;
  middle.WriteBlob(inner.Data());
  BinaryWriter outer;
  outer.WriteBlobArray({middle.Data()});
  BinaryReader top = ReaderOver(outer.Data(), 4);
  std::vector<BinaryReader> level1;
  top.ReadBlobArray(level1);
  ASSERT_EQ(level1.size(), 1u);
  BinaryReader level2;
  level1[0].ReadBlob(level2);
  EXPECT_EQ(level1[0].Version(), 4u);
  EXPECT_EQ(level2.Version(), 4u);
  EXPECT_EQ(level2.ReadU8(), 1);
  // A reused out reader starts over.
  level1[0].ReadBlob(level2);
  EXPECT_TRUE(level2.Data().empty());
  EXPECT_EQ(level2.Position(), 0u);
}

TEST(BinaryIoTest, WordArraysAreCutOrZeroFilledAndAlwaysPassed) {
  struct Case {
    const char* name;
    uint32_t stored;   // values written
    uint32_t claimed;  // count written
    std::vector<uint32_t> expected;
    bool trailerReadable;
  };
  const Case cases[] = {
      {"seven into five skips two", 7, 7, {1, 2, 3, 4, 5}, true},
      {"three into five zero-fills", 3, 3, {1, 2, 3, 0, 0}, true},
      {"count beyond the data takes the whole values left", 2, 1000, {1, 2, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BinaryWriter w;
    w.WriteU32(c.claimed);
    for (uint32_t i = 1; i <= c.stored; ++i) w.WriteU32(i);
    if (c.claimed == c.stored) w.WriteU16(0xBEEF);
    BinaryReader r = ReaderOver(w.Data());
    uint32_t out[5] = {9, 9, 9, 9, 9};
    r.ReadWordArray(out, 5);
    EXPECT_EQ(std::vector<uint32_t>(out, out + 5), c.expected);
    EXPECT_EQ(r.ReadU16(), c.trailerReadable ? 0xBEEF : 0);
  }
}

TEST(BinaryIoTest, ByteRunsAreCutOrZeroFilledAndAlwaysPassed) {
  BinaryWriter w;
  const uint8_t three[] = {1, 2, 3};
  w.WriteByteRun(three, 3);
  const uint8_t five[] = {1, 2, 3, 4, 5};
  w.WriteByteRun(five, 5);
  w.WriteU8(0x77);
  BinaryReader r = ReaderOver(w.Data());
  uint8_t big[12];
  std::fill(std::begin(big), std::end(big), 0xAA);
  r.ReadByteRun(big, 12);
  EXPECT_EQ(Bytes(big, big + 12), (Bytes{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  uint8_t small[2];
  r.ReadByteRun(small, 2);
  EXPECT_EQ(Bytes(small, small + 2), (Bytes{1, 2}));
  EXPECT_EQ(r.ReadU8(), 0x77);
}

TEST(BinaryIoTest, BlobArrayCountsAreCappedBeforeAllocation) {
  // Count 5 with two blobs present: only whole length fields can be elements.
  BinaryWriter w;
  w.WriteU32(5);
  w.WriteBlob(Bytes{1});
  w.WriteBlob(Bytes{});
  std::vector<BinaryReader> out;
  BinaryReader(w.Data(), 0).ReadBlobArray(out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].Data(), Bytes{1});

  // Count 3 whose second length runs past the end: it is cut and the missing
  // elements are empty readers.
  BinaryWriter w2;
  w2.WriteU32(3);
  w2.WriteU32(0);
  w2.WriteU32(1000);
  w2.WriteU32(0);
  BinaryReader(w2.Data(), 0).ReadBlobArray(out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1].Data().size(), 4u);  // cut to the bytes left
  EXPECT_TRUE(out[2].Data().empty());

  BinaryReader(Bytes{0xFF, 0xFF, 0xFF, 0xFF}, 0).ReadBlobArray(out);
  EXPECT_TRUE(out.empty());
}

// Every repair the reader makes is the data's fault, shared by the reader and
// every blob read out of it; a record read as it was written has none.
TEST(BinaryIoTest, WhatTheWriterCannotHaveWrittenIsTheReadersFault) {
  const auto u32 = [](uint32_t v) {
    BinaryWriter w;
    w.WriteU32(v);
    return w.Data();
  };
  struct Case {
    const char* name;
    Bytes bytes;
    std::function<void(BinaryReader&)> read;
    const char* fault;  // its start; null: none
  };
  std::vector<BinaryReader> blobs;
  uint32_t words[2];
  uint8_t run[2];
  const std::vector<Case> cases = {
      {"a field cut short", {1, 2, 3}, [](BinaryReader& r) { r.ReadU32(); },
       "the data ends inside a 4-byte field at byte 0 of 3"},
      {"a read past the end", {}, [](BinaryReader& r) { r.ReadU8(); }, "the data ends inside a 1-byte field"},
      {"a blob longer than the bytes left", u32(100), [](BinaryReader& r) { r.ReadBlobBytes(); },
       "a length of 100 with 0 bytes left"},
      {"a blob array counting more than fit", u32(0xFFFFFFF0u), [&](BinaryReader& r) { r.ReadBlobArray(blobs); },
       "a count of 4294967280 where 0 fit"},
      {"a word array counting more than fit", u32(3), [&](BinaryReader& r) { r.ReadWordArray(words, 2); },
       "a count of 3 where 0 fit"},
      {"a byte run longer than the bytes left", u32(5), [&](BinaryReader& r) { r.ReadByteRun(run, 2); },
       "a length of 5"},
      {"a count a record caps", u32(9), [](BinaryReader& r) { r.CapCount(r.ReadU32(), 2); }, "a count of 9"},
      {"a value a record refuses", {7},
       [](BinaryReader& r) {
         r.ReadU8();
         r.Refuse("seven is no colour");
         r.Refuse("a second fault");
       },
       "seven is no colour"},
      {"a fault inside a nested blob", {2, 0, 0, 0, 9, 9},
       [](BinaryReader& r) {
         BinaryReader inner;
         r.ReadBlob(inner);
         inner.ReadU32();
       },
       "the data ends inside a 4-byte field at byte 0 of 2"},
      {"a record read as it was written", {3, 0, 0, 0, 1, 2, 3, 4, 0, 0, 0},
       [](BinaryReader& r) {
         BinaryReader inner;
         r.ReadBlob(inner);
         inner.ReadU8();  // a record may leave bytes of its blob unread
         r.ReadU32();
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BinaryReader reader = ReaderOver(c.bytes);
    c.read(reader);
    EXPECT_EQ(reader.Damaged(), c.fault != nullptr);
    if (c.fault) {
      EXPECT_EQ(reader.Fault().rfind(c.fault, 0), 0u) << reader.Fault();
    }
  }
}

}  // namespace

/*
 * Pins the layout of a vertex declaration: an added element fills its semantic's slot, takes the
 * stride and element count so far as its offset and order, and then advances both. The id is a
 * hash over the whole record, so computeId is called once the elements are in. The last test
 * covers the fixed names and indices of the slots and the split between per-vertex and
 * per-instance ones.
 */
#include <gtest/gtest.h>
#include <xxhash.h>

#include <cstring>
#include <vector>

#include "vx/graphics/vertexdeclaration.h"

namespace {

using vx::PixelFormat;
using vx::VertexDeclaration;
using vx::VertexSemantic;

TEST(VertexDeclaration, AddElementLaysOutSlotsInAdditionOrder) {
  VertexDeclaration decl;
  decl.addElement(VertexSemantic::Position, PixelFormat::R32G32B32_FLOAT)
      .addElement(VertexSemantic::TexCoord0, PixelFormat::R32G32_FLOAT)
      .addElement(VertexSemantic::Color0, PixelFormat::R32G32B32A32_FLOAT);
  EXPECT_EQ(decl.getStride(), 36u);
  EXPECT_EQ(decl.getElementCount(), 3u);
  struct Slot {
    VertexSemantic slot;
    uint16_t offset, order;
    PixelFormat format;
  };
  // Each offset is the sum of the sizes added before it: Position's 12 bytes put TexCoord0 at 12,
  // its 8 bytes put Color0 at 20, and Color0's 16 bring the stride to 36.
  const Slot slots[] = {
      {VertexSemantic::Position, 0, 0, PixelFormat::R32G32B32_FLOAT},
      {VertexSemantic::TexCoord0, 12, 1, PixelFormat::R32G32_FLOAT},
      {VertexSemantic::Color0, 20, 2, PixelFormat::R32G32B32A32_FLOAT},
  };
  for (const Slot& s : slots) {
    EXPECT_EQ(decl.getElementOffset(s.slot), s.offset);
    EXPECT_EQ(decl.getElementOrder(s.slot), s.order);
    EXPECT_EQ(decl.getElementFormat(s.slot), s.format);
  }
  int empty = 0;
  for (uint32_t i = 0; i < vx::VertexSemanticCount; ++i) {
    const auto slot = static_cast<VertexSemantic>(i);
    if (!decl.hasElement(slot)) {
      ++empty;
      // Offset 0 and order 0 are also what the first element has, so of these three values only
      // the format code tells an empty slot from a filled one.
      EXPECT_EQ(decl.getElementFormatCode(slot), VertexDeclaration::EmptySlot);
      EXPECT_EQ(decl.getElementOffset(slot), 0);
      EXPECT_EQ(decl.getElementOrder(slot), 0);
    }
  }
  // 22 slots less the three filled above.
  EXPECT_EQ(empty, 19);
}

TEST(VertexDeclaration, RefilledSlotOverwritesButCountAndStrideGrow) {
  VertexDeclaration decl;
  decl.addElement(VertexSemantic::Position, PixelFormat::R32G32_FLOAT);
  decl.addElement(VertexSemantic::Position, PixelFormat::R8G8B8A8_UNORM);
  // The slot describes only the second element, but the first one's 8 bytes stay in the layout:
  // the second lands at offset 8 with order 1, and 8 + 4 gives the stride 12.
  EXPECT_EQ(decl.getElementCount(), 2u);
  EXPECT_EQ(decl.getStride(), 12u);
  EXPECT_EQ(decl.getElementOffset(VertexSemantic::Position), 8);
  EXPECT_EQ(decl.getElementOrder(VertexSemantic::Position), 1);
  EXPECT_EQ(decl.getElementFormat(VertexSemantic::Position), PixelFormat::R8G8B8A8_UNORM);
}

TEST(VertexDeclaration, FormatsKeepOnlyTheirLowSixBits) {
  VertexDeclaration decl;
  decl.addElement(VertexSemantic::Normal, PixelFormat::PVRTC_4BPP_C);  // 64
  // 64 needs a seventh bit, so the six that are kept are all 0, which reads back as UNKNOWN.
  EXPECT_EQ(decl.getElementFormatCode(VertexSemantic::Normal), 0);
  EXPECT_EQ(decl.getElementFormat(VertexSemantic::Normal), PixelFormat::UNKNOWN);
  EXPECT_EQ(decl.getStride(), 0u);  // 4 bits per pixel round down to no bytes
}

TEST(VertexDeclaration, IdIsTheHashOfTheRecordBytes) {
  VertexDeclaration decl;
  decl.addElement(VertexSemantic::Position, PixelFormat::R32G32_FLOAT)
      .addElement(VertexSemantic::Color0, PixelFormat::R8G8B8A8_UNORM);
  decl.computeId();

  // The same record written out by hand: id 0, stride, count, then the
  // 22 orders, 22 offsets and 22 formats, all little-endian.
  std::vector<uint8_t> bytes;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(v >> 8));
  };
  put32(0);
  put32(12);
  put32(2);
  // Position is slot 0 and Color0 slot 4. Position's order and offset are 0, the same as in an
  // unused slot, so only slot 4 stands out in these two arrays; unused formats hold 0xFFFF.
  for (int i = 0; i < 22; ++i) put16(i == 4 ? 1 : 0);
  for (int i = 0; i < 22; ++i) put16(i == 4 ? 8 : 0);
  for (int i = 0; i < 22; ++i) put16(i == 0 ? 12 : i == 4 ? 20 : 0xFFFF);
  // Three 4-byte fields and 3 x 22 two-byte entries: 12 + 132, with no padding between them.
  ASSERT_EQ(bytes.size(), 144u);
  EXPECT_EQ(decl.getId(), XXH32(bytes.data(), bytes.size(), 0x9E3779B1u));

  VertexDeclaration same;
  same.addElement(VertexSemantic::Position, PixelFormat::R32G32_FLOAT)
      .addElement(VertexSemantic::Color0, PixelFormat::R8G8B8A8_UNORM);
  same.computeId();
  EXPECT_EQ(same.getId(), decl.getId());

  // The stride is still 12, but Color0 now sits at offset 0 and Position at 4 with their orders
  // swapped, so the hashed bytes differ.
  VertexDeclaration reordered;
  reordered.addElement(VertexSemantic::Color0, PixelFormat::R8G8B8A8_UNORM)
      .addElement(VertexSemantic::Position, PixelFormat::R32G32_FLOAT);
  reordered.computeId();
  EXPECT_NE(reordered.getId(), decl.getId());

  // Computing again hashes with the id field cleared, so the id is stable.
  decl.computeId();
  EXPECT_EQ(decl.getId(), same.getId());
  decl.reset();
  EXPECT_EQ(decl.getId(), 0u);
  EXPECT_EQ(decl.getStride(), 0u);
}

TEST(VertexDeclaration, SemanticNamesIndicesAndInstanceSlots) {
  struct Case {
    uint32_t slot;
    const char* name;
    uint32_t index;
  };
  const Case cases[] = {
      {0, "POSITION", 0}, {1, "NORMAL", 0},  {2, "TANGENT", 0},   {3, "BINORMAL", 0}, {4, "COLOR", 0},
      {5, "COLOR", 1},    {6, "INDICES", 0}, {7, "WEIGHTS", 0},   {8, "TEXCOORD", 0}, {15, "TEXCOORD", 7},
      {16, "IMATRIX", 0}, {19, "IMATRIX", 3}, {20, "ICOLOR", 0}, {21, "IPALETTE", 0},
  };
  for (const Case& c : cases) {
    const auto slot = static_cast<VertexSemantic>(c.slot);
    EXPECT_EQ(vx::getSemanticName(slot), c.name) << c.slot;
    EXPECT_EQ(vx::getSemanticIndex(slot), c.index) << c.slot;
  }
  for (uint32_t i = 0; i < vx::VertexSemanticCount; ++i) {
    EXPECT_EQ(vx::isInstanceSemantic(static_cast<VertexSemantic>(i)), i >= 16) << i;
  }
}

}  // namespace

/*
 * Pins down the 64-bit key that decides draw order, in which one integer comparison settles layer,
 * sorting mode, state or depth, and submission order in turn. Two helpers build descriptions and
 * sort them by descending key; the tests then check exact bit positions, the round trip through
 * unpacking and the resulting order. Because larger keys draw first, layer and submission order
 * are stored inverted. A change to the bit layout affects the bit checks and the ordering checks
 * together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "vx/rendering/rendersortkey.h"

namespace {

using vx::RenderCommandKind;
using vx::RenderSortKey;

// The key holds order in 16 bits although the parameter is wider, so callers here pass at most
// 65535.
RenderSortKey key(uint8_t layer, uint8_t flag, int16_t depth, uint16_t hash, uint32_t order,
                  RenderCommandKind kind = RenderCommandKind::Generated) {
  RenderSortKey d;
  d.layer = layer;
  d.flag = flag;
  d.depth = depth;
  d.stateHash = hash;
  d.kind = static_cast<uint16_t>(kind);
  d.order = order;
  return d;
}

// The descriptions in the order the renderer draws them (keys descending).
std::vector<RenderSortKey> drawOrder(std::vector<RenderSortKey> descriptions) {
  // std::sort is not stable, so equal keys could come back either way round; entries that
  // otherwise match differ in order, which keeps their keys distinct.
  std::sort(descriptions.begin(), descriptions.end(), [](const RenderSortKey& a, const RenderSortKey& b) {
    return RenderSortKey::pack(a) > RenderSortKey::pack(b);
  });
  return descriptions;
}

TEST(RenderSortKey, PacksTheDocumentedBits) {
  // Layer 2, flag 0, depth 5, hash 0x1234, order 7, kind Batched.
  const uint64_t k = RenderSortKey::pack(key(2, 0, 5, 0x1234, 7, RenderCommandKind::Batched));
  // The layer is stored as 255 - layer, so 2 gives 253 and a lower layer gets a larger key.
  EXPECT_EQ(k >> 56, 253u);
  EXPECT_EQ((k >> 55) & 1, 1u);
  EXPECT_EQ((k >> 39) & 0xFFFF, 0x1234u);
  // With flag 0 the depth is negated and kept as 16 bits, so 5 becomes 0xFFFB.
  EXPECT_EQ((k >> 23) & 0xFFFF, static_cast<uint16_t>(-5));
  EXPECT_EQ((k >> 7) & 0xFFFF, 0xFFFFu - 7);
  EXPECT_EQ((k >> 5) & 3, 2u);
  EXPECT_EQ(k & 0x1F, 0u);

  // Flag 1 swaps the depth and the hash.
  const uint64_t d = RenderSortKey::pack(key(0, 1, -3, 0xBEEF, 0));
  EXPECT_EQ(d >> 56, 255u);
  EXPECT_EQ((d >> 55) & 1, 0u);
  // With flag 1 the depth is not negated: -3 is stored as 0xFFFD.
  EXPECT_EQ((d >> 39) & 0xFFFF, static_cast<uint16_t>(-3));
  EXPECT_EQ((d >> 23) & 0xFFFF, 0xBEEFu);
  EXPECT_EQ((d >> 7) & 0xFFFF, 0xFFFFu);
}

TEST(RenderSortKey, UnpackInvertsPack) {
  // -32768 is its own negation in 16 bits, so the flag 0 path must still return it unchanged.
  const int16_t depths[] = {0, 1, -1, 32767, -32768, 60, -12345};
  const uint16_t hashes[] = {0, 1, 0xFFFF, 0x8000, 0x4D2};
  const uint32_t orders[] = {0, 1, 0x7FFF, 0xFFFF};
  const uint8_t layers[] = {0, 1, 128, 255};
  // The key has one bit for the flag, so a value such as 7 could not survive the round trip.
  for (uint8_t flag : {0, 1})
    for (uint8_t layer : layers)
      for (int16_t depth : depths)
        for (uint16_t hash : hashes)
          for (uint32_t order : orders)
            for (uint16_t kind = 0; kind < 4; ++kind) {
              const RenderSortKey d = key(layer, flag, depth, hash, order, static_cast<RenderCommandKind>(kind));
              const uint64_t packed = RenderSortKey::pack(d);
              ASSERT_EQ(RenderSortKey::unpack(packed), d)
                  << int(flag) << " " << int(layer) << " " << depth << " " << hash << " " << order;
              EXPECT_EQ(RenderSortKey::layerOf(packed), layer);
              EXPECT_EQ(RenderSortKey::stateHashOf(packed), hash);
              EXPECT_EQ(RenderSortKey::orderOf(packed), order);
              EXPECT_EQ(static_cast<uint16_t>(RenderSortKey::kindOf(packed)), kind);
            }
}

TEST(RenderSortKey, LowerLayersComeFirstWhateverTheOtherFields) {
  const auto order = drawOrder({key(3, 0, 0, 0, 0), key(1, 1, -32768, 0xFFFF, 65535), key(2, 0, 32767, 0xFFFF, 0),
                                key(0, 1, 32767, 0, 65535)});
  ASSERT_EQ(order.size(), 4u);
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i].layer, i);
}

TEST(RenderSortKey, StateSortedCommandsPrecedeDepthSortedOnesInALayer) {
  // The flag 1 entry with depth -1 has 0xFFFF just below the mode bit, yet it must follow the flag
  // 0 entry whose hash is 0.
  const auto order = drawOrder({key(5, 1, 32767, 0xFFFF, 0), key(5, 0, 0, 0, 65535), key(5, 1, -1, 0, 3),
                                key(5, 0, -32768, 1, 9)});
  EXPECT_EQ(order[0].flag, 0);
  EXPECT_EQ(order[1].flag, 0);
  EXPECT_EQ(order[2].flag, 1);
  EXPECT_EQ(order[3].flag, 1);
}

TEST(RenderSortKey, StateSortGroupsByHashThenNegatedDepthThenSubmission) {
  const auto order = drawOrder({
      key(0, 0, 5, 0x10, 0),
      key(0, 0, 0, 0x20, 1),      // larger hash first
      key(0, 0, 1, 0x10, 2),      // -1 as u16 = 0xFFFF: before -5 (0xFFFB)
      key(0, 0, 0, 0x10, 3),      // depth 0 last among equal hashes: -0 = 0
      key(0, 0, 32767, 0x10, 4),  // -32767 = 0x8001
      key(0, 0, -1, 0x10, 5),     // -(-1) = 1
      key(0, 0, 5, 0x10, 6),      // same as order 0: submission order decides
  });
  std::vector<uint32_t> orders;
  for (const auto& d : order) orders.push_back(d.order);
  EXPECT_EQ(orders, (std::vector<uint32_t>{1, 2, 0, 6, 4, 5, 3}));
}

TEST(RenderSortKey, DepthSortGoesBackToFrontWithNegativeDepthsFirst) {
  const auto order = drawOrder({
      key(0, 1, 10, 0x1, 0),
      key(0, 1, 1000, 0x1, 1),
      key(0, 1, -5, 0x1, 2),   // 0xFFFB: before every non-negative depth
      key(0, 1, 10, 0x9, 3),   // equal depth: larger hash first
      key(0, 1, 0, 0x1, 4),
      key(0, 1, 10, 0x1, 5),   // identical to order 0: submission order
  });
  std::vector<uint32_t> orders;
  for (const auto& d : order) orders.push_back(d.order);
  // Depths compare as unsigned 16-bit values: 0xFFFB, 1000, 10, 0. The three entries at depth 10
  // are settled by hash 9, then by order 0 before 5.
  EXPECT_EQ(orders, (std::vector<uint32_t>{2, 1, 3, 0, 5, 4}));
}

TEST(RenderSortKey, AnyNonZeroFlagCountsAsDepthSorting) {
  EXPECT_EQ(RenderSortKey::pack(key(0, 7, 12, 3, 4)), RenderSortKey::pack(key(0, 1, 12, 3, 4)));
}

}  // namespace

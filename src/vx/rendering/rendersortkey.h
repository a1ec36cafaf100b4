#pragma once
// The 64-bit sort key of a render command. Keys are compared as unsigned
// integers and drawn in descending order, so the packing decides the draw
// order on its own:
//
//   bits 56-63  255 - layer                 lower layers first
//   bit  55     1 - flag                    flag 0 (state order) before flag 1 (depth order)
//   bits 39-54  flag 1: depth as u16        flag 0: state hash
//   bits 23-38  flag 1: state hash          flag 0: (-depth) as u16
//   bits  7-22  0xFFFF - order              submission order last
//   bits  5-6   kind
//
// The order field makes every key of a frame unique.
#include <cstdint>

namespace vx {

enum class RenderCommandKind : uint16_t { Mesh = 0, Generated = 1, Batched = 2, Callback = 3 };

struct RenderSortKey {
  uint8_t layer = 0;
  // 1: sort by depth first. Any non-zero value counts as 1.
  uint8_t flag = 0;
  int16_t depth = 0;
  uint16_t stateHash = 0;
  uint16_t kind = 0;
  // Written by the queue's push; only its low 16 bits reach the key.
  uint32_t order = 0;

  static constexpr uint64_t pack(const RenderSortKey& d) {
    const uint64_t flag = d.flag ? 1 : 0;
    const uint64_t depth = static_cast<uint16_t>(d.depth);
    const uint64_t negatedDepth = static_cast<uint16_t>(-static_cast<int32_t>(d.depth));
    const uint64_t high = flag ? depth : d.stateHash;
    const uint64_t low = flag ? d.stateHash : negatedDepth;
    return (uint64_t{255u - d.layer} << 56) | ((1 - flag) << 55) | (high << 39) | (low << 23) |
           (uint64_t{(0xFFFFu - d.order) & 0xFFFFu} << 7) | (uint64_t{d.kind & 3u} << 5);
  }

  static constexpr RenderSortKey unpack(uint64_t key) {
    RenderSortKey d;
    d.layer = static_cast<uint8_t>(255u - (key >> 56));
    d.flag = static_cast<uint8_t>(1u - ((key >> 55) & 1u));
    const auto high = static_cast<uint16_t>(key >> 39);
    const auto low = static_cast<uint16_t>(key >> 23);
    if (d.flag) {
      d.depth = static_cast<int16_t>(high);
      d.stateHash = low;
    } else {
      d.stateHash = high;
      d.depth = static_cast<int16_t>(-static_cast<int32_t>(static_cast<int16_t>(low)));
    }
    d.order = orderOf(key);
    d.kind = static_cast<uint16_t>((key >> 5) & 3u);
    return d;
  }

  // The submission order (index into the queue's command array) of a key.
  static constexpr uint32_t orderOf(uint64_t key) { return 0xFFFFu - static_cast<uint32_t>((key >> 7) & 0xFFFFu); }
  static constexpr RenderCommandKind kindOf(uint64_t key) { return static_cast<RenderCommandKind>((key >> 5) & 3u); }
  static constexpr uint8_t layerOf(uint64_t key) { return static_cast<uint8_t>(255u - (key >> 56)); }
  static constexpr uint16_t stateHashOf(uint64_t key) {
    return static_cast<uint16_t>((key >> 55) & 1u ? key >> 39 : key >> 23);
  }

  constexpr bool operator==(const RenderSortKey&) const = default;
};

}  // namespace vx

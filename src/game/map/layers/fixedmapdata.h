#pragma once
// FixedMapData: a hand-made floor as shipped in "tiled_bin.dat", one entry
// per map: its tile layers (drawn by TiledFixedMapLayer), its cell-type
// layers (a tile's source column c and row r name cell type c + 4r), its
// room rectangles and its properties. The fixed floor build loads an entry,
// makes the layers, imports cell types and rooms into the floor
// (CDungeonMap::BuildFromFixedMap) and frees the data.
//
// Entry encoding, little-endian, no header:
//   blob        = uint32 length, then that many bytes (read as its own stream)
//   blob array  = uint32 count, then that many blobs
//   entry       = blob array of tile layers, blob array of cell-type layers,
//                 blob array of rectangle groups, blob array of properties
//   layer       = blob array of 8-byte tiles, uint32 count + count int32
//                 tileset ids, uint8 visible, blob array of properties
//   tile        = int8 x, int8 y, int16 tileset index, int8 source column,
//                 int8 source row, int16 flags (bits 0..2: horizontal,
//                 vertical and diagonal flip)
//   rect group  = blob array of rectangles (int32 x, y, width, height in
//                 cells), blob array of properties
//   property    = int32 key, int32 value: the FNV-1 text-key hashes of the
//                 name and of a text value (PropertyHash; the empty text is 0)
//
// Reading is bounded everywhere: a value that runs past the end of its
// stream reads as 0; a blob longer than the bytes left is cut to them; a
// count larger than its bytes can hold stops at the end of the stream, so
// no allocation exceeds the entry's own size. Load never fails: a short or
// garbled entry gives what its bytes hold. Any thread; one object per thread.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// A property list: key hash to value (a later duplicate key wins; an absent
// key reads 0).
class FixedMapProperties {
 public:
  void Set(int32_t key, int32_t value) { values_[key] = value; }
  int32_t Get(int32_t key) const;
  bool Has(int32_t key) const { return values_.count(key) != 0; }
  size_t Size() const { return values_.size(); }
  void Clear() { values_.clear(); }
  // Every (key, value) pair, in no particular order.
  std::vector<std::pair<int32_t, int32_t>> Entries() const { return {values_.begin(), values_.end()}; }

 private:
  std::unordered_map<int32_t, int32_t> values_;
};

// The hash of a property name or text value.
int32_t PropertyHash(std::string_view text);

struct FixedMapTile {
  int8_t x = 0;
  int8_t y = 0;
  int16_t tilesetIndex = 0;  // position in the layer's tileset ids
  int8_t sourceColumn = 0;   // in tiles of 128 x 128 texels
  int8_t sourceRow = 0;
  int16_t flags = 0;
};
inline constexpr int16_t TileFlipHorizontal = 0x1;
inline constexpr int16_t TileFlipVertical = 0x2;
inline constexpr int16_t TileFlipDiagonal = 0x4;
inline constexpr size_t FixedMapTileBytes = 8;

struct FixedMapLayer {
  std::vector<FixedMapTile> tiles;
  std::vector<int32_t> tilesetIds;
  uint8_t visible = 0;
  FixedMapProperties properties;
};

struct FixedMapRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct FixedMapRectGroup {
  std::vector<FixedMapRect> rects;
  FixedMapProperties properties;
};

class FixedMapData {
 public:
  // Reads an entry into this data, which Load empties first.
  void Load(std::span<const uint8_t> bytes);
  void Clear();

  std::vector<std::unique_ptr<FixedMapLayer>> tileLayers;
  std::vector<std::unique_ptr<FixedMapLayer>> cellTypeLayers;
  std::vector<std::unique_ptr<FixedMapRectGroup>> rectGroups;
  FixedMapProperties properties;
};

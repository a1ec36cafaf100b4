/*
 * Encodes a fixed map from the inside out: each tile, rectangle, property, layer and group is
 * written to a buffer of its own, which the enclosing Writer then appends behind its length. The
 * fields carry no tags, so the order of the Put calls is the format and must stay in step with the
 * reads in fixedmapdata.cpp.
 */
#include "game/map/layers/fixedmapwriter.h"

#include <algorithm>
#include <utility>

namespace {

class Writer {
 public:
  // Writes the low sizeof(T) bytes, lowest first, so the argument's type sets the width; sizes are
  // cast to uint32_t for that reason. A negative value keeps its two's complement bytes: int16_t
  // -2 gives FE FF.
  template <class T>
  void Put(T value) {
    const auto bits = static_cast<uint64_t>(value);
    for (size_t i = 0; i < sizeof(T); ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  }
  void PutBlob(const std::vector<uint8_t>& blob) {
    Put(static_cast<uint32_t>(blob.size()));
    bytes.insert(bytes.end(), blob.begin(), blob.end());
  }
  template <class Range, class F>
  void PutBlobArray(const Range& items, F&& encode) {
    Put(static_cast<uint32_t>(items.size()));
    for (const auto& item : items) PutBlob(encode(item));
  }

  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> EncodeProperty(const std::pair<int32_t, int32_t>& property) {
  Writer w;
  w.Put(property.first);
  w.Put(property.second);
  return w.bytes;
}

void PutProperties(Writer& w, const FixedMapProperties& properties) {
  std::vector<std::pair<int32_t, int32_t>> sorted = properties.Entries();
  // The map's own order is unspecified. Keys are unique, so they alone decide, compared as signed
  // numbers with negative ones first.
  std::sort(sorted.begin(), sorted.end());
  w.PutBlobArray(sorted, EncodeProperty);
}

std::vector<uint8_t> EncodeTile(const FixedMapTile& tile) {
  Writer w;
  w.Put(tile.x);
  w.Put(tile.y);
  w.Put(tile.tilesetIndex);
  w.Put(tile.sourceColumn);
  w.Put(tile.sourceRow);
  w.Put(tile.flags);
  return w.bytes;
}

std::vector<uint8_t> EncodeLayer(const std::unique_ptr<FixedMapLayer>& layer) {
  Writer w;
  w.PutBlobArray(layer->tiles, EncodeTile);
  // Tileset ids are a bare count and values, without a length for each as in a blob array.
  w.Put(static_cast<uint32_t>(layer->tilesetIds.size()));
  for (int32_t id : layer->tilesetIds) w.Put(id);
  w.Put(layer->visible);
  PutProperties(w, layer->properties);
  return w.bytes;
}

std::vector<uint8_t> EncodeRect(const FixedMapRect& rect) {
  Writer w;
  w.Put(rect.x);
  w.Put(rect.y);
  w.Put(rect.width);
  w.Put(rect.height);
  return w.bytes;
}

std::vector<uint8_t> EncodeRectGroup(const std::unique_ptr<FixedMapRectGroup>& group) {
  Writer w;
  w.PutBlobArray(group->rects, EncodeRect);
  PutProperties(w, group->properties);
  return w.bytes;
}

}  // namespace

// The layer and group pointers must not be null. Empty data still gives 16 bytes, the four zero
// counts.
std::vector<uint8_t> EncodeFixedMap(const FixedMapData& data) {
  Writer w;
  w.PutBlobArray(data.tileLayers, EncodeLayer);
  w.PutBlobArray(data.cellTypeLayers, EncodeLayer);
  w.PutBlobArray(data.rectGroups, EncodeRectGroup);
  PutProperties(w, data.properties);
  return w.bytes;
}

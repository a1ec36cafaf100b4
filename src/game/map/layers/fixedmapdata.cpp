#include "game/map/layers/fixedmapdata.h"

#include <algorithm>

#include "game/files/textkeyhash.h"

namespace {

// A little-endian reader over one stream that never reads past its end.
class BoundedReader {
 public:
  explicit BoundedReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Remaining() const { return bytes_.size() - pos_; }

  // A value that runs past the end reads 0 and leaves the reader at the end.
  template <class T>
  T Read() {
    if (Remaining() < sizeof(T)) {
      pos_ = bytes_.size();
      return T{};
    }
    uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += sizeof(T);
    return static_cast<T>(value);
  }

  // A length-prefixed blob, cut to the bytes that remain.
  std::span<const uint8_t> ReadBlob() {
    const uint32_t declared = Read<uint32_t>();  // before Remaining: the length's own bytes are gone
    const size_t length = std::min<size_t>(declared, Remaining());
    const std::span<const uint8_t> blob = bytes_.subspan(pos_, length);
    pos_ += length;
    return blob;
  }

  // Calls f on each blob of a blob array. A count beyond the stream stops at
  // its end: a blob whose length is missing is not made up.
  template <class F>
  void ForEachBlob(F&& f) {
    const uint32_t count = Read<uint32_t>();
    for (uint32_t i = 0; i < count && Remaining() >= sizeof(uint32_t); ++i) f(ReadBlob());
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

void ReadProperties(BoundedReader& reader, FixedMapProperties& out) {
  reader.ForEachBlob([&out](std::span<const uint8_t> blob) {
    BoundedReader property(blob);
    const int32_t key = property.Read<int32_t>();
    out.Set(key, property.Read<int32_t>());
  });
}

std::unique_ptr<FixedMapLayer> ReadLayer(std::span<const uint8_t> blob) {
  auto layer = std::make_unique<FixedMapLayer>();
  BoundedReader reader(blob);
  reader.ForEachBlob([&layer](std::span<const uint8_t> tileBlob) {
    BoundedReader tile(tileBlob);
    FixedMapTile t;
    t.x = tile.Read<int8_t>();
    t.y = tile.Read<int8_t>();
    t.tilesetIndex = tile.Read<int16_t>();
    t.sourceColumn = tile.Read<int8_t>();
    t.sourceRow = tile.Read<int8_t>();
    t.flags = tile.Read<int16_t>();
    layer->tiles.push_back(t);
  });
  // A list cut short keeps the whole values present; the missing ids are not
  // made up, so their tiles fall outside the list and are not drawn.
  const uint32_t idCount = reader.Read<uint32_t>();
  const size_t present = std::min<size_t>(idCount, reader.Remaining() / sizeof(int32_t));
  layer->tilesetIds.reserve(present);
  for (size_t i = 0; i < present; ++i) layer->tilesetIds.push_back(reader.Read<int32_t>());
  if (present < idCount) static_cast<void>(reader.Read<uint32_t>());  // the cut value: the rest reads 0
  layer->visible = reader.Read<uint8_t>();
  ReadProperties(reader, layer->properties);
  return layer;
}

std::unique_ptr<FixedMapRectGroup> ReadRectGroup(std::span<const uint8_t> blob) {
  auto group = std::make_unique<FixedMapRectGroup>();
  BoundedReader reader(blob);
  reader.ForEachBlob([&group](std::span<const uint8_t> rectBlob) {
    BoundedReader rect(rectBlob);
    FixedMapRect r;
    r.x = rect.Read<int32_t>();
    r.y = rect.Read<int32_t>();
    r.width = rect.Read<int32_t>();
    r.height = rect.Read<int32_t>();
    group->rects.push_back(r);
  });
  ReadProperties(reader, group->properties);
  return group;
}

}  // namespace

int32_t FixedMapProperties::Get(int32_t key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

int32_t PropertyHash(std::string_view text) { return static_cast<int32_t>(HashFnv1(text.data(), text.size())); }

void FixedMapData::Load(std::span<const uint8_t> bytes) {
  Clear();
  BoundedReader reader(bytes);
  reader.ForEachBlob([this](std::span<const uint8_t> blob) { tileLayers.push_back(ReadLayer(blob)); });
  reader.ForEachBlob([this](std::span<const uint8_t> blob) { cellTypeLayers.push_back(ReadLayer(blob)); });
  reader.ForEachBlob([this](std::span<const uint8_t> blob) { rectGroups.push_back(ReadRectGroup(blob)); });
  ReadProperties(reader, properties);
}

void FixedMapData::Clear() {
  tileLayers.clear();
  cellTypeLayers.clear();
  rectGroups.clear();
  properties.Clear();
}

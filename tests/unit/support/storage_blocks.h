#pragma once
// Writers of the save records of storages and material stocks, for tests
// that build records by hand: an item's record, a storage's block (the item
// records, then {i32 item id, u32 count} per entry) and a material stock's
// record ({u16 type, u16 count} per entry).
#include <cstdint>
#include <utility>
#include <vector>

#include "game/item/item.h"
#include "game/item/itemrecord.h"
#include "game/files/binaryio.h"

namespace orrin::test {

using RecordBytes = std::vector<uint8_t>;
using StorageRows = std::vector<std::pair<int32_t, uint32_t>>;
using MaterialCounts = std::vector<std::pair<uint16_t, uint16_t>>;

// An item record written the way every item list writes it.
inline RecordBytes StoredItemRecord(const IItemImpl& item) {
  BinaryWriter writer;
  WriteItemImpl(writer, item);
  return writer.Take();
}

// The entries of a storage block: one blob of {item id, count} each.
inline void WriteStorageRows(BinaryWriter& writer, const StorageRows& rows) {
  std::vector<RecordBytes> blobs;
  for (const auto& [id, count] : rows) {
    BinaryWriter blob;
    blob.WriteI32(id);
    blob.WriteU32(count);
    blobs.push_back(blob.Take());
  }
  writer.WriteBlobArray(blobs);
}

// A storage block from item records (ids are their positions) and entry rows.
inline RecordBytes StorageBlock(const std::vector<RecordBytes>& records, const StorageRows& rows) {
  BinaryWriter writer;
  writer.WriteBlobArray(records);
  WriteStorageRows(writer, rows);
  return writer.Take();
}

// A material stock's record, the entries in the order given.
inline RecordBytes MaterialStockBlock(const MaterialCounts& counts) {
  std::vector<RecordBytes> blobs;
  for (const auto& [type, count] : counts) {
    BinaryWriter entry;
    entry.WriteU16(type);
    entry.WriteU16(count);
    blobs.push_back(entry.Take());
  }
  BinaryWriter writer;
  writer.WriteBlobArray(blobs);
  return writer.Take();
}

}  // namespace orrin::test

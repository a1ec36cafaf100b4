/*
 * Keeps a list of materials, each entry with a type, a count and an item object that the entry
 * owns. Add, MergeFrom and Load look a type up with IndexOf before appending, which keeps one
 * entry for each type. Only type and count are saved; Load, like Assign and MergeFrom, makes new
 * items with MakeMaterialItem and leaves out a material whose item cannot be made.
 */
#include "game/state/materialstock.h"

#include <algorithm>
#include <cstdint>

#include "game/item/item.h"
#include "game/files/binaryio.h"
#include "game/state/storeditems.h"
#include "vx/system/logging.h"

MaterialStock::MaterialStock() = default;
// Destroying the entries destroys their items through unique_ptr, which needs the item's full
// type, known in this file.
MaterialStock::~MaterialStock() = default;
MaterialStock::MaterialStock(MaterialStock&&) noexcept = default;
MaterialStock& MaterialStock::operator=(MaterialStock&&) noexcept = default;

// Returns how many were really added, which can be less than count. With a maximum of 99 and 95
// held, adding 10 stores 4 and returns 4.
uint32_t MaterialStock::Add(uint32_t type, uint32_t count) {
  if (type >= kTypeCount || count == 0) return 0;
  if (const int index = IndexOf(type); index >= 0) {
    Entry& entry = entries_[static_cast<size_t>(index)];
    // The comparison keeps the unsigned subtraction from wrapping when the entry already holds the
    // maximum or more.
    const uint32_t room = maxCount_ > entry.count ? maxCount_ - entry.count : 0;
    const uint32_t amount = std::min(count, room);
    entry.count = static_cast<uint16_t>(entry.count + amount);
    return amount;
  }
  const uint32_t amount = std::min(count, maxCount_);
  std::unique_ptr<IItemImpl> item = MakeMaterialItem(type);
  if (!item) {
    VX_LOG_WARNING << "Material stock: material " << type << " could not be made; nothing added";
    return 0;
  }
  entries_.push_back({static_cast<uint16_t>(type), static_cast<uint16_t>(amount), std::move(item)});
  // Reached only after a new entry was made; adding to an existing entry returns earlier.
  MarkMaterialObtained(type);
  return amount;
}

uint32_t MaterialStock::Remove(uint32_t type, uint32_t count) {
  if (type >= kTypeCount || count == 0) return 0;
  const int index = IndexOf(type);
  if (index < 0) return 0;
  Entry& entry = entries_[static_cast<size_t>(index)];
  // Strictly less, so taking everything erases the entry instead of leaving it at 0. With 5 held,
  // removing 5 or 8 both erase it and return 5.
  if (count < entry.count) {
    entry.count = static_cast<uint16_t>(entry.count - count);
    return count;
  }
  // The count is copied first because erase invalidates the entry reference.
  const uint32_t removed = entry.count;
  entries_.erase(entries_.begin() + index);
  return removed;
}

uint16_t MaterialStock::GetCount(uint32_t type) const {
  const int index = IndexOf(type);
  return index < 0 ? 0 : entries_[static_cast<size_t>(index)].count;
}

// Searches in list order. The index it returns holds only until entries are erased or sorted.
int MaterialStock::IndexOf(uint32_t type) const {
  if (type >= kTypeCount) return -1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].type == type) return static_cast<int>(i);
  }
  return -1;
}

void MaterialStock::Clear() { entries_.clear(); }

void MaterialStock::MergeFrom(MaterialStock& other) {
  // Merging a stock into itself would double its counts and then clear them all.
  if (&other == this) return;
  for (Entry& source : other.entries_) {
    if (const int index = IndexOf(source.type); index >= 0) {
      Entry& entry = entries_[static_cast<size_t>(index)];
      // Counts beyond the maximum are lost.
      entry.count = static_cast<uint16_t>(std::min<uint32_t>(maxCount_, uint32_t{entry.count} + source.count));
      continue;
    }
    std::unique_ptr<IItemImpl> item = MakeMaterialItem(source.type);
    if (!item) continue;
    // A type new to this stock is held to its maximum too.
    entries_.push_back({source.type, static_cast<uint16_t>(std::min<uint32_t>(maxCount_, source.count)), std::move(item)});
  }
  other.entries_.clear();
}

void MaterialStock::RemoveAt(int index) {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
  entries_.erase(entries_.begin() + index);
}

// For a type not held, IndexOf gives -1, which RemoveAt ignores.
void MaterialStock::RemoveType(uint32_t type) { RemoveAt(IndexOf(type)); }

void MaterialStock::Assign(const MaterialStock& other) {
  // Without this, Clear would empty the source before it was copied.
  if (&other == this) return;
  Clear();
  entries_.reserve(other.entries_.size());
  for (const Entry& source : other.entries_) {
    std::unique_ptr<IItemImpl> item = MakeMaterialItem(source.type);
    if (!item) continue;
    entries_.push_back({source.type, source.count, std::move(item)});
  }
}

void MaterialStock::Sort() {
  // Entries with equal sort order keep their relative places. The comparison needs an item in
  // every entry, which is why each append checks for null first.
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return a.item->GetSortOrder() < b.item->GetSortOrder();
  });
}

void MaterialStock::Save(BinaryWriter& writer) const {
  std::vector<std::vector<uint8_t>> blobs;
  blobs.reserve(entries_.size());
  for (const Entry& entry : entries_) {
    // Each entry becomes a blob of its own, type before count, the order in which Load reads them
    // back.
    BinaryWriter record;
    record.WriteU16(entry.type);
    record.WriteU16(entry.count);
    blobs.push_back(record.Take());
  }
  writer.WriteBlobArray(blobs);
}

std::vector<uint8_t> MaterialStock::SaveBytes() const {
  BinaryWriter writer;
  Save(writer);
  return writer.Take();
}

// Entries already in the stock are kept and the loaded ones join them, so a caller that wants only
// the saved contents must clear first.
void MaterialStock::Load(BinaryReader& reader, std::string_view label) {
  std::vector<BinaryReader> blobs;
  reader.ReadBlobArray(blobs);
  entries_.reserve(entries_.size() + blobs.size());
  // Counts are 16 bits whatever the maximum.
  const uint32_t cap = std::min<uint32_t>(maxCount_, UINT16_MAX);
  size_t joined = 0;
  size_t held = 0;
  for (size_t i = 0; i < blobs.size(); ++i) {
    // Values beyond a short blob's end read as 0.
    const uint16_t type = blobs[i].ReadU16();
    const uint16_t read = blobs[i].ReadU16();
    // Each blob has its own reader, so skipping one does not shift the entries after it.
    if (type >= kTypeCount) {
      VX_LOG_WARNING << label << ": entry " << i << " names material " << type << "; it is skipped";
      continue;
    }
    // More than a type holds is held to the maximum; a second entry of a
    // material joins the first (one entry a type, as Add keeps it).
    const uint16_t count = static_cast<uint16_t>(std::min<uint32_t>(read, cap));
    if (count != read) ++held;
    if (const int index = IndexOf(type); index >= 0) {
      Entry& entry = entries_[static_cast<size_t>(index)];
      // Added in 32 bits and then capped. With a cap of 99, saved entries of 70 and 60 for one
      // material end as 99, counted as one joined and none held.
      entry.count = static_cast<uint16_t>(std::min<uint32_t>(cap, uint32_t{entry.count} + count));
      ++joined;
      continue;
    }
    std::unique_ptr<IItemImpl> item = MakeMaterialItem(type);
    if (!item) {
      VX_LOG_WARNING << label << ": entry " << i << ", material " << type
                     << " could not be made; it is skipped";
      continue;
    }
    entries_.push_back({type, count, std::move(item)});
  }
  if (joined != 0 || held != 0) {
    VX_LOG_WARNING << label << ": " << joined << " entries joined an earlier entry of their material and " << held
                   << " counts were held to the most a type holds (" << cap << ")";
  }
}

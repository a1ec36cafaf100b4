#pragma once
// MaterialStock: collected crafting materials, one count per material type,
// instead of separate items. GameData holds one per story (at most 999 of a
// type) and one for the run in progress (at most 99). Each entry owns a
// material item of its type for names, prices and sorting.
//
// Add caps at the maximum and, for a type new to the stock, marks it in the
// player's item dictionary (unless the current dungeon forbids it); MergeFrom
// caps every count it brings in and loses the excess. Load does not clear: it adds the
// record's entries keeping one entry a type (a repeated material joins the
// entry it has, a count above the maximum is held to it, one warning says
// how many), so a record of a stock kept that way writes back equal.
// Record: a blob list, one 4-byte blob per entry (u16 type, u16 count).
// Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class BinaryReader;
class BinaryWriter;
class IItemImpl;

class MaterialStock {
 public:
  static constexpr uint16_t kTypeCount = 163;
  static constexpr uint32_t kDefaultMaxCount = 99;
  static constexpr uint32_t kStoryMaxCount = 999;

  struct Entry {
    uint16_t type = 0;
    uint16_t count = 0;
    std::unique_ptr<IItemImpl> item;
  };

  MaterialStock();
  ~MaterialStock();
  MaterialStock(MaterialStock&&) noexcept;
  MaterialStock& operator=(MaterialStock&&) noexcept;
  MaterialStock(const MaterialStock&) = delete;
  MaterialStock& operator=(const MaterialStock&) = delete;

  // The number actually added / removed; 0 for a type out of range or a count of 0.
  uint32_t Add(uint32_t type, uint32_t count);
  uint32_t Remove(uint32_t type, uint32_t count);
  // 0 when absent or out of range.
  uint16_t GetCount(uint32_t type) const;
  // -1 when absent or out of range.
  int IndexOf(uint32_t type) const;
  // Empties the list; the maximum stays.
  void Clear();
  void SetMaxCount(uint32_t n) { maxCount_ = n; }
  uint32_t MaxCount() const { return maxCount_; }
  // Moves every entry of other into this stock and empties other.
  void MergeFrom(MaterialStock& other);
  // Drop one entry (nothing when out of range or absent).
  void RemoveAt(int index);
  void RemoveType(uint32_t type);
  // Entries of other's types and counts, with items of their own.
  void Assign(const MaterialStock& other);
  // Stable, by the material description's order.
  void Sort();

  void Save(BinaryWriter& writer) const;
  // Adds the record's entries as above; an entry that names no material is
  // skipped. Warnings start with `label` (which stock it is).
  void Load(BinaryReader& reader, std::string_view label = "Material stock");
  // The record as bytes (what GameData writes as one blob).
  std::vector<uint8_t> SaveBytes() const;

  const std::vector<Entry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
  uint32_t maxCount_ = kDefaultMaxCount;
};

#pragma once
// The item record, the saved form of one item wherever the game keeps items
// (the floor's item list, the actor records of the game state, the storages),
// and ItemList, the owning list of an item manager.
//
// Record, little-endian: u8 category, i16 type, u16 flags, i32 mimic word
// (kind in the low half, parameter in the high half), a blob list of orb
// records, a blob with the kind's own state. Reading follows BinaryReader's
// rules, so a short record reads its missing fields as 0. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/state/storeditems.h"

class BinaryReader;
class BinaryWriter;
class IItemImpl;

// WriteItemImpl and ReadItemImpl, an item's saved form, are declared with the
// stored records' item calls.

// Flags, mimic word and orbs alone, for records that keep the identity elsewhere.
void WriteItemBase(const IItemImpl& item, BinaryWriter& writer);
void ReadItemBase(IItemImpl& item, BinaryReader& reader);

class ItemList {
 public:
  ItemList() = default;
  ~ItemList();
  ItemList(const ItemList&) = delete;
  ItemList& operator=(const ItemList&) = delete;

  // Takes ownership; appended at the end.
  IItemImpl* Append(std::unique_ptr<IItemImpl> item);
  // Gives up ownership of a listed item (null when not listed).
  std::unique_ptr<IItemImpl> Unlink(const IItemImpl* item);
  // Detaches, unlinks and deletes a listed item; false when not listed.
  bool Delete(IItemImpl* item);
  void DeleteAll();
  // Unlinks every item the test picks and hands them over in list order; the
  // test sees the list as it was before the call.
  std::vector<std::unique_ptr<IItemImpl>> UnlinkIf(const std::function<bool(const IItemImpl&)>& pick);

  // Numbers the items 0, 1, ... into their ids and writes a blob list of records.
  void Save(BinaryWriter& writer);
  // Appends the items of a blob list; a record that gives no item leaves its
  // index unused, so every item's id is its saved position.
  void Load(BinaryReader& reader);
  IItemImpl* FindById(int32_t id) const;
  // Deletes every item placed nowhere, together with whatever such items hold
  // at any depth; each exactly once.
  void DeleteUnplaced();
  // Items of the category (every item for a negative category), and of the type unless it is negative.
  int CountItems(int category, int type) const;
  // Items whose category bit is in the mask, in list order; true when any.
  bool CollectByCategoryMask(std::vector<IItemImpl*>& out, uint32_t mask) const;

  size_t Size() const { return items_.size(); }
  IItemImpl* At(size_t index) const { return items_[index].get(); }

 private:
  std::vector<std::unique_ptr<IItemImpl>> items_;
};

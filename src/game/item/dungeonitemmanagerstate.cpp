// CDungeonItemManager: the run's identification and the save section.
#include <vector>

#include "game/item/item.h"
#include "game/item/dungeonitemmanager.h"
#include "game/files/binaryio.h"
#include "vx/system/logging.h"

namespace {

// Categories identified at the start of a run when their bit is clear.
constexpr int kRunIdentifiedCategories = 8;

}  // namespace

// A negative type matches every type of the category, which is how IdentifyCategory refreshes the
// whole category; zero or above narrows the loop to that one type.
void CDungeonItemManager::RefreshItems(int category, int type) {
  for (size_t i = 0; i < items_.Size(); ++i) {
    IItemImpl* item = items_.At(i);
    if (item->category_ == category && (type < 0 || item->type_ == type)) item->Refresh();
  }
}

// The tables in info_ decide: when they refuse, no item is refreshed and the caller gets false.
// IdentifyType works the same way for a single type.
bool CDungeonItemManager::IdentifyCategory(int category) {
  if (!info_.IdentifyCategory(category)) return false;
  RefreshItems(category, -1);
  return true;
}

bool CDungeonItemManager::IdentifyType(int category, int type) {
  if (!info_.IdentifyType(category, type)) return false;
  RefreshItems(category, type);
  return true;
}

// Refreshes and returns true whatever the tables held before, so the result does not tell whether
// anything changed.
bool CDungeonItemManager::UnidentifyType(int category, int type) {
  info_.UnidentifyType(category, type);
  RefreshItems(category, type);
  return true;
}

void CDungeonItemManager::SetCustomName(int category, int type, const std::string& text) {
  info_.SetCustomName(category, type, text);
  RefreshItems(category, type);
}

void CDungeonItemManager::IdentifyAll() {
  info_.ClearTables();
  for (size_t i = 0; i < items_.Size(); ++i) items_.At(i)->Identify();
}

// The tables are reset before the loop, so each item's Refresh already runs against the new state.
// ForgetAll and RecollectAll keep the same order.
void CDungeonItemManager::UnidentifyAll() {
  info_.ResetAll();
  for (size_t i = 0; i < items_.Size(); ++i) {
    items_.At(i)->MakeUnidentified();
    items_.At(i)->Refresh();
  }
}

void CDungeonItemManager::ForgetAll() {
  info_.ForgetAll();
  for (size_t i = 0; i < items_.Size(); ++i) {
    items_.At(i)->Forget();
    items_.At(i)->Refresh();
  }
}

void CDungeonItemManager::RecollectAll() {
  info_.RecollectAll();
  for (size_t i = 0; i < items_.Size(); ++i) {
    items_.At(i)->Recollect();
    items_.At(i)->Refresh();
  }
}

// Bit n set means category n starts unidentified. With 0x0005, categories 0 and 2 stay
// unidentified while 1 and 3 to 7 are identified. Categories from 8 up are left as UnidentifyAll
// made them, whatever the higher bits say; only a mask of exactly 0 identifies everything.
void CDungeonItemManager::SetupRunIdentification(uint16_t unidentifiedItems) {
  if (unidentifiedItems == 0) {
    IdentifyAll();
    return;
  }
  UnidentifyAll();
  for (int category = 0; category < kRunIdentifiedCategories; ++category) {
    if ((unidentifiedItems >> category & 1u) == 0) IdentifyCategory(category);
  }
}

void CDungeonItemManager::FinishRunWithResult() {
  IdentifyAll();
  RevealAllMimics();
}

// Load reads the parts in this same order: items, set-aside entries, identification. The entries
// hold an item id instead of a pointer, so the items have to come first for Load to look the ids
// up.
void CDungeonItemManager::Save(BinaryWriter& writer) {
  items_.Save(writer);
  std::vector<std::vector<uint8_t>> entries;
  entries.reserve(reserved_.size());
  BinaryWriter entry;
  for (const ReservedItem& reserved : reserved_) {
    // One writer serves all entries; without the Clear each blob would also hold the entries
    // before it.
    entry.Clear();
    entry.WriteI32(reserved.item->id_);
    entry.WriteU32(reserved.floor);
    entries.push_back(entry.Data());
  }
  writer.WriteBlobArray(entries);
  BinaryWriter identification;
  info_.Save(identification);
  writer.WriteBlob(identification.Data());
}

void CDungeonItemManager::Load(BinaryReader& reader) {
  Clear();
  items_.Load(reader);
  std::vector<BinaryReader> entries;
  reader.ReadBlobArray(entries);
  for (BinaryReader& entry : entries) {
    const int32_t id = entry.ReadI32();
    const uint32_t floor = entry.ReadU32();
    IItemImpl* item = items_.FindById(id);
    if (!item) {
      VX_LOG_WARNING << "Item manager load: set-aside item id " << id << " names no item; the entry is dropped";
      continue;
    }
    if (item->location_ != eItemLocation::None) {
      // A damaged section naming one item twice would set it aside twice.
      VX_LOG_WARNING << "Item manager load: set-aside item id " << id << " is already placed; the entry is dropped";
      continue;
    }
    AttachReserved(item, floor);
  }
  BinaryReader identification;
  reader.ReadBlob(identification);
  info_.Load(identification);
  // Runs last, when all items are listed, the set-aside ones are attached and the identification
  // tables are loaded.
  for (size_t i = 0; i < items_.Size(); ++i) {
    items_.At(i)->ResolveReferences();
    items_.At(i)->Refresh();
  }
}

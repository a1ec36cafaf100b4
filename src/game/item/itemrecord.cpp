/*
 * Writes items to records and reads them back, and keeps the owning list that does so for a whole
 * manager. A record holds the kind, the shared state and a separate blob for the subclass's own
 * state; reading takes them in the same order and then validates the item. The list owns its items
 * through unique pointers, so addresses stay good while the list grows or closes gaps. Taking an
 * item out and deleting it are separate steps: Unlink hands over ownership without touching the
 * item's place, and Delete also detaches it.
 */
#include "game/item/itemrecord.h"

#include <algorithm>

#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemmanager.h"
#include "game/item/orbdata.h"
#include "game/files/binaryio.h"
#include "vx/system/logging.h"

void WriteItemBase(const IItemImpl& item, BinaryWriter& writer) {
  writer.WriteU16(item.flags_);
  // Both halves go through uint16_t first, otherwise a negative kind would spread its sign bits
  // over the parameter. Kind 2 with parameter -1 is written as 0xFFFF0002, and ReadItemBase gets 2
  // and -1 back.
  const uint32_t mimic = static_cast<uint16_t>(item.mimicKind_) | (uint32_t{static_cast<uint16_t>(item.mimicParam_)} << 16);
  writer.WriteU32(mimic);
  // The orbs' blob array, each written in place.
  writer.WriteU32(static_cast<uint32_t>(item.GetOrbs().size()));
  for (const auto& orb : item.GetOrbs()) {
    const size_t blob = writer.BeginBlob();
    orb->Save(writer);
    writer.EndBlob(blob);
  }
}

// Must read in the order WriteItemBase writes. The reset comes first because it would wipe the
// flags and disguise if it ran later; Refresh comes last, once flags, disguise and orbs are all
// there.
void ReadItemBase(IItemImpl& item, BinaryReader& reader) {
  item.ResetState();
  item.flags_ = reader.ReadU16();
  const uint32_t mimic = reader.ReadU32();
  item.mimicKind_ = static_cast<int16_t>(mimic & 0xFFFF);
  item.mimicParam_ = static_cast<int16_t>(mimic >> 16);
  std::vector<BinaryReader> orbs;
  reader.ReadBlobArray(orbs);
  for (BinaryReader& orbReader : orbs) {
    // An orb that cannot be read is left out. The others are unaffected, as each has a reader over
    // its own blob.
    if (auto orb = ReadOrbData(orbReader)) item.AppendOrb(std::move(orb));
  }
  item.Refresh();
}

void WriteItemImpl(BinaryWriter& writer, const IItemImpl& item) {
  writer.WriteU8(static_cast<uint8_t>(item.category_));
  writer.WriteI16(item.type_);
  WriteItemBase(item, writer);
  // The subclass state gets its own blob, so a reader can step over it without knowing its layout.
  const size_t state = writer.BeginBlob();
  item.Save(writer);
  writer.EndBlob(state);
}

// Null means that no item can be made from the record: the category or type is too high, or
// creation failed. An item that is made but fails Validate is replaced by type 0 of Other, so its
// record still yields something.
std::unique_ptr<IItemImpl> ReadItemImpl(BinaryReader& reader) {
  const int category = reader.ReadU8();
  const int type = reader.ReadI16();
  if (category >= static_cast<int>(eItemCategory::MaxItem) || type >= GetItemTypeCount(category)) return nullptr;
  std::unique_ptr<IItemImpl> item = CreateItemImpl(category, type);
  if (!item) return nullptr;
  item->Init(category, type);  // a failed description still loads the saved state
  ReadItemBase(*item, reader);
  BinaryReader state;
  reader.ReadBlob(state);
  // An empty blob means no subclass state was written, and the item keeps what Init gave it.
  if (!state.Exhausted()) item->Load(state);
  if (item->Validate()) return item;
  VX_LOG_WARNING << "Item record: item " << category << "/" << type << " fails its checks; it loads as plain goods";
  constexpr int kOther = static_cast<int>(eItemCategory::Other);
  item = CreateItemImpl(kOther, 0);
  if (!item || !item->Init(kOther, 0)) return nullptr;
  return item;
}

ItemList::~ItemList() { DeleteAll(); }

// Ownership passes to the caller with the item's location and holder unchanged; nothing is
// detached here.
std::unique_ptr<IItemImpl> CItemManager::ReleaseItem(const IItemImpl* item) { return items_.Unlink(item); }

IItemImpl* CItemManager::AdoptItem(std::unique_ptr<IItemImpl> item) { return items_.Append(std::move(item)); }

// Returns the plain pointer for convenience; the list remains the owner. Null is not added.
IItemImpl* ItemList::Append(std::unique_ptr<IItemImpl> item) {
  if (!item) return nullptr;
  items_.push_back(std::move(item));
  return items_.back().get();
}

// Finds the item by address alone. The order of the remaining items is kept, and an unlisted item
// gives null.
std::unique_ptr<IItemImpl> ItemList::Unlink(const IItemImpl* item) {
  const auto it = std::find_if(items_.begin(), items_.end(), [item](const auto& i) { return i.get() == item; });
  if (it == items_.end()) return nullptr;
  std::unique_ptr<IItemImpl> owned = std::move(*it);
  items_.erase(it);
  return owned;
}

// The item leaves the list first, then its holder, and is destroyed on return. A pointer that is
// not listed is refused without being followed.
bool ItemList::Delete(IItemImpl* item) {
  std::unique_ptr<IItemImpl> owned = Unlink(item);
  if (!owned) return false;
  owned->Detach();
  return true;
}

void ItemList::DeleteAll() {
  // Unlinked first, so a destructor that looks at the list finds nothing stale.
  std::vector<std::unique_ptr<IItemImpl>> items = std::move(items_);
  items_.clear();
  // All holders are forgotten before the first item is destroyed, because an item's destructor
  // follows its holder, and that may be gone by then.
  for (auto& item : items) item->ClearHolder();
  items.clear();
}

void ItemList::Save(BinaryWriter& writer) {
  // Every item is numbered before any record is written: a gap bag's record
  // names its contents by number, wherever they stand in the list.
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->id_ = static_cast<int32_t>(i);
  // The records' blob array, each written in place.
  writer.WriteU32(static_cast<uint32_t>(items_.size()));
  for (const auto& item : items_) {
    const size_t record = writer.BeginBlob();
    WriteItemImpl(writer, *item);
    writer.EndBlob(record);
  }
}

// Adds to what is already listed rather than replacing it.
void ItemList::Load(BinaryReader& reader) {
  std::vector<BinaryReader> records;
  reader.ReadBlobArray(records);
  items_.reserve(items_.size() + records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    std::unique_ptr<IItemImpl> item = ReadItemImpl(records[i]);
    if (!item) continue;
    // The id is the record's number, not the position in the list. If record 1 of 0 to 2 cannot be
    // read, the items keep 0 and 2, and a gap bag's saved numbers still match.
    item->id_ = static_cast<int32_t>(i);
    items_.push_back(std::move(item));
  }
}

std::vector<std::unique_ptr<IItemImpl>> ItemList::UnlinkIf(const std::function<bool(const IItemImpl&)>& pick) {
  std::vector<bool> picked(items_.size());
  // Every item is asked before any is moved, so `pick` sees the list whole. From A, B, C, D with B
  // and D picked, the result is B, D and the list closes up to A, C.
  for (size_t i = 0; i < items_.size(); ++i) picked[i] = pick(*items_[i]);
  std::vector<std::unique_ptr<IItemImpl>> out;
  size_t kept = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (picked[i]) {
      out.push_back(std::move(items_[i]));
    } else {
      if (kept != i) items_[kept] = std::move(items_[i]);
      ++kept;
    }
  }
  items_.resize(kept);
  return out;
}

// -1 is the id of an item without a number, so negative ids are refused instead of matching the
// first of those. Numbers date from the last Save or Load.
IItemImpl* ItemList::FindById(int32_t id) const {
  if (id < 0) return nullptr;
  for (const auto& item : items_) {
    if (item->id_ == id) return item.get();
  }
  return nullptr;
}

namespace {

// Depends on the order of the eItemLocation values: Floor to Held have to stay one unbroken run.
bool IsPlaced(const IItemImpl& item) {
  return item.location_ >= eItemLocation::Floor && item.location_ <= eItemLocation::Held;
}

// The container that holds the item's container chain; the item itself when
// it is not in a container. A chain that loops back stops where it closes.
const IItemImpl* OutermostHolder(const IItemImpl& item, size_t limit) {
  const IItemImpl* current = &item;
  for (size_t steps = 0; current->location_ == eItemLocation::Container && current->holder_ && steps <= limit; ++steps) {
    current = static_cast<const IItemImpl*>(current->holder_);
  }
  return current;
}

}  // namespace

void ItemList::DeleteUnplaced() {
  // Each item inside an unplaced container, at whatever depth, is taken out of
  // its own container first; then nothing an unplaced container still lists is
  // deleted through it, and every unplaced item is deleted once, by the list.
  std::vector<IItemImpl*> loose;
  // The items are collected before any is released, so each chain of containers is followed as it
  // stood at the start.
  for (const auto& item : items_) {
    if (item->location_ != eItemLocation::Container) continue;
    const IItemImpl* outer = OutermostHolder(*item, items_.size());
    if (outer != item.get() && !IsPlaced(*outer)) loose.push_back(item.get());
  }
  for (IItemImpl* item : loose) {
    if (item->holder_) static_cast<IItemImpl*>(item->holder_)->ReleaseContent(item);
    item->ClearHolder();
  }
  std::vector<std::unique_ptr<IItemImpl>> doomed;
  std::erase_if(items_, [&doomed](std::unique_ptr<IItemImpl>& item) {
    if (IsPlaced(*item)) return false;
    doomed.push_back(std::move(item));
    return true;
  });
  // Destroyed only now, when the list is complete again, so no destructor runs while it is being
  // rearranged.
  doomed.clear();
}

// A negative category counts the whole list, whatever the type; a negative type counts all types
// of the category.
int ItemList::CountItems(int category, int type) const {
  if (category < 0) return static_cast<int>(items_.size());
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [&](const auto& item) {
    return item->category_ == category && (type < 0 || item->type_ == type);
  }));
}

bool ItemList::CollectByCategoryMask(std::vector<IItemImpl*>& out, uint32_t mask) const {
  out.clear();
  for (const auto& item : items_) {
    // Category 3 tests bit 8 of the mask. The remainder keeps the shift below 32, so categories 32
    // apart share a bit.
    const uint32_t bit = 1u << (static_cast<uint32_t>(static_cast<int32_t>(item->category_)) % 32u);
    if ((mask & bit) != 0) out.push_back(item.get());
  }
  return !out.empty();
}

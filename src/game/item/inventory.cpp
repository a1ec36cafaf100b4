/*
 * Keeps a bag of items as an ordered list of pointers, while the dungeon item manager creates and
 * deletes the items themselves. An item that enters is marked with the bag's owner through Hold;
 * one that leaves is as a rule unequipped and cut from its holder before it is handed on, stored
 * or deleted. The capacity, which follows the current route, is enforced by Append alone, so bulk
 * moves and loading can exceed it. Searches can descend into container items, and baking or
 * spoiling swaps an item for a new food in the same slot.
 */
#include "game/item/inventory.h"

#include <algorithm>
#include <string>

#include "game/dictionaries/routedesc.h"
#include "game/actor/actor.h"
#include "game/item/item.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/itemrecord.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/files/binaryio.h"
#include "vx/system/logging.h"

namespace {

// Bytes that one id takes in the save, matching the WriteI32 per item in Save.
constexpr uint32_t kSavedIdSize = 4;
constexpr int kFoodCategory = static_cast<int>(eItemCategory::Food);
// The Other kinds that bake, and the foods they become.
constexpr int16_t kBambooShoot = 5;
constexpr int16_t kMushroom = 7;
constexpr int kBakedBambooShoot = 8;
constexpr int kBakedMushroom = 9;

IItemImpl* CreateThroughManager(int category, int type) {
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  return manager ? manager->CreateItem(category, type) : nullptr;
}

// Without a manager nothing is deleted. DeleteAt is the one caller here that passes `rescue` as
// true.
void DeleteThroughManager(IItemImpl* item, bool rescue) {
  if (CDungeonItemManager* manager = CDungeonItemManager::FindInstance()) manager->DeleteItem(item, rescue);
}

bool NameBefore(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Plain char may be signed; the cast makes a byte such as 0xE3 compare as 227 instead of -29,
    // so non-ASCII names sort after ASCII ones.
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

}  // namespace

// The keys, in turn: equipped first, then category, identified before unidentified, the sort order
// and at last the name. Null goes before nothing.
bool CompareItemOrder(const IItemImpl* a, const IItemImpl* b) {
  if (!a || !b) return false;
  const bool aEquipped = a->HasFlags(ItemStateFlags::Equipped);
  const bool bEquipped = b->HasFlags(ItemStateFlags::Equipped);
  if (aEquipped != bEquipped) return aEquipped;
  // Equipped pieces are ranked by slot alone; two in the same slot tie and keep their order in
  // Sort.
  if (aEquipped && a->IsEquipment() && b->IsEquipment()) return a->GetEquipSlot() < b->GetEquipSlot();
  if (a->category_ < 0 || b->category_ < 0) return false;
  if (a->category_ != b->category_) return a->category_ < b->category_;
  const bool aUnidentified = a->IsUnidentified();
  const bool bUnidentified = b->IsUnidentified();
  // True when only b is unidentified, which puts the identified item first.
  if (aUnidentified != bUnidentified) return bUnidentified;
  // Two unidentified items skip the sort order and are compared by name only.
  if (!aUnidentified) {
    const unsigned aOrder = a->GetSortOrder();
    const unsigned bOrder = b->GetSortOrder();
    if (aOrder != bOrder) return aOrder < bOrder;
  }
  return NameBefore(a->GetName(), b->GetName());
}

// The items die with the bag. To keep them, call TransferTo, ReleaseAll or MoveAllToStorage first.
CInventory::~CInventory() { DeleteAll(); }

// Only the count and the ids are written, so the items themselves must already exist in the list
// that Load searches.
void CInventory::Save(BinaryWriter& writer) const {
  writer.WriteI32(static_cast<int32_t>(items_.size()));
  for (const IItemImpl* item : items_) writer.WriteI32(item->id_);
}

void CInventory::Load(BinaryReader& reader) {
  const CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  // Without a manager the empty list makes Load skip each id with a warning, yet the ids are still
  // read from the stream.
  const ItemList none;
  Load(reader, manager ? manager->GetItems() : none);
}

void CInventory::Load(BinaryReader& reader, const ItemList& items) {
  DeleteAll();
  const int32_t stored = reader.ReadI32();
  // A negative stored count is taken as 0; cast directly, -1 would ask for 4294967295 entries.
  const uint32_t count = reader.CapCount(stored < 0 ? 0u : static_cast<uint32_t>(stored), kSavedIdSize);
  for (uint32_t i = 0; i < count; ++i) {
    const int32_t id = reader.ReadI32();
    IItemImpl* item = items.FindById(id);
    if (!item) {
      VX_LOG_WARNING << "Inventory load: item id " << id << " names no item; the bag skips it";
      continue;
    }
    // Only an item that lies nowhere may be taken, since otherwise two places would list the same
    // pointer and both could delete it.
    if (item->location_ != eItemLocation::None) {
      VX_LOG_WARNING << "Inventory load: item id " << id << " is already placed (location "
                     << static_cast<int>(item->location_) << "); the bag leaves it there";
      continue;
    }
    items_.push_back(item);
    Hold(item);
  }
}

int CInventory::GetCapacity() {
  const auto& routeOf = ItemServices::getInstance().currentRoute;
  const RouteDesc* route = routeOf ? routeOf() : nullptr;
  if (!route) return RouteDesc::kDefaultInventory;
  if (route->skinDive) return RouteDesc::kSkinDiveInventory;
  return std::min(route->inventoryCapacity, RouteDesc::kMaxInventory);
}

// Uses >= because the bag may hold more than the capacity after AppendAll, TakeAll or Load, or
// when the route changes.
bool CInventory::IsFull() const { return Size() >= GetCapacity(); }

void CInventory::Hold(IItemImpl* item) { item->SetInventoryHolder(owner_); }

// A null result means the bag did not take the item, which then remains the caller's to place or
// delete.
IItemImpl* CInventory::Append(IItemImpl* item) {
  if (!item || IsFull()) return nullptr;
  Put(item);
  return item;
}

// Takes everything regardless of the capacity. The source ends up empty, its null entries dropped.
void CInventory::AppendAll(std::vector<IItemImpl*>& source) {
  for (IItemImpl* item : source) {
    if (item) Put(item);
  }
  source.clear();
}

void CInventory::Put(IItemImpl* item) {
  // The item leaves its former place before the new holder is set; in the reverse order Detach
  // would act on the new placement.
  item->Detach();
  items_.push_back(item);
  Hold(item);
  item->RegisterInDictionary();
}

IItemImpl* CInventory::CreateAndAppend(int category, int type) {
  IItemImpl* item = CreateThroughManager(category, type);
  if (!item) return nullptr;
  if (Append(item)) return item;
  // A full bag refuses the new item, which would otherwise stay in the manager with no holder.
  DeleteThroughManager(item, false);
  return nullptr;
}

IItemImpl* CInventory::CreateFromDescAndAppend(const ItemTableEntry& desc) {
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  IItemImpl* item = manager ? manager->CreateFromItemDesc(desc) : nullptr;
  if (!item) return nullptr;
  if (Append(item)) return item;
  manager->DeleteItem(item, false);
  return nullptr;
}

// The old contents are deleted first, so the source must not contain items of this bag. Unlike
// Put, this neither detaches the items nor registers them in the dictionary.
void CInventory::TakeAll(std::vector<IItemImpl*>& source) {
  DeleteAll();
  for (IItemImpl* item : source) {
    if (!item) continue;
    item->ClearHolder();
    items_.push_back(item);
    Hold(item);
  }
  source.clear();
}

void CInventory::TransferTo(std::vector<IItemImpl*>& target) {
  for (IItemImpl* item : items_) {
    item->Unequip();
    item->ClearHolder();
  }
  // Overwrites whatever the target listed before; those pointers are dropped without their items
  // being deleted.
  target = std::move(items_);
  items_.clear();
}

// Copies the pointers only: the items stay in the bag and the list goes stale once one is deleted.
void CInventory::AssignItems(std::vector<IItemImpl*>& target) const { target = items_; }

void CInventory::DeleteAll() {
  // The list is moved to a local before any item is touched, so a call back into the bag during
  // unequipping or deletion finds it empty and cannot disturb the loop.
  const std::vector<IItemImpl*> items = std::move(items_);
  items_.clear();
  for (IItemImpl* item : items) {
    item->Unequip();
    item->ClearHolder();
    DeleteThroughManager(item, false);
  }
}

// Like DeleteAll, but the items live on without a holder. Their pointers are not returned, so a
// caller who needs them takes a copy with AssignItems beforehand.
void CInventory::ReleaseAll() {
  const std::vector<IItemImpl*> items = std::move(items_);
  items_.clear();
  for (IItemImpl* item : items) {
    item->Unequip();
    item->ClearHolder();
  }
}

void CInventory::MoveAllToStorage() {
  // Checked before the bag is emptied, so a missing storage changes nothing.
  StorageItemManager* storage = StorageItemManager::GetCurrent();
  if (!storage) {
    VX_LOG_WARNING << "Inventory: no storage exists; the bag keeps its " << items_.size() << " items";
    return;
  }
  const std::vector<IItemImpl*> items = std::move(items_);
  items_.clear();
  for (IItemImpl* item : items) {
    item->Unequip();
    item->ClearHolder();
    // Unpaid goods do not reach the storage; they are deleted instead.
    if (item->IsShopItem()) {
      DeleteThroughManager(item, false);
    } else {
      storage->Store(item);
    }
  }
}

int CInventory::IndexOf(const IItemImpl* item) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

IItemImpl* CInventory::GetAt(int index) const {
  return index >= 0 && index < Size() ? items_[static_cast<size_t>(index)] : nullptr;
}

// The index must be valid, as it is not checked here; callers test it through GetAt or IndexOf.
IItemImpl* CInventory::TakeOut(size_t index) {
  IItemImpl* item = items_[index];
  item->Unequip();
  item->ClearHolder();
  // Unequipping may have touched the bag; the entry is found again.
  const auto it = std::find(items_.begin(), items_.end(), item);
  if (it != items_.end()) items_.erase(it);
  return item;
}

// Returns the item even when the bag does not hold it, so the result does not tell whether
// anything was removed.
IItemImpl* CInventory::Remove(IItemImpl* item) {
  const int index = IndexOf(item);
  if (item && index >= 0) TakeOut(static_cast<size_t>(index));
  return item;
}

IItemImpl* CInventory::RemoveAt(int index) { return GetAt(index) ? TakeOut(static_cast<size_t>(index)) : nullptr; }

void CInventory::DeleteAt(int index) {
  if (!GetAt(index)) return;
  DeleteThroughManager(TakeOut(static_cast<size_t>(index)), true);
}

void CInventory::DeleteItem(IItemImpl* item) {
  const int index = IndexOf(item);
  if (item && index >= 0) DeleteAt(index);
}

// Returns whichever item is left outside the bag: the old one after a swap, or the given one when
// the index is out of range. The size does not change, so the capacity is not asked.
IItemImpl* CInventory::ReplaceAt(IItemImpl* item, int index) {
  IItemImpl* old = GetAt(index);
  if (!old || !item) return item;
  old->Unequip();
  items_[static_cast<size_t>(index)] = item;
  Hold(item);
  return old;
}

// A negative category counts the whole bag, a negative type any type of the category. The contents
// of containers are not included.
int CInventory::CountItems(int category, int type) const {
  if (category < 0) return Size();
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [&](const IItemImpl* item) {
    return item->category_ == category && (type < 0 || item->type_ == type);
  }));
}

namespace {

// Whether the item, or with `deep` anything in it at any depth, passes the test.
template <class Test>
bool InventoryItemPasses(const IItemImpl& item, bool deep, const Test& test) {
  // The item itself is tested before its contents, and the recursion ends at items that are not
  // containers.
  if (test(item)) return true;
  const CSukimaImpl* container = deep ? AsSukima(&item) : nullptr;
  if (container == nullptr) return false;
  return std::any_of(container->Contents().begin(), container->Contents().end(),
                     [&](const IItemImpl* content) { return InventoryItemPasses(*content, true, test); });
}

}  // namespace

int CInventory::CountItemsDeep(int category, int type) const {
  int count = CountItems(category, type);
  for (const IItemImpl* item : items_) {
    if (const CSukimaImpl* container = AsSukima(item)) count += container->CountItemsOfType(category, type);
  }
  return count;
}

bool CInventory::HasItem(int category, int type, bool deep, int rank) const {
  // A negative category asks only whether the bag holds anything; type, depth and rank are then
  // ignored.
  if (category < 0) return !items_.empty();
  const auto matches = [&](const IItemImpl& item) {
    if (item.category_ != category || (type >= 0 && item.type_ != type)) return false;
    // With a rank of 0 or more only weapons and shields can match, so asking for a rank in another
    // category gives false.
    if (rank < 0) return true;
    const auto* equipment = dynamic_cast<const CEquipImpl*>(&item);
    const bool weaponOrShield = item.IsCategory(eItemCategory::Weapon) || item.IsCategory(eItemCategory::Shield);
    return equipment && weaponOrShield && equipment->rank_ == rank;
  };
  return std::any_of(items_.begin(), items_.end(),
                     [&](const IItemImpl* item) { return InventoryItemPasses(*item, deep, matches); });
}

bool CInventory::HasOrbType(int orbType) const {
  const auto carries = [orbType](const IItemImpl& item) {
    // An orb counts whether it sits in one of the item's slots or is the item's own orb data.
    if (item.HasOrbInAllSlots(orbType)) return true;
    const OrbData* orb = item.GetOrbData();
    return orb && orb->GetType() == orbType;
  };
  return std::any_of(items_.begin(), items_.end(),
                     [&](const IItemImpl* item) { return InventoryItemPasses(*item, true, carries); });
}

bool CInventory::CollectByCategoryMask(std::vector<IItemImpl*>& out, uint32_t mask) const {
  bool any = false;
  for (IItemImpl* item : items_) {
    // Bit n of the mask stands for category n, so category 3 needs mask 8. The & 31 keeps the
    // shift within the 32 bits, where a larger one would be undefined. Matches are added to `out`
    // without clearing it.
    if ((mask & (1u << (static_cast<uint32_t>(item->category_) & 31u))) == 0) continue;
    out.push_back(item);
    any = true;
  }
  return any;
}

namespace {

void IdentifyWithContents(IItemImpl* item) {
  item->Identify();
  if (const CSukimaImpl* container = AsSukima(item)) {
    for (IItemImpl* content : container->Contents()) IdentifyWithContents(content);
  }
}

}  // namespace

void CInventory::IdentifyAll() {
  for (IItemImpl* item : items_) IdentifyWithContents(item);
}

int CInventory::DeleteItems(int category, int type, int count) {
  // Matches are gathered before any deletion, so neither the bag nor a container changes while it
  // is being walked.
  std::vector<IItemImpl*> matching;
  for (IItemImpl* item : items_) {
    if (item->category_ == category && item->type_ == type) matching.push_back(item);
    if (const CSukimaImpl* container = AsSukima(item)) container->CollectItemsOfType(matching, category, type);
  }
  // Resizing only ever shrinks the list, and a negative count becomes 0 instead of a huge size.
  // With 3 matches and a count of 5, all 3 are deleted and 3 is returned.
  matching.resize(std::min(matching.size(), static_cast<size_t>(std::max(count, 0))));
  // Last first: a matched bag's matched contents go before the bag, which
  // would otherwise have taken them along already.
  for (auto it = matching.rbegin(); it != matching.rend(); ++it) DeleteThroughManager(*it, false);
  return static_cast<int>(matching.size());
}

void CInventory::DeleteShopItems() {
  std::vector<IItemImpl*> unpaid;
  for (IItemImpl* item : items_) {
    if (CSukimaImpl* container = AsSukima(item)) {
      // The index advances only past items that stay, because RemoveAt moves the next one into
      // position i.
      for (int i = 0; i < container->GetCount();) {
        if (container->GetAt(i)->IsShopItem()) {
          unpaid.push_back(container->RemoveAt(i));
        } else {
          ++i;
        }
      }
    }
    // A container is listed after the unpaid contents taken out of it. Deletion waits for the
    // loop's end, so items_ is not altered while it is iterated.
    if (item->IsShopItem()) unpaid.push_back(item);
  }
  for (IItemImpl* item : unpaid) DeleteThroughManager(item, false);
}

void CInventory::ClearShopFlags() {
  for (IItemImpl* item : items_) item->ClearShopFlag();
}

bool CInventory::Exchange(size_t index, IItemImpl* old, int foodType) {
  // The food is created first, so a failure leaves the bag and the old item as they were.
  IItemImpl* food = CreateThroughManager(kFoodCategory, foodType);
  if (!food) return false;
  const ItemServices& services = ItemServices::getInstance();
  // An unpaid item is used up by the exchange, so its price goes to the shop debt; this has to be
  // read before the item is deleted.
  if (old->IsShopItem() && services.addShopDebt) services.addShopDebt(static_cast<uint32_t>(old->GetBuyPrice()));
  old->ClearHolder();
  // The slot takes the new food before the old item is deleted, so the old pointer is no longer in
  // the bag by then and the position is kept.
  items_[index] = food;
  Hold(food);
  DeleteThroughManager(old, false);
  return true;
}

bool CInventory::BakeItem(IItemImpl* item) {
  if (!item || !item->IsBakeable()) return false;
  const int index = IndexOf(item);
  if (index < 0) return false;
  // Stays -1 for Other kinds without a baked form; a negative type ends in false with nothing
  // exchanged.
  int baked = -1;
  if (item->IsCategory(eItemCategory::Food)) {
    baked = item->GetBakedType();
  } else if (item->IsCategory(eItemCategory::Other)) {
    if (item->type_ == kBambooShoot) baked = kBakedBambooShoot;
    if (item->type_ == kMushroom) baked = kBakedMushroom;
  }
  if (baked < 0) return false;
  return Exchange(static_cast<size_t>(index), item, baked);
}

bool CInventory::SpoilFood(IItemImpl* item) {
  if (!item || !item->IsCategory(eItemCategory::Food)) return false;
  const int spoiled = item->GetSpoiledType();
  if (spoiled < 0) return false;
  // Only an item lying directly in the bag is found, so food inside a container is not spoiled
  // through here.
  const int index = IndexOf(item);
  if (index < 0) return false;
  return Exchange(static_cast<size_t>(index), item, spoiled);
}

bool CInventory::ThawItem(IItemImpl* item) {
  if (!item) return false;
  bool thawed = item->HasFlags(ItemStateFlags::Frozen);
  item->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Frozen);
  if (const CSukimaImpl* container = AsSukima(item)) {
    // The recursive call stands left of ||; the other way round, one thawed item would
    // short-circuit the rest and leave them frozen. ThawAll relies on the same order.
    for (IItemImpl* content : container->Contents()) thawed = ThawItem(content) || thawed;
  }
  return thawed;
}

bool CInventory::ThawAll() {
  bool any = false;
  for (IItemImpl* item : items_) any = ThawItem(item) || any;
  return any;
}

void CInventory::Sort() {
  // A stable insertion sort: the order is not a strict weak ordering (items
  // of no category compare with nothing), which the library sorts require.
  for (size_t i = 1; i < items_.size(); ++i) {
    IItemImpl* item = items_[i];
    size_t j = i;
    // The item moves left only past neighbours it strictly precedes, so ties keep their order.
    // Categories 3, 1, 2 become 1, 3, 2 and then 1, 2, 3.
    for (; j > 0 && CompareItemOrder(item, items_[j - 1]); --j) items_[j] = items_[j - 1];
    items_[j] = item;
  }
}

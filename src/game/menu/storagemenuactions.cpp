// The storage menu's action list and what each action does: equip and take
// off in equip mode, store, take out, sell, look inside, and the two count
// dialogs.
#include <algorithm>
#include <memory>
#include <optional>

#include "game/actor/actor.h"
#include "game/files/textkeyhash.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/storageitemmanager.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/storagemenu.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/materialstock.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

namespace {

constexpr uint32_t kStockFullText = HashFnv1String("storage_menu_kTextStockFull_0");
constexpr uint32_t kInventoryFullText = HashFnv1String("storage_menu_kTextInventoryFull_0");

void StorageSound(int32_t id) { Orrin::UI::UIServices::getInstance().PlaySe(id); }

// Covers containers carried in the run as well as those lying in the warehouse.
bool IsInContainer(const IItemImpl* item) {
  return item->location_ == eItemLocation::Container || item->location_ == eItemLocation::StoredContainer;
}

// Tells which manager must give the item up: the warehouse for these two locations, the run's item
// manager for the others.
bool IsStored(const IItemImpl* item) {
  return item->location_ == eItemLocation::Storage || item->location_ == eItemLocation::StoredContainer;
}

// The run's items that equal the item (what the player already carries of it).
int32_t CountEqualRunItems(const IItemImpl& item) {
  const CDungeonItemManager* run = CDungeonItemManager::FindInstance();
  if (run == nullptr) return 0;
  int32_t count = 0;
  for (size_t i = 0; i < run->GetItems().Size(); ++i) {
    if (run->GetItems().At(i)->IsSameItem(item)) ++count;
  }
  return count;
}

}  // namespace

// With room, Store takes the item itself. When full, only a copy that the warehouse accepts lets
// the original be deleted, so after true the caller must not use the pointer again. On false the
// item is still where it was.
bool StorageMenu::StoreInWarehouse(StorageItemManager& storage, IItemImpl* item) {
  if (item == nullptr) return false;
  if (!storage.IsFull()) return storage.Store(item) != nullptr;
  // Full: Store would lose an item that does not stack, so a copy asks first,
  // and the original goes with the run's items; without them it would stay
  // carried beside its copy.
  CDungeonItemManager* run = CDungeonItemManager::FindInstance();
  if (run == nullptr) {
    VX_LOG_WARNING << "Storage menu: the warehouse is full and no run item manager holds item " << item->category_
                   << "/" << item->type_ << ", so it is not copied in; it stays carried";
    return false;
  }
  if (storage.StoreCopy(item) == nullptr) return false;
  run->DeleteItem(item, false);
  return true;
}

// Having no current warehouse also gives false, which RunStore shows as a full one.
bool StorageMenu::StoreItem(IItemImpl* item) {
  StorageItemManager* storage = StorageItemManager::GetCurrent();
  return storage != nullptr && StoreInWarehouse(*storage, item);
}

// Shared by the refusals for lack of room. The notice stays up until it is answered; StepFade then
// closes it.
void StorageMenu::RefuseFull(uint32_t text) {
  // An OK notice with sounds, no cancel answer of its own and no shade.
  controller_.ShowDialog(GetConstText(text), DialogWindow::Ok, true, false, false, false);
  StorageSound(Orrin::UI::SoundMenuRefused);
}

bool StorageMenu::BuildActions() {
  CloseActions();
  IItemImpl* item = GetSelected();
  if (item == nullptr) return false;
  const bool marked = !marked_.empty();
  // With marks set this test is skipped, because each marked item is checked on its own when the
  // action runs.
  if (!marked && IsInContainer(item) && !ContainerReleases(item)) return false;
  if (IsEquipMode()) {
    // Equip mode offers exactly one action: the worn item can be taken off, any other row put on.
    actions_.push_back(item == GetSlotItem() ? ItemCommand::TakeOff : ItemCommand::Equip);
    return true;
  }
  if (!IsSellMode()) {
    if (side_ == Carried) {
      actions_.push_back(ItemCommand::Store);
      if (item->IsCategory(eItemCategory::Material)) actions_.push_back(ItemCommand::StoreCount);
    } else {
      actions_.push_back(ItemCommand::Withdraw);
      // The count dialog works on a warehouse entry or a stock, and the rows of a browsed
      // container are neither.
      if (browsed_ == nullptr) actions_.push_back(ItemCommand::TakeOutCount);
    }
  } else if (marked || !item->HasFlags(ItemStateFlags::Equipped)) {
    actions_.push_back(ItemCommand::Sell);
  }
  if (!marked && item->IsCategory(eItemCategory::Sukima) && CInventoryMenu::AcceptsItems(item)) {
    actions_.push_back(ItemCommand::LookInside);
  }
  return !actions_.empty();
}

// Runs one action, then rebuilds the list, places the cursor and drops the marks, because the
// action may have destroyed listed items. Equip and take off end the menu even when they were
// refused; their results are not used here.
bool StorageMenu::RunAction() {
  IItemImpl* item = GetSelected();
  if (item == nullptr || actionCursor_ >= actions_.size()) return false;
  const ItemCommand code = actions_[actionCursor_];
  bool ends = false;
  switch (code) {
    case ItemCommand::Equip: RunEquip(item); ends = true; break;
    case ItemCommand::TakeOff: RunTakeOff(item); ends = true; break;
    case ItemCommand::LookInside:
      browsed_ = item;
      // RestoreCursor keeps the cursor while browsing, so it has to be put on the first row here.
      cursor_ = 0;
      break;
    case ItemCommand::Store: RunStore(item); break;
    case ItemCommand::Withdraw: RunWithdraw(item); break;
    case ItemCommand::Sell: RunSell(item); break;
    // The count dialogs have moved nothing yet. Returning early keeps the list, and with it the
    // item the dialog points to.
    case ItemCommand::TakeOutCount: StartCount(item); return false;
    case ItemCommand::StoreCount: StartMaterialCount(item); return false;
    default: ends = true; break;
  }
  RebuildList();
  RestoreCursor();
  ClearMarks();
  return ends;
}

// ---- equip mode ----

bool StorageMenu::RunEquip(IItemImpl* item) {
  // Puts the item into the slot of the partner or of the stored entry. A partner gets the item
  // itself through its bag, an entry gets a copy that it owns.
  if (!IsEquipMode() || !item->IsEquipment()) return false;
  StorageItemManager* storage = StorageItemManager::GetCurrent();
  CDungeonItemManager* run = CDungeonItemManager::FindInstance();
  const int slot = equipSlot_ - 1;
  // What is worn now goes to the warehouse first; with no room for it
  // nothing changes.
  if (IItemImpl* worn = GetSlotItem()) {
    if (storage == nullptr || storage->StoreCopy(worn) == nullptr) {
      RefuseFull(kStockFullText);
      return false;
    }
  }
  if (equipActor_ != nullptr) {
    // So far only a copy of the worn item was stored; the original is still in the slot. It is
    // unequipped before it is deleted, so the slot never refers to a deleted item.
    if (IItemImpl* worn = GetSlotItem()) {
      equipActor_->Unequip(slot, false);
      if (run != nullptr) run->DeleteItem(worn, false);
    }
    // A warehouse item must leave its entry before a bag can hold it. TakeOut's result replaces
    // the pointer and may be null, which the next test catches.
    if (IsStored(item) && storage != nullptr) item = storage->TakeOut(item);
    if (item == nullptr || equipActor_->inventory_ == nullptr || equipActor_->inventory_->Append(item) == nullptr) {
      VX_LOG_WARNING << "Storage menu: the chosen item cannot go into the partner's bag; the slot stays empty";
      return false;
    }
    equipActor_->Equip(slot, item, true);
    return true;
  }
  if (equipEntry_ == nullptr) return false;
  std::unique_ptr<IItemImpl> copy = CreateInitializedItem(item->category_, item->type_);
  if (!copy || !copy->CopyFrom(*item)) {
    VX_LOG_WARNING << "Storage menu: item " << item->category_ << "/" << item->type_
                   << " cannot be copied for the kept equipment; nothing changes";
    return false;
  }
  // This destroys the entry's former item, whose copy is already in the warehouse. The chosen item
  // is removed from its old place only below, as the copy had to be made from it first.
  equipEntry_->items[static_cast<size_t>(slot)] = std::move(copy);
  if (IsStored(item) && storage != nullptr) {
    storage->RemoveItem(item);
  } else if (run != nullptr) {
    run->DeleteItem(item, false);
  }
  return true;
}

// Stores a copy before touching the slot, so a refusal leaves the item worn. The original is then
// deleted through the run's items for a partner, or by the entry that owns it.
bool StorageMenu::RunTakeOff(IItemImpl* item) {
  if (!IsEquipMode()) return false;
  StorageItemManager* storage = StorageItemManager::GetCurrent();
  if (storage == nullptr || storage->StoreCopy(item) == nullptr) {
    RefuseFull(kStockFullText);
    return false;
  }
  const int slot = equipSlot_ - 1;
  if (equipActor_ != nullptr) {
    equipActor_->Unequip(slot, true);
    if (CDungeonItemManager* run = CDungeonItemManager::FindInstance()) run->DeleteItem(item, false);
  } else if (equipEntry_ != nullptr) {
    equipEntry_->items[static_cast<size_t>(slot)].reset();
  }
  return true;
}

// ---- storing, taking out, selling ----

void StorageMenu::RunStore(IItemImpl* item) {
  if (side_ != Carried) return;
  if (!marked_.empty()) {
    bool refused = false;
    // Storing changes the bag the marks point into; a copy of the list walks.
    const std::vector<IItemImpl*> marked = marked_;
    for (IItemImpl* one : marked) {
      // Items held back by their container are passed over silently; they do not count as refused
      // for lack of room.
      if (IsInContainer(one) && !ContainerReleases(one)) continue;
      // A refusal does not stop the loop, since a later item may still stack onto an entry.
      // However many are refused, one notice is shown.
      if (!StoreItem(one)) refused = true;
    }
    marked_.clear();
    if (refused) RefuseFull(kStockFullText);
    return;
  }
  if (tab_ == kMaterialTab) {
    const std::optional<uint32_t> moved = MoveMaterial(static_cast<uint32_t>(item->type_), 1, true);
    // No value means that a stock is missing, which only sounds; a moved count of 0 brings up the
    // notice.
    if (!moved) {
      StorageSound(Orrin::UI::SoundMenuRefused);
    } else if (*moved == 0) {
      RefuseFull(kStockFullText);
    }
    return;
  }
  if (!StoreItem(item)) RefuseFull(kStockFullText);
}

void StorageMenu::RunWithdraw(IItemImpl* item) {
  if (side_ != Warehouse) return;
  CInventory* bag = context_ != nullptr ? context_->inventory_ : nullptr;
  StorageItemManager* storage = StorageItemManager::GetCurrent();
  if (!marked_.empty()) {
    int taken = 0;
    const std::vector<IItemImpl*> marked = marked_;
    for (IItemImpl* one : marked) {
      // Room is checked before each TakeOut, so that no item leaves the warehouse without a place
      // to go. With two free places and five marks, two items move and the rest stay.
      if (bag == nullptr || storage == nullptr || bag->IsFull()) break;
      if (IsInContainer(one) && !ContainerReleases(one)) continue;
      IItemImpl* out = storage->TakeOut(one);
      if (out != nullptr && bag->Append(out) != nullptr) ++taken;
    }
    marked_.clear();
    // A partial success is silent. If nothing moved although the bag has room, only the sound is
    // played; a full or absent bag gets the notice.
    if (taken == 0) {
      if (bag != nullptr && !bag->IsFull()) {
        StorageSound(Orrin::UI::SoundMenuRefused);
      } else {
        RefuseFull(kInventoryFullText);
      }
    }
    return;
  }
  if (tab_ == kMaterialTab) {
    const std::optional<uint32_t> moved = MoveMaterial(static_cast<uint32_t>(item->type_), 1, false);
    if (!moved) {
      StorageSound(Orrin::UI::SoundMenuRefused);
    } else if (*moved == 0) {
      RefuseFull(kInventoryFullText);
    }
    return;
  }
  // As with the marks, the bag must have room before the item is taken out of the warehouse.
  if (bag == nullptr || storage == nullptr || bag->IsFull()) {
    RefuseFull(kInventoryFullText);
    return;
  }
  if (IItemImpl* out = storage->TakeOut(item)) bag->Append(out);
}

void StorageMenu::RunSell(IItemImpl* item) {
  GameData* game = GameServices::getInstance().gameData;
  StorageItemManager* storage = StorageItemManager::GetCurrent();
  CDungeonItemManager* run = CDungeonItemManager::FindInstance();
  // Sells one item or one stock unit and tells whether it did. Worn items and those their
  // container holds back are refused before any money is paid.
  const auto sellOne = [&](IItemImpl* one) {
    if (one->HasFlags(ItemStateFlags::Equipped) || (IsInContainer(one) && !ContainerReleases(one))) return false;
    // The price is read while the item still exists. A negative one counts as 0, and 64 bits keep
    // the sum from wrapping before it is capped: 999999900 + 250 ends as 999999999.
    const auto price = static_cast<uint64_t>(std::max(one->GetSellPrice(), 0));
    if (game != nullptr) {
      // Past the limit the excess is lost.
      game->moneyCarried = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{game->moneyCarried} + price, kMoneyLimit));
    }
    // This test comes first because a stock's item stands for a count and is removed through the
    // stock. Inside a browsed container the rows are real items, so they go to the managers below.
    if (tab_ == kMaterialTab && browsed_ == nullptr) {
      // A stock's row stands for its units: one of them goes.
      MaterialStock* stock = side_ == Warehouse ? GetStoredMaterials() : GetCarriedMaterials();
      if (stock != nullptr) stock->Remove(static_cast<uint32_t>(one->type_), 1);
    } else if (IsStored(one)) {
      if (storage != nullptr) storage->RemoveItem(one);
    } else if (run != nullptr) {
      run->DeleteItem(one, false);
    }
    return true;
  };
  if (marked_.empty()) {
    if (sellOne(item)) StorageSound(kSaleSound);
    return;
  }
  bool sold = false;
  const std::vector<IItemImpl*> marked = marked_;
  // The sale destroys the items the marks point to, so the marks are dropped first and the loop
  // walks the copy.
  marked_.clear();
  // sellOne stands on the left of the or, so it runs for every item even after one has been sold.
  for (IItemImpl* one : marked) sold = sellOne(one) || sold;
  StorageSound(sold ? kSaleSound : Orrin::UI::SoundMenuRefused);
}

// ---- the count dialogs ----

void StorageMenu::StartCount(IItemImpl* item) {
  // On the material tab both counts come from the stocks, and a missing stock counts as 0.
  // Elsewhere they are the entry's stack and the number of equal items in the run.
  if (tab_ == kMaterialTab) {
    const MaterialStock* stored = GetStoredMaterials();
    const MaterialStock* carried = GetCarriedMaterials();
    const auto type = static_cast<uint32_t>(item->type_);
    countInput_.Init(true, stored != nullptr ? stored->GetCount(type) : 0, carried != nullptr ? carried->GetCount(type) : 0);
  } else {
    const StorageEntry* entry = GetRowEntry(cursor_);
    // A row without a warehouse entry counts as a single unit.
    const auto stack = static_cast<int32_t>(entry != nullptr ? entry->count : 1);
    countInput_.Init(false, stack, CountEqualRunItems(*item));
  }
  countInput_.SetItem(item, context_);
  countActive_ = true;
}

// The opposite direction of StartCount, for a carried material. Nothing moves here; the dialog
// gets its counts and item and is flagged active.
void StorageMenu::StartMaterialCount(IItemImpl* item) {
  const MaterialStock* stored = GetStoredMaterials();
  const MaterialStock* carried = GetCarriedMaterials();
  const auto type = static_cast<uint32_t>(item->type_);
  materialInput_.Init(true, stored != nullptr ? stored->GetCount(type) : 0,
                      carried != nullptr ? carried->GetCount(type) : 0);
  materialInput_.SetItem(item, context_);
  materialActive_ = true;
}

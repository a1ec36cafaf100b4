/*
 * Holds the state of the storage screen: side, tab and mode, the rows these give, the cursor and
 * the marks. Open settles side, mode and tab, RebuildList gathers the rows, and RestoreCursor
 * places the cursor and hands the selected item to the two side panels. Rows are raw pointers in
 * one of two lists: items_ for bag, stock, equip and container rows, entries_ for warehouse
 * entries. The row queries turn to entries_ only while items_ is empty. After a change to the game
 * data the rebuild must come before the cursor is placed, because old pointers may dangle and the
 * list may be shorter.
 */
#include "game/menu/storagemenu.h"

#include <algorithm>

#include "game/actor/actor.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/itemtabs.h"
#include "game/menu/listcursor.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/materialstock.h"
#include "vx/system/logging.h"

namespace {

// On the carried side this tab lists the bag as it stands: no category test, no sorting and no
// items from inside containers.
constexpr uint8_t kEveryTab = 0;

bool IsSellable(const IItemImpl* item) { return item != nullptr && item->CanBeShopItem(); }

// Gives one row per stock entry, whatever its count. The stock goes on owning the items, so the
// pointers are good only as long as its entries are. A missing stock adds no rows.
void GatherStock(const MaterialStock* stock, std::vector<IItemImpl*>& out) {
  if (stock == nullptr) return;
  for (const MaterialStock::Entry& entry : stock->Entries()) {
    if (entry.item) out.push_back(entry.item.get());
  }
}

}  // namespace

StorageMenu::StorageMenu(DungeonMenuController& controller) : controller_(controller) {}

StorageMenu::~StorageMenu() = default;

// ---- set-up, opening and closing ----

void StorageMenu::SetContext(CActor* actor) {
  context_ = actor;
  // The cursor memory and contents view bits stay set here; Open reads them again from the
  // settings when there are any.
  flags_ &= static_cast<uint16_t>(~(kSellFlag | kMarkedFlag));
  equipActor_ = nullptr;
  equipEntry_ = nullptr;
  side_ = Carried;
  tab_ = 0;
  rememberedTab_ = {};
  equipSlot_ = 0;
  actionCursor_ = 0;
  cursor_ = 0;
  top_ = 0;
  items_.clear();
  entries_.clear();
  marked_.clear();
  markOrder_.clear();
  browsed_ = nullptr;
  for (auto& side : rememberedCursors_) side.fill(0);
  for (auto& side : rememberedTops_) side.fill(0);
  actions_.clear();
  blinkPhase_ = 0.0f;
  dimTimer_ = 0.0f;
  descPanel_.Open(nullptr, actor);
  contentsPanel_.SetItem(nullptr, actor);
  countInput_.SetItem(nullptr, actor);
  countActive_ = false;
  materialActive_ = false;
}

// A number above kSlots switches equip mode off instead of reaching past the slots later. The
// actor wins over the entry: the entry is kept only without an actor, so there is at most one
// target.
void StorageMenu::SetEquipMode(uint8_t slotPlusOne, CActor* actor, CharacterEquipment* entry) {
  equipSlot_ = slotPlusOne <= CharacterEquipment::kSlots ? slotPlusOne : 0;
  equipActor_ = actor;
  equipEntry_ = actor == nullptr ? entry : nullptr;
}

bool StorageMenu::StepFade(float dt) {
  const bool visible = Menu::StepFade(dt);
  // The lists are kept through the fade, as the row queries still need them while the screen is
  // visible.
  if (!visible && GetState() == MenuState::Closed) {
    items_.clear();
    entries_.clear();
    marked_.clear();
    markOrder_.clear();
  }
  // The full messages are notices: once answered, by OK or by cancel, they
  // go and the screen takes the keys again (a notice left up after its answer
  // would hold the menu, and a talk that opened it, for good).
  const DialogWindow& dialog = controller_.GetDialog();
  if (dialog.IsShown() && dialog.GetResult() != DialogWindow::NoAnswer) controller_.CloseDialog();
  return visible;
}

void StorageMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  if (const GameSetting* setting = GameServices::getInstance().setting) {
    flags_ = static_cast<uint16_t>(flags_ & ~(kCursorMemoryFlag | kContentsViewFlag));
    if (setting->menuKeepCursor != 0) flags_ |= kCursorMemoryFlag;
    if (setting->menuListToggle != 0) flags_ |= kContentsViewFlag;
  }
  if ((flags_ & kCursorMemoryFlag) == 0) {
    for (auto& side : rememberedCursors_) side.fill(0);
    for (auto& side : rememberedTops_) side.fill(0);
  }
  // A negative capacity would become a huge size_t, hence the floor of 0.
  items_.reserve(static_cast<size_t>(std::max(CInventory::GetCapacity(), 0)));
  browsed_ = nullptr;
  flags_ &= static_cast<uint16_t>(~(kSellFlag | kMarkedFlag));
  if (parameter < 0 || parameter > kSellStored) {
    // Scripts may pass anything; the counter's own use is the safe reading.
    VX_LOG_WARNING << "Storage menu: open parameter " << parameter
                   << " is not a side (0 to 3); it opens on what is carried, without selling";
    parameter = Carried;
  }
  // Parameters 2 and 3 are sides 0 and 1 with selling on: 3 gives 3 % 2 = 1, the warehouse, and
  // then sets the sell flag.
  side_ = static_cast<uint8_t>(parameter % 2);
  if (parameter >= kSellCarried) flags_ |= kSellFlag;
  tab_ = (flags_ & kCursorMemoryFlag) != 0 ? rememberedTab_[side_] : 0;
  // In equip mode the slot number doubles as the tab and overrides a remembered one.
  if (IsEquipMode()) tab_ = equipSlot_;
  countActive_ = false;
  materialActive_ = false;
  // Gathering reads the side, tab, flags and browsed_, so all of them are set above. RestoreCursor
  // in turn needs the new row count.
  RebuildList();
  RestoreCursor();
  ClearMarks();
  blinkPhase_ = 0.0f;
  dimTimer_ = 0.0f;
  LockKeysUntilReleased();
}

void StorageMenu::Close() {
  Menu::Close();
  if ((flags_ & kCursorMemoryFlag) != 0) {
    rememberedTab_[side_] = tab_;
    RememberTab();
  }
  if (GameSetting* setting = GameServices::getInstance().setting) {
    // Only the contents view goes back to the settings; the cursor memory setting is just read, in
    // Open.
    setting->menuListToggle = (flags_ & kContentsViewFlag) != 0 ? 1 : 0;
  }
  LockKeysUntilReleased();
}

// ---- queries ----

IItemImpl* StorageMenu::GetRowItem(size_t row) const {
  // A non-empty item list hides the entry list altogether; a row past its end gives null and does
  // not fall through to entries_.
  if (!items_.empty()) return row < items_.size() ? items_[row] : nullptr;
  return row < entries_.size() && entries_[row] != nullptr ? entries_[row]->item : nullptr;
}

StorageEntry* StorageMenu::GetRowEntry(size_t row) const {
  return items_.empty() && row < entries_.size() ? entries_[row] : nullptr;
}

IItemImpl* StorageMenu::GetSlotItem() const {
  if (!IsEquipMode()) return nullptr;
  const int slot = equipSlot_ - 1;
  if (equipActor_ != nullptr) return equipActor_->GetEquipment(static_cast<eEquipSlot>(slot));
  if (equipEntry_ != nullptr) return equipEntry_->items[static_cast<size_t>(slot)].get();
  return nullptr;
}

// Marks are item pointers looked up in items_, so the warehouse's entry list cannot be marked,
// while the contents of a browsed container can, on either side.
bool StorageMenu::CanMark() const { return !items_.empty() && !IsEquipMode() && tab_ != kMaterialTab; }

bool StorageMenu::ShowsContents() const {
  return (flags_ & kContentsViewFlag) != 0 && CInventoryMenu::IsOfCategory(GetSelected(), eItemCategory::Sukima);
}

// An item outside a container is free to go. One inside needs a known holder that is neither
// cursed nor frozen and that gives out its contents; without a holder the answer is no.
bool StorageMenu::ContainerReleases(const IItemImpl* item) {
  if (item == nullptr) return false;
  if (item->location_ != eItemLocation::Container && item->location_ != eItemLocation::StoredContainer) return true;
  const auto* container = static_cast<const IItemImpl*>(item->holder_);
  if (container == nullptr) return false;
  if (container->HasFlags(ItemStateFlags::Cursed) || container->HasFlags(ItemStateFlags::Frozen)) return false;
  return CInventoryMenu::IsRetrievable(container);
}

bool StorageMenu::FitsSlot(const IItemImpl* item) const {
  // Slot numbers are one above the category: category 0 fits slot 1, and 0 is left to mean no
  // equip mode.
  if (item == nullptr || item->category_ + 1 != equipSlot_) return false;
  if (item->HasFlags(ItemStateFlags::Frozen)) return false;
  if (item->HasFlags(ItemStateFlags::Cursed) && item->HasFlags(ItemStateFlags::Equipped)) return false;
  return equipSlot_ != 1 || !CInventoryMenu::IsTwoHandedWeapon(item);
}

// ---- the list ----

void StorageMenu::GatherEquipChoices(const std::vector<IItemImpl*>& from) {
  // The worn item comes first and skips FitsSlot, so it can be chosen for taking off even where
  // the test would turn it down. An empty slot adds no such row.
  if (IItemImpl* worn = GetSlotItem()) items_.push_back(worn);
  for (IItemImpl* item : from) {
    if (FitsSlot(item)) items_.push_back(item);
    // Contents count as choices only if the container gives them out. The cast below is used
    // unchecked, so IsRetrievable must hold for containers alone.
    if (!CInventoryMenu::IsRetrievable(item)) continue;
    for (IItemImpl* inside : AsSukima(item)->Contents()) {
      if (FitsSlot(inside)) items_.push_back(inside);
    }
  }
}

void StorageMenu::GatherCarried() {
  const bool selling = IsSellMode();
  if (tab_ == kMaterialTab && !IsEquipMode()) {
    GatherStock(GetCarriedMaterials(), items_);
    return;
  }
  const CInventory* bag = context_ != nullptr ? context_->inventory_ : nullptr;
  if (bag == nullptr) return;
  if (IsEquipMode()) {
    GatherEquipChoices(bag->Items());
    return;
  }
  for (IItemImpl* item : bag->Items()) {
    if (tab_ == kEveryTab) {
      if (!selling || IsSellable(item)) items_.push_back(item);
      continue;
    }
    if (ItemOnTab(item, tab_) && (!selling || IsSellable(item))) items_.push_back(item);
    const CSukimaImpl* container = AsSukima(item);
    // When selling, a container that cannot be sold also keeps its contents off the list, even
    // those that could be sold by themselves.
    if (container == nullptr || (selling && !IsSellable(item))) continue;
    for (IItemImpl* inside : container->Contents()) {
      if (ItemOnTab(inside, tab_) && (!selling || IsSellable(inside))) items_.push_back(inside);
    }
  }
  // Items from containers were mixed in by holder, so category tabs are sorted. The stable sort
  // leaves equal items in bag order.
  if (tab_ != kEveryTab) std::stable_sort(items_.begin(), items_.end(), CompareItemsForSort);
}

void StorageMenu::GatherWarehouse(StorageItemManager* storage) {
  if (tab_ == kMaterialTab && !IsEquipMode()) {
    GatherStock(GetStoredMaterials(), items_);
    return;
  }
  if (storage == nullptr) return;
  if (IsEquipMode()) {
    // The choices are plain items, so equip mode fills items_ here too and GetRowEntry gives null
    // for its rows.
    std::vector<IItemImpl*> stored;
    stored.reserve(storage->GetEntryCount());
    for (const StorageEntry& entry : storage->GetEntries()) stored.push_back(entry.item);
    GatherEquipChoices(stored);
    return;
  }
  const bool selling = IsSellMode();
  // The entry list points into the warehouse's entries: it is rebuilt after
  // every change to them.
  for (const StorageEntry& entry : storage->GetEntries()) {
    if (!ItemOnTab(entry.item, tab_) || (selling && !IsSellable(entry.item))) continue;
    entries_.push_back(const_cast<StorageEntry*>(&entry));
  }
}

// A browsed container takes precedence over side and tab. marked_ survives the rebuild and is
// matched against the new rows at the end; callers that are done with the marks call ClearMarks
// themselves.
void StorageMenu::RebuildList() {
  items_.clear();
  entries_.clear();
  markOrder_.clear();
  CloseActions();
  flags_ &= static_cast<uint16_t>(~kMarkedFlag);
  if (const CSukimaImpl* container = AsSukima(browsed_)) {
    for (IItemImpl* inside : container->Contents()) items_.push_back(inside);
  } else if (side_ == Warehouse) {
    GatherWarehouse(StorageItemManager::GetCurrent());
  } else {
    GatherCarried();
  }
  RefreshMarkOrder();
}

// Gives each row its place in the order of marking, or -1. With rows A, B, C and C marked before
// A, the result is 1, -1, 0. The flag is only set here; clearing it is left to the callers.
void StorageMenu::RefreshMarkOrder() {
  markOrder_.assign(items_.size(), -1);
  for (size_t i = 0; i < items_.size(); ++i) {
    const auto found = std::find(marked_.begin(), marked_.end(), items_[i]);
    if (found != marked_.end()) markOrder_[i] = static_cast<int32_t>(found - marked_.begin());
  }
  if (!marked_.empty()) flags_ |= kMarkedFlag;
}

void StorageMenu::CloseActions() {
  actions_.clear();
  actionCursor_ = 0;
}

// ---- the cursor ----

void StorageMenu::ShowSelected() {
  IItemImpl* item = GetSelected();
  descPanel_.Open(item, context_);
  contentsPanel_.SetItem(item, context_);
}

void StorageMenu::RememberTab() {
  if (tab_ >= kTabCount || side_ > Warehouse) return;
  rememberedCursors_[side_][tab_] = cursor_;
  rememberedTops_[side_][tab_] = top_;
}

void StorageMenu::RestoreCursor() {
  const auto last = static_cast<int64_t>(GetRowCount()) - 1;
  if (browsed_ != nullptr) {
    // While browsing, the cursor stays where it is and is only pulled into the list. An empty list
    // has last = -1, which the inner max lifts to 0 to keep the clamp's bounds in order.
    SetCursor(static_cast<int32_t>(std::clamp<int64_t>(cursor_, 0, std::max<int64_t>(last, 0))));
  } else if ((flags_ & kCursorMemoryFlag) != 0 && tab_ < kTabCount) {
    top_ = rememberedTops_[side_][tab_];
    // The list may have shrunk since the position was remembered: row 12 in a list of 8 becomes
    // row 7.
    SetCursor(static_cast<int32_t>(std::clamp<int64_t>(rememberedCursors_[side_][tab_], 0, std::max<int64_t>(last, 0))));
  } else {
    top_ = 0;
    SetCursor(0);
  }
}

void StorageMenu::SetCursor(int32_t index) {
  const ListPlace place = PlaceListCursor(GetRowCount(), index, top_, kVisibleRows);
  cursor_ = place.cursor;
  top_ = place.top;
  ShowSelected();
}

void StorageMenu::ScrollPage(int32_t delta) {
  const ListPlace place = ScrollListPage(GetRowCount(), cursor_, top_, delta, kVisibleRows);
  cursor_ = place.cursor;
  top_ = place.top;
  ShowSelected();
}

// ---- marks ----

void StorageMenu::ToggleMark(int32_t row) {
  if (!CanMark() || row < 0 || static_cast<size_t>(row) >= items_.size()) return;
  IItemImpl* item = items_[static_cast<size_t>(row)];
  const auto found = std::find(marked_.begin(), marked_.end(), item);
  if (found != marked_.end()) {
    // Taking a mark out moves the later ones up, so the whole order is worked out again below.
    marked_.erase(found);
  } else {
    marked_.push_back(item);
  }
  RefreshMarkOrder();
  if (marked_.empty()) flags_ &= static_cast<uint16_t>(~kMarkedFlag);
}

void StorageMenu::ClearMarks() {
  marked_.clear();
  std::fill(markOrder_.begin(), markOrder_.end(), -1);
  flags_ &= static_cast<uint16_t>(~kMarkedFlag);
}

// The wave is 0 at both ends of the blink and peaks at 1/16 halfway. At 0.4 of 0.8 seconds p is
// 0.5, so the scale dips from 1.5 to 0.9, or from 1.9 to 0.9 while browsing, and comes back.
float StorageMenu::TabPulse() const {
  const float p = blinkPhase_ / kBlinkSeconds;
  const float wave = p * p * (1.0f - p) * (1.0f - p);
  return browsed_ != nullptr ? 1.9f - 16.0f * wave : 1.5f - 9.6f * wave;
}

/*
 * Keeps the list the inventory menu shows and the stack of steps the player has under way. The
 * mode, the tab and the step stack decide which items RebuildList gathers; the cursor calls then
 * choose an entry and hand it to both panels. PushState starts a step on the selected entry and
 * PopState goes back to the list it began on, so mode, tab and stack must be in place before the
 * list is rebuilt, and the cursor set after it. The list and the marks hold plain pointers to
 * items owned elsewhere, while a step keeps a handle, since its item may disappear meanwhile.
 */
#include "game/menu/inventorymenu.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "game/action/action.h"
#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/sukimaimpl.h"
#include "game/item/trapimpl.h"
#include "game/menu/itemtabs.h"
#include "game/menu/listcursor.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/materialstock.h"
#include "vx/system/logging.h"

namespace {

using Mode = CInventoryMenu::Mode;

// False for anything AsEquipment does not turn into equipment, so callers may pass an item of
// another kind.
bool IsReincarnated(const IItemImpl* item) {
  const CEquipImpl* equip = AsEquipment(item);
  return equip != nullptr && equip->reincarnations_ > 0;
}

// Points at the inventory's own vector, not at a copy; null when there is no actor or the actor
// has no inventory.
const std::vector<IItemImpl*>* BagOf(const CActor* actor) {
  return actor != nullptr && actor->inventory_ != nullptr ? &actor->inventory_->Items() : nullptr;
}

}  // namespace

bool CompareItemsForSort(const IItemImpl* a, const IItemImpl* b) { return CompareItemOrder(a, b); }

// Room for four nested steps without a reallocation; a deeper stack still works, but growing it
// moves the entries.
CInventoryMenu::CInventoryMenu(CActionManager* actions) : actions_(actions) { states_.reserve(4); }

CInventoryMenu::~CInventoryMenu() = default;

// ---- set-up, opening and closing ----

void CInventoryMenu::SetContext(CActor* actor) {
  // Only the setting bits survive a change of actor; the floor, mark and request flags belong to
  // the previous one. The remembered cursors are not touched here.
  flags_ &= kSettingFlags;
  actor_ = actor;
  cursor_ = 0;
  top_ = 0;
  actionCursor_ = 0;
  equipCursor_ = 0;
  mode_ = Mode::Inventory;
  list_.clear();
  marked_.clear();
  markOrder_.clear();
  states_.clear();
  actionList_.clear();
  equipChoices_.clear();
  blinkPhase_ = 0.0f;
  dimTimer_ = 0.0f;
  descPanel_.Open(nullptr, actor);
  contentsPanel_.SetItem(nullptr, actor);
  selection_ = nullptr;
}

bool CInventoryMenu::StepFade(float dt) {
  const bool visible = Menu::StepFade(dt);
  // The list is emptied only when the fade is over and the menu is closed, so it can still be
  // drawn while fading out. The steps stay, because opening with Mode::Resume goes back through
  // them.
  if (!visible && GetState() == MenuState::Closed) {
    list_.clear();
    marked_.clear();
    markOrder_.clear();
  }
  return visible;
}

bool CInventoryMenu::CheckOpenMode(int32_t parameter) {
  if (parameter == static_cast<int32_t>(Mode::Naming)) {
    // Naming belongs to a rename step, which binds the entry to its item.
    VX_LOG_WARNING << "Inventory menu: open mode " << parameter
                   << " names the item of a rename step and none is under way; the menu closes at once";
    return false;
  }
  if (parameter >= 0 && parameter < kModeCount) return true;
  VX_LOG_WARNING << "Inventory menu: open mode " << parameter << " is not one of the " << kModeCount
                 << " modes; the menu closes at once";
  return false;
}

// Mode::Resume picks up the steps left from before; another valid mode drops them and starts a new
// list on it. Each path rebuilds the list before it places the cursor, as the cursor is placed by
// the list's size.
void CInventoryMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  selection_ = nullptr;
  if (!CheckOpenMode(parameter)) {
    // Listing from a mode that does not exist would show nothing sensible;
    // the menu closes before it is seen and the state it had stays.
    flags_ &= static_cast<uint8_t>(~(kFloorItemFlag | kMarkedFlag | kRequestFlag));
    actionList_.clear();
    equipChoices_.clear();
    // The base's Close, not this class's own: the remembered tab and the stored setting must not
    // be overwritten by an opening that never took place.
    Menu::Close();
    return;
  }
  if (const GameSetting* setting = GameServices::getInstance().setting) {
    // The old setting bits are cleared before the new ones go in, so an option switched off since
    // the last opening does not linger.
    flags_ = static_cast<uint8_t>((flags_ & ~kSettingFlags) | (setting->menuKeepCursor != 0 ? kCursorMemoryFlag : 0) |
                                  (setting->menuListToggle != 0 ? kContentsViewFlag : 0));
  }
  // With cursor memory off, old positions are wiped, so they do not come back when the option is
  // turned on later.
  if ((flags_ & kCursorMemoryFlag) == 0) {
    rememberedCursors_.fill(0);
    rememberedTops_.fill(0);
  }
  list_.reserve(static_cast<size_t>(CInventory::GetCapacity()));
  marked_.clear();
  if (parameter == static_cast<int32_t>(Mode::Resume)) {
    // With no steps left, the list is rebuilt in the mode the menu already had; mode_ itself is
    // not set to Resume on this path.
    if (states_.empty()) {
      RebuildList();
      RestoreCursor();
    } else {
      // Back to the list on which the first pending step began.
      states_.resize(1);
      // PopState takes the mode, tab and scroll from the one entry left. With the steps LookInside
      // then Use, the menu returns to the list where the bag was opened, not to the bag's
      // contents.
      PopState();
    }
    flags_ &= static_cast<uint8_t>(~(kFloorItemFlag | kMarkedFlag | kRequestFlag));
  } else {
    states_.clear();
    flags_ &= static_cast<uint8_t>(~(kFloorItemFlag | kMarkedFlag | kRequestFlag));
    mode_ = static_cast<Mode>(parameter);
    tab_ = 0;
    if (mode_ == Mode::Inventory && (flags_ & kCursorMemoryFlag) != 0) tab_ = rememberedTab_;
    RebuildList();
    RestoreCursor();
  }
  // The flag records what lay underfoot at opening and is set last, after both branches have
  // cleared it. CanShowFloorItem still looks at the cell again, as the item may be gone by then.
  const IItemImpl* floor = GetFloorItem();
  if (floor != nullptr && !floor->IsCategory(eItemCategory::Power) && !floor->IsCategory(eItemCategory::Stair)) {
    flags_ |= kFloorItemFlag;
  }
  blinkPhase_ = 0.0f;
  dimTimer_ = 0.0f;
}

void CInventoryMenu::Close() {
  Menu::Close();
  // Only the plain inventory list is remembered. In another mode, or with a step open, the cursor
  // belongs to a temporary list and would spoil the stored position.
  if (mode_ == Mode::Inventory && (flags_ & kCursorMemoryFlag) != 0 && states_.empty()) {
    rememberedTab_ = tab_;
    RememberTab();
  }
  if (GameSetting* setting = GameServices::getInstance().setting) {
    setting->menuListToggle = (flags_ & kContentsViewFlag) != 0 ? 1 : 0;
  }
  LockKeysUntilReleased();
}

// ---- shared queries ----

IItemImpl* CInventoryMenu::GetSelectedEntry() const { return cursor_ < list_.size() ? list_[cursor_] : nullptr; }

// Searches from the oldest step and skips LookInside, which only moves between lists: for Use
// followed by LookInside the result is the Use. The pointer goes into states_, so a push or pop
// can make it invalid.
const CInventoryMenu::StateEntry* CInventoryMenu::FindPendingStep() const {
  for (const StateEntry& entry : states_) {
    if (entry.action != ItemCommand::LookInside) return &entry;
  }
  return nullptr;
}

// Null has two meanings here: no use is under way, or its item no longer exists.
IItemImpl* CInventoryMenu::GetPendingUse() const {
  for (const StateEntry& entry : states_) {
    if (entry.action == ItemCommand::Use) return entry.Item();
  }
  return nullptr;
}

// A put-in can begin on a bag or on the thing to put in; only the first gives a result, since in
// the second the bag is still to be chosen.
IItemImpl* CInventoryMenu::GetBagBeingFilled() const {
  for (const StateEntry& entry : states_) {
    if (entry.action == ItemCommand::PutIn && IsOfCategory(entry.Item(), eItemCategory::Sukima)) return entry.Item();
  }
  return nullptr;
}

CDungeonMap* CInventoryMenu::GetMap() const { return actor_ != nullptr ? actor_->floorMap_ : nullptr; }

CItem* CInventoryMenu::GetFloorObject() const {
  const CDungeonMap* map = GetMap();
  // A map is found only through actor_, so a map that is not null also proves that actor_ may be
  // dereferenced here.
  const CCell* cell = map != nullptr ? map->GetCellAt(actor_->GetPoints()) : nullptr;
  return cell != nullptr ? static_cast<CItem*>(cell->GetObj(eGameObjType::Item)) : nullptr;
}

IItemImpl* CInventoryMenu::GetFloorItem() const {
  const CItem* object = GetFloorObject();
  return object != nullptr ? object->GetImpl() : nullptr;
}

std::vector<CActor*> CInventoryMenu::GetLivingPartners() const {
  std::vector<CActor*> partners;
  CDungeonMap* map = GetMap();
  if (map == nullptr) return partners;
  for (CActor* friendActor : map->GetFriends()) {
    // The menu's own actor is left out, otherwise its bag would be listed a second time among the
    // partners'.
    if (friendActor != nullptr && friendActor != actor_ && friendActor->IsAlive()) partners.push_back(friendActor);
  }
  return partners;
}

// Only the friend at the front counts: if that one is dead the result is null, even when others
// further back are alive.
CActor* CInventoryMenu::GetFirstPartner() const {
  CDungeonMap* map = GetMap();
  if (map == nullptr || map->GetFriends().empty()) return nullptr;
  CActor* first = map->GetFriends().front();
  return first != nullptr && first->IsAlive() ? first : nullptr;
}

MaterialStock* CInventoryMenu::GetMaterialStock() {
  GameData* game = GameServices::getInstance().gameData;
  return game != nullptr ? &game->carriedMaterials : nullptr;
}

bool CInventoryMenu::QueueAction(std::unique_ptr<CAction> action) {
  if (!action) return false;
  CActionManager* actions = actions_;
  if (actions == nullptr) {
    VX_LOG_WARNING << "Inventory menu: no action manager takes the chosen action; nothing is done";
    return false;
  }
  // An action the manager refuses (its start found nothing to do, with its
  // own line where it has one) spends no turn.
  const int type = static_cast<int>(action->GetType());
  // The type was read into a local beforehand because the move leaves action empty, and the
  // warning still needs it.
  if (actions->Add(std::move(action)) == ActionAdded::Refused) {
    VX_LOG_WARNING << "Inventory menu: the action manager refused the chosen action (type " << type
                   << "); the turn is not spent";
    return false;
  }
  // Raised only after the manager has taken the action, so a refusal raises no request.
  flags_ |= kRequestFlag;
  return true;
}

bool CInventoryMenu::IsTwoHandedWeapon(const IItemImpl* item) {
  return HasWeaponFlag(item, static_cast<uint8_t>(eWeaponFlags::TWOHANDED));
}

// Asks only whether the bag's type takes items, not whether it has room; a full bag is still
// accepted here.
bool CInventoryMenu::AcceptsItems(const IItemImpl* item) {
  const CSukimaImpl* bag = AsSukima(item);
  return bag != nullptr && bag->HasSukimaFlags(static_cast<uint32_t>(eSukimaFlags::INSERT));
}

// True also guarantees that AsSukima gives a bag for the item, which GatherPicks relies on when it
// reads the contents without a check.
bool CInventoryMenu::IsRetrievable(const IItemImpl* item) {
  const CSukimaImpl* bag = AsSukima(item);
  return bag != nullptr && bag->HasSukimaFlags(static_cast<uint32_t>(eSukimaFlags::RETRIEVE));
}

bool CInventoryMenu::TrapsAvailable() { return CTrapImpl::IsPlayersTrapDungeon(); }

bool CInventoryMenu::IsTabbed() const {
  switch (mode_) {
    case Mode::Inventory:
    case Mode::PickAny:
    case Mode::PickArms:
    case Mode::PickEquipment:
    case Mode::PickReincarnatedArms: return true;
    default: return false;
  }
}

// The highest tab index, inclusive: PickArms has tabs 0 to 2. While a step is open the material
// tab drops out of Inventory and PickAny, which works only because it is numbered last. The modes
// listed must match those in IsTabbed.
uint8_t CInventoryMenu::GetLastTab() const {
  switch (mode_) {
    case Mode::PickArms:
    case Mode::PickReincarnatedArms: return 2;
    case Mode::PickEquipment: return 3;
    case Mode::Inventory:
    case Mode::PickAny: return states_.empty() ? kMaterialTab : kMaterialTab - 1;
    default: return 0;
  }
}

bool CInventoryMenu::ShowsContents() const {
  return (flags_ & kContentsViewFlag) != 0 && IsOfCategory(GetSelectedEntry(), eItemCategory::Sukima);
}

// ---- the list ----

void CInventoryMenu::AddEntry(IItemImpl* item) {
  // Bag items, worn items and bag contents enter the list through this filter; materials bypass
  // it. An empty equipment slot arrives as null and is dropped.
  if (item == nullptr) return;
  const IItemImpl* pending = GetPendingUse();
  // Neither the item being used nor the bag being filled goes into itself.
  if (item == pending || item == GetBagBeingFilled()) return;
  // An orb being used goes only into what takes it (or into a gap bag).
  if (pending != nullptr && pending->IsCategory(eItemCategory::Orb) && !item->IsCategory(eItemCategory::Sukima) &&
      !item->CanAddOrb(pending->GetOrbData())) {
    return;
  }
  list_.push_back(item);
}

void CInventoryMenu::GatherMaterials() {
  const MaterialStock* stock = GetMaterialStock();
  if (stock == nullptr) return;
  for (const MaterialStock::Entry& entry : stock->Entries()) {
    // The stock keeps ownership of the item; the list only borrows the pointer.
    if (entry.item) list_.push_back(entry.item.get());
  }
}

void CInventoryMenu::GatherInventoryTab() {
  const std::vector<IItemImpl*>* bag = BagOf(actor_);
  if (tab_ == kMaterialTab) {
    GatherMaterials();
    return;
  }
  if (bag == nullptr) return;
  // Tab 0 keeps the order of the bag and returns before the sort. Partners' items join it only
  // while a use is looking for its target.
  if (tab_ == 0) {
    for (IItemImpl* item : *bag) AddEntry(item);
    if (GetPendingUse() != nullptr) {
      for (const CActor* partner : GetLivingPartners()) {
        if (const std::vector<IItemImpl*>* theirs = BagOf(partner)) {
          for (IItemImpl* item : *theirs) AddEntry(item);
        }
      }
    }
    return;
  }
  for (IItemImpl* item : *bag) {
    if (ItemOnTab(item, tab_)) AddEntry(item);
    // The other tabs also show what lies inside carried bags, whether or not the bag gives items
    // back; GatherPicks is stricter about that.
    if (const CSukimaImpl* container = AsSukima(item)) {
      for (IItemImpl* inside : container->Contents()) {
        if (ItemOnTab(inside, tab_)) AddEntry(inside);
      }
    }
  }
  // A stable sort leaves items that compare equal in the order they were gathered, so they do not
  // swap places from one rebuild to the next.
  std::stable_sort(list_.begin(), list_.end(), CompareItemsForSort);
}

void CInventoryMenu::GatherPicks() {
  if (mode_ == Mode::PickAny && tab_ == kMaterialTab) {
    GatherMaterials();
    return;
  }
  // Which items the mode and tab take.
  const auto weapon = [](const IItemImpl* item) { return IsOfCategory(item, eItemCategory::Weapon); };
  const auto shield = [](const IItemImpl* item) { return IsOfCategory(item, eItemCategory::Shield); };
  const auto arms = [](const IItemImpl* item) {
    return IsOfCategory(item, eItemCategory::Weapon) || IsOfCategory(item, eItemCategory::Shield);
  };
  bool partners = false;
  bool reincarnatedOnly = false;
  // The switch fills this in for each mode it handles, and the default returns before it could be
  // called empty.
  std::function<bool(const IItemImpl*)> takes;
  switch (mode_) {
    case Mode::PickAny: takes = [tab = tab_](const IItemImpl* item) { return ItemOnTab(item, tab); }; break;
    // The reincarnated variants set their flags and fall through to the plain mode, so both share
    // one item test; the extra condition is applied in matches.
    case Mode::PickReincarnatedArms:
      partners = true;
      reincarnatedOnly = true;
      [[fallthrough]];
    case Mode::PickArms:
      if (tab_ == 0) {
        takes = arms;
      } else {
        takes = [tab = tab_](const IItemImpl* item) { return ItemOnTab(item, tab); };
      }
      break;
    case Mode::PickEquipment:
      if (tab_ == 0) {
        takes = [](const IItemImpl* item) { return item != nullptr && item->IsEquipment(); };
      } else {
        takes = [tab = tab_](const IItemImpl* item) { return ItemOnTab(item, tab); };
      }
      break;
    case Mode::PickFood: takes = [](const IItemImpl* item) { return IsOfCategory(item, eItemCategory::Food); }; break;
    case Mode::PickReincarnatedWeapon: reincarnatedOnly = true; [[fallthrough]];
    case Mode::PickWeapon:
      takes = weapon;
      partners = true;
      break;
    case Mode::PickReincarnatedShield: reincarnatedOnly = true; [[fallthrough]];
    case Mode::PickShield:
      takes = shield;
      partners = true;
      break;
    default: return;
  }
  const auto matches = [&](const IItemImpl* item) { return takes(item) && (!reincarnatedOnly || IsReincarnated(item)); };
  if (const std::vector<IItemImpl*>* bag = BagOf(actor_)) {
    for (IItemImpl* item : *bag) {
      if (matches(item)) AddEntry(item);
      // The bag itself has been tested by now. Its contents are offered only if they can be taken
      // out again.
      if (!IsRetrievable(item)) continue;
      for (IItemImpl* inside : AsSukima(item)->Contents()) {
        if (matches(inside)) AddEntry(inside);
      }
    }
  }
  if (!partners) return;
  for (const CActor* partner : GetLivingPartners()) {
    if (const std::vector<IItemImpl*>* theirs = BagOf(partner)) {
      // Only what a partner carries directly is looked at; the contents of a partner's bags are
      // not searched.
      for (IItemImpl* item : *theirs) {
        if (matches(item)) AddEntry(item);
      }
    }
  }
}

void CInventoryMenu::GatherPartnerSlot() {
  // PartnerWeapon gives 0. The number serves both as equipment slot and, below, as item category,
  // so the three partner modes must be consecutive and in the same order as both of those enums.
  const int slot = static_cast<int>(mode_) - static_cast<int>(Mode::PartnerWeapon);
  // After the partners' worn items, the player's bag whoever is being
  // equipped: a partner is dressed from what the player carries.
  const CActor* owner = actor_;
  if (CDungeonMap* map = GetMap()) {
    for (const CActor* partner : map->GetFriends()) {
      if (partner != nullptr) AddEntry(partner->GetEquipment(static_cast<eEquipSlot>(slot)));
    }
    if (map->GetViewer() != nullptr) owner = map->GetViewer();
  }
  const std::vector<IItemImpl*>* bag = BagOf(owner);
  if (bag == nullptr) return;
  for (IItemImpl* item : *bag) {
    if (item == nullptr || item->category_ != slot) continue;
    // Two-handed weapons from the bag are not offered to a partner; one already worn by a partner
    // is still listed by the loop above.
    if (slot == static_cast<int>(eEquipSlot::Weapon) && IsTwoHandedWeapon(item)) continue;
    AddEntry(item);
  }
}

// Also closes an open action list, because its choices belonged to an entry that may no longer be
// selected. The cursor is not adjusted, so callers must follow with SetCursor or RestoreCursor.
void CInventoryMenu::RebuildList() {
  actionList_.clear();
  equipChoices_.clear();
  actionCursor_ = 0;
  equipCursor_ = 0;
  // Naming gathers nothing of its own, so the list it was opened from stays as it is.
  if (mode_ != Mode::Naming) list_.clear();
  switch (mode_) {
    case Mode::Inventory: GatherInventoryTab(); break;
    case Mode::FloorItem: {
      IItemImpl* floor = GetFloorItem();
      if (floor != nullptr && !floor->IsCategory(eItemCategory::Power) && !floor->IsCategory(eItemCategory::Stair)) {
        AddEntry(floor);
      }
      break;
    }
    case Mode::ContainerInside:
      if (!states_.empty()) {
        // The innermost step holds the bag being looked into. If that item is gone or is no bag,
        // the list stays empty.
        if (const CSukimaImpl* container = AsSukima(states_.back().Item())) {
          for (IItemImpl* inside : container->Contents()) AddEntry(inside);
        }
      }
      break;
    case Mode::PickContainer: {
      if (const std::vector<IItemImpl*>* bag = BagOf(actor_)) {
        for (IItemImpl* item : *bag) {
          if (AcceptsItems(item)) AddEntry(item);
        }
      }
      IItemImpl* floor = GetFloorItem();
      if (AcceptsItems(floor)) AddEntry(floor);
      break;
    }
    case Mode::PartnerWeapon:
    case Mode::PartnerShield:
    case Mode::PartnerAmulet: GatherPartnerSlot(); break;
    case Mode::Naming:
    case Mode::Resume: break;
    default: GatherPicks(); break;
  }
  // Runs last because the mark order is matched to the list by index.
  RefreshMarkOrder();
}

// Gives each row its place in the marking order, counted from 0, or -1 without a mark. With rows
// A, B, C and C marked before A, the result is 1, -1, 0.
void CInventoryMenu::RefreshMarkOrder() {
  markOrder_.assign(list_.size(), -1);
  for (size_t i = 0; i < list_.size(); ++i) {
    const auto found = std::find(marked_.begin(), marked_.end(), list_[i]);
    if (found != marked_.end()) markOrder_[i] = static_cast<int16_t>(found - marked_.begin());
  }
}

// ---- the cursor ----

void CInventoryMenu::ShowSelected() {
  const IItemImpl* item = GetSelectedEntry();
  descPanel_.Open(item, actor_);
  contentsPanel_.SetItem(item, actor_);
}

// The current top_ goes into the placement, so a caller that wants an earlier scroll position back
// must set top_ first, as RestoreCursor and PopState do.
void CInventoryMenu::SetCursor(int32_t index) {
  const ListPlace place = PlaceListCursor(list_.size(), index, top_, kVisibleRows);
  cursor_ = place.cursor;
  top_ = place.top;
  ShowSelected();
}

void CInventoryMenu::ScrollPage(int32_t delta) {
  const ListPlace place = ScrollListPage(list_.size(), cursor_, top_, delta, kVisibleRows);
  cursor_ = place.cursor;
  top_ = place.top;
  ShowSelected();
}

void CInventoryMenu::RememberTab() {
  if (tab_ >= kTabCount) return;
  rememberedCursors_[tab_] = cursor_;
  rememberedTops_[tab_] = top_;
}

void CInventoryMenu::RestoreCursor() {
  if (mode_ == Mode::Inventory && (flags_ & kCursorMemoryFlag) != 0 && states_.empty() && tab_ < kTabCount) {
    top_ = rememberedTops_[tab_];
    // The stored cursor is unsigned; the limit keeps a huge value from turning negative in the
    // conversion.
    SetCursor(static_cast<int32_t>(std::min<uint32_t>(rememberedCursors_[tab_], INT32_MAX)));
  } else {
    top_ = 0;
    SetCursor(0);
  }
}

// ---- steps ----

void CInventoryMenu::PushState(ItemCommand action, Mode mode) {
  // Read before anything changes, because the rebuild below replaces the list it comes from.
  // Without a selected entry no step begins and the mode stays.
  IItemImpl* item = GetSelectedEntry();
  if (item == nullptr) return;
  // The scroll position is kept in one byte, so a top row of 300 would be stored as 255. The item
  // goes in as a handle, which lets PopState notice that it is gone.
  states_.push_back(StateEntry{mode_, tab_, static_cast<uint8_t>(std::min<uint32_t>(top_, UINT8_MAX)), action,
                               item->GetItemHandle()});
  // Only the flag falls; marked_ keeps its items, so marks made before a put-in reach the choice
  // of the bag. CompleteStep reads a clear flag with marks present as marks made before the step.
  flags_ &= static_cast<uint8_t>(~kMarkedFlag);
  mode_ = mode;
  tab_ = 0;
  RebuildList();
  RestoreCursor();
}

void CInventoryMenu::PopState() {
  if (states_.empty()) return;
  // A copy, since the entry is still needed after pop_back has destroyed the original.
  const StateEntry entry = states_.back();
  mode_ = entry.mode;
  tab_ = entry.tab;
  top_ = entry.top;
  states_.pop_back();
  // Going back drops the marks altogether, including those made before the step began.
  marked_.clear();
  flags_ &= static_cast<uint8_t>(~kMarkedFlag);
  RebuildList();
  const IItemImpl* item = entry.Item();
  if (item == nullptr) {
    VX_LOG_INFO << "Inventory menu: the item the step began on (command " << static_cast<int>(entry.action)
                << ") is gone; the cursor goes to the first entry";
  }
  // The item is searched for rather than its old row, as the rebuilt list may hold it elsewhere.
  // If it is missing, the cursor goes to row 0.
  const auto found = item != nullptr ? std::find(list_.begin(), list_.end(), item) : list_.end();
  SetCursor(found != list_.end() ? static_cast<int32_t>(found - list_.begin()) : 0);
}

// ---- marks ----

bool CInventoryMenu::CanMark() const {
  // The comparison relies on the order of the modes: those numbered after ContainerInside never
  // allow marks.
  if (list_.empty() || mode_ > Mode::ContainerInside || tab_ == kMaterialTab) return false;
  // Once something is marked the answer stays yes in these modes, so marks can still be taken
  // back.
  if (!marked_.empty()) return true;
  const bool topLevelMode = mode_ == Mode::Inventory || mode_ == Mode::FloorItem;
  if (states_.empty()) return topLevelMode;
  const ItemCommand bottom = states_.front().action;
  // Inside a bag, marks are for a plain look one level deep or for a put-in or take-out at the
  // bottom of the stack. Looking into a bag for the target of a use allows none.
  if (mode_ == Mode::ContainerInside) {
    return (states_.size() == 1 && bottom == ItemCommand::LookInside) || bottom == ItemCommand::PutIn ||
           bottom == ItemCommand::TakeOut;
  }
  return topLevelMode && bottom == ItemCommand::PutIn;
}

void CInventoryMenu::ToggleMark(int32_t index) {
  if (!CanMark() || index < 0 || static_cast<size_t>(index) >= list_.size()) return;
  IItemImpl* item = list_[static_cast<size_t>(index)];
  const auto found = std::find(marked_.begin(), marked_.end(), item);
  if (found != marked_.end()) {
    // Later marks move up one place, so the order numbers have to be worked out again.
    marked_.erase(found);
    RefreshMarkOrder();
    if (marked_.empty()) flags_ &= static_cast<uint8_t>(~kMarkedFlag);
    return;
  }
  // Putting into a chosen bag: no more marks than the bag has free places.
  if (!states_.empty() && states_.back().action == ItemCommand::PutIn) {
    // A bag of capacity 5 holding 3 items takes two marks: at the third, 3 + 2 reaches 5 and the
    // mark is ignored. If the put-in began on something other than a bag, there is no limit yet.
    if (const CSukimaImpl* container = AsSukima(states_.back().Item())) {
      if (static_cast<int64_t>(container->GetCount()) + static_cast<int64_t>(marked_.size()) >=
          container->GetCapacity()) {
        return;
      }
    }
  }
  marked_.push_back(item);
  RefreshMarkOrder();
  flags_ |= kMarkedFlag;
}

bool CInventoryMenu::CanShowFloorItem() const {
  if (mode_ != Mode::Inventory || (flags_ & kFloorItemFlag) == 0 || !actionList_.empty()) return false;
  const IItemImpl* floor = GetFloorItem();
  if (floor == nullptr) return false;
  if (states_.empty()) return true;
  // An exchange already involves the thing underfoot, so it is not offered again at any depth of
  // the stack.
  for (const StateEntry& entry : states_) {
    if (entry.action == ItemCommand::Exchange) return false;
  }
  const IItemImpl* pending = GetPendingUse();
  if (pending == nullptr) return true;
  // The item being used is the one underfoot, and it cannot be its own target.
  if (pending->location_ == eItemLocation::Floor) return false;
  // The same rule as in AddEntry: an orb needs something that takes it, or a bag to look into.
  return floor->IsCategory(eItemCategory::Sukima) || !pending->IsCategory(eItemCategory::Orb) ||
         floor->CanAddOrb(pending->GetOrbData());
}

/*
 * Puts one item into a basket or deposit when it is placed, and drops it when the player opens or
 * digs up the landform. The shared base class keeps the item in held_ and deletes whatever is
 * still there when it is destroyed. Opening and digging follow the same order: set the flag that
 * lets the cell accept items, drop the item, then queue the landform's removal.
 */
#include "game/dungeon/landformhold.h"

#include "game/action/actionmanager.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/itemflight.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/landformgrowth.h"
#include "game/dungeon/landformkinds.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/itemeffects.h"
#include "game/item/itemfactory.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

namespace {

constexpr int kBasketOpenSound = 21;
constexpr itemfx::HeldEffect kBasketSmoke{static_cast<int>(eEffectType::Effect_LvUpSmoke), 2.0f, 50.0f, 25.0f, 2, 1.5f};

// Null when the landform has no map or the map has no description; the callers test for it.
const DungeonDescSet* FloorDescOf(const CLandform& landform) {
  const CDungeonMap* map = landform.GetMap();
  return map ? map->GetPopulation().desc : nullptr;
}

// The one line for a landform's item that cannot be made, naming the dungeon,
// the floor and the table the entry came from.
void LogItemNotMade(const CLandform& landform, const char* table, int category, int type) {
  // Each missing part is logged as -1, so a landform without a map reads "Dungeon -1 floor -1".
  const CDungeonMap* map = landform.GetMap();
  const GameData* game = map ? map->GetPopulation().game : nullptr;
  const DungeonDescSet* desc = FloorDescOf(landform);
  VX_LOG_WARNING << "Dungeon " << (game ? game->run.dungeon : -1) << " floor " << (desc ? desc->GetFloorNumber() : -1)
                 << ": the " << table << " item " << category << "/" << type << " cannot be made; the "
                 << LandformTypeNames[static_cast<size_t>(landform.GetLandformType())] << " stays empty";
}

}  // namespace

// ---- the held item ----

CHoldingLandformImpl::~CHoldingLandformImpl() {
  // By pointer only: an item manager cleared first no longer lists it.
  if (held_ == nullptr) return;
  // Only an undropped item gets here, since DropHeld clears held_ first.
  if (CDungeonItemManager* items = CDungeonItemManager::FindInstance()) items->DeleteItem(held_, false);
}

// Null is accepted and leaves the landform empty. An earlier item is not deleted here, so callers
// make sure none is held.
void CHoldingLandformImpl::Hold(IItemImpl* item) {
  held_ = item;
  if (item) item->SetHolder(eItemLocation::Held, this);
}

void CHoldingLandformImpl::HoldPicked(const std::vector<const ItemTableEntry*>& entries, const char* table) {
  const ItemTableEntry* entry = PickWeightedItemEntry(entries);
  // No pick is a normal outcome and is not logged; only a picked entry that cannot be made is.
  if (entry == nullptr) return;
  CLandform& owner = *GetOwner();
  CDungeonItemManager* items = ItemFlight::ItemsOf(owner.GetMap());
  IItemImpl* item = items ? items->CreateFromItemDesc(*entry) : nullptr;
  if (item == nullptr) {
    LogItemNotMade(owner, table, entry->category, entry->type);
    return;
  }
  // What is held is the item ResolveCopyDesignatedCard returns, not necessarily the one created
  // above.
  Hold(ResolveCopyDesignatedCard(item));
}

void CHoldingLandformImpl::DropHeld() {
  IItemImpl* item = held_;
  if (item == nullptr) return;
  // Cleared before the drop is queued: the landform is removed soon after, and its destructor
  // would otherwise delete the item being dropped.
  held_ = nullptr;
  item->ClearHolder();
  QueueLandformDrop(CActionManager::GetInstance(), GetOwner()->GetPoints(), item, false);
}

// ---- the basket ----

void CBasketImpl::Setup() {
  LandformLayer& layer = GetOwner()->GetLayer(0);
  layer.width = 110;
  layer.height = 110;
}

void CBasketImpl::OnPlaced() {
  // An item already inside is kept; filling again would overwrite the only pointer to it.
  if (GetHeldItem() != nullptr) return;
  const DungeonDescSet* desc = FloorDescOf(*GetOwner());
  if (desc == nullptr) return;
  std::vector<const ItemTableEntry*> entries;
  desc->CollectBasketItems(GetOwner()->GetLandformType(), entries);
  HoldPicked(entries, GetOwner()->IsType(eLandformType::CloudyBasket) ? "CloudyBasketTable" : "ClearSkyBasketTable");
}

bool CBasketImpl::OnActionKey(CCommandController& commands, IGameObj*) {
  opened_ = 1;
  CLandform* owner = GetOwner();
  // Sight decides only the hiding, smoke and sound. The drop and the removal below happen either
  // way.
  if (LandformCellVisible(*owner)) {
    commands.Emplace<CCmdSetVisibility>(owner, false, 0.0f);
    itemfx::QueueHeldEffect(commands, *owner, kBasketSmoke, 0.0f);
    commands.Emplace<CCmdPlaySE>(kBasketOpenSound, 0.0f);
  }
  DropHeld();
  PushDestroyLandform(commands, owner);
  return true;
}

// ---- the deposit ----

void CDepositImpl::Setup() {
  LandformLayer& layer = GetOwner()->GetLayer(1);
  layer.width = 110;
  layer.height = 110;
  age_ = 0;
}

void CDepositImpl::OnPlaced() {
  if (GetHeldItem() != nullptr) return;
  CLandform& owner = *GetOwner();
  const DungeonDescSet* desc = FloorDescOf(owner);
  const uint32_t draw = GameRandom::Instance().nextUInt32();
  const int32_t rate = desc ? desc->GetExcavateRate() : 0;
  // With a rate of 30, draws 0 to 29 give a find and 30 to 99 give junk. Without a description the
  // rate is 0, every draw ends in this branch, and desc is therefore never null below it. The cast
  // to a signed type keeps a negative rate from turning into a huge unsigned one.
  if (static_cast<int64_t>(draw % 100) >= rate) {
    const int32_t junk = GetLandformTypes().junk;
    CDungeonItemManager* items = ItemFlight::ItemsOf(owner.GetMap());
    IItemImpl* item = items ? items->CreateItem(static_cast<int>(eItemCategory::Other), junk) : nullptr;
    if (item == nullptr) LogItemNotMade(owner, "junk", static_cast<int>(eItemCategory::Other), junk);
    // A junk item that could not be made arrives here as null, and the deposit stays empty.
    Hold(item);
    return;
  }
  std::vector<const ItemTableEntry*> entries;
  desc->CollectDepositItems(entries);
  HoldPicked(entries, "DepositTable");
}

bool CDepositImpl::UpdateTurn(CCommandController&, IGameObj*) {
  ++age_;
  if (age_ < kLifeTurns) return false;
  // The item is not dropped on this path: it stays in held_ and is deleted with the landform.
  dug_ = 1;
  DestroyLandform(GetOwner());
  return false;
}

bool CDepositImpl::OnBroken(CCommandController& commands, IGameObj*) {
  // Also closes CanBeAttacked, so the deposit cannot be struck again before its queued removal
  // runs.
  dug_ = 1;
  commands.Emplace<CCmdPlaySE>(kLandformHarvestSound, 0.0f);
  DropHeld();
  PushDestroyLandform(commands, GetOwner());
  return true;
}

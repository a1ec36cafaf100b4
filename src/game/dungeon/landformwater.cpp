/*
 * Runs the puddle and the icicle, both of which count turn ends in age_ and remove themselves at a
 * limit. The puddle spoils food through a queued call to SpoilFood and tells nearby actors when it
 * appears or goes. The icicle ends either by a strike, which leaves nothing, or by melting, which
 * asks the map for a puddle on its cell.
 */
#include "game/dungeon/landformwater.h"

#include <random>

#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/action/itemflight.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/actor/waterwatch.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr char kPuddleSpoiledMessage[] = "const_g_pszFoodMessage_2";
// The puddle lies tilted by up to 25 degrees either way.
constexpr float kPuddleTiltSpan = 0.87266463f;
// The low end plus a fraction of the span: 0 gives -0.436 radians, 0.5 gives no tilt, and values
// near 1 approach +0.436.
constexpr float kPuddleTiltLow = -0.43633232f;

// A negative spoiled type marks food that has no spoiled form.
bool IsSpoilableFood(const IItemImpl* item) {
  return item != nullptr && item->IsCategory(eItemCategory::Food) && item->GetSpoiledType() >= 0;
}

// Whether the map's viewer stands in a shop room.
bool ViewerInShop(const CDungeonMap* map) {
  const CActor* viewer = map ? map->GetViewer() : nullptr;
  return viewer != nullptr && !ItemFlight::IsOutsideShop(*map, viewer->GetPoints().x, viewer->GetPoints().y);
}

}  // namespace

// ---- the puddle ----

void CPuddleImpl::Setup() {
  CLandform* owner = GetOwner();
  LandformLayer& layer = owner->GetLayer(1);
  layer.width = 110;
  layer.height = 110;
  const float r = GameRandom::Instance().withEngine(
      [](std::mt19937& engine) { return std::generate_canonical<float, 24>(engine); });
  owner->rotation_ = r * kPuddleTiltSpan + kPuddleTiltLow;
  age_ = 0;
  // Open from the start, so that OnPlaced can still act on food already lying in the cell.
  takesItems_ = 1;
}

void CPuddleImpl::OnPlaced() {
  CLandform* owner = GetOwner();
  const CDungeonMap* map = owner->GetMap();
  if (map != nullptr && map->GetCellAt(owner->GetPoints()) != nullptr) {
    CActor* actor = ActorOnLandform(*owner);
    // A fire body on the cell ends the placement here. The water notice below is skipped, as
    // Vanish sends its own.
    if (actor != nullptr && HasTrait(*actor, Trait::FireBody)) {
      owner->AffectObject(actor);
      takesItems_ = 0;
      return;
    }
    // The action starts at once, while items are still taken.
    if (CItem* item = ItemOnLandform(*owner)) owner->AffectObject(item);
    NotifyNearbyWaterChanged(*map, owner->GetPoints());
  }
  // From here on AffectObject and AcceptsItem refuse items until UpdateTurn opens the puddle
  // again.
  takesItems_ = 0;
}

// True only when a spoiling was queued; an actor gives false even when it dries the puddle up.
bool CPuddleImpl::AffectObject(CCommandController& commands, IGameObj* object) {
  if (object == nullptr) return false;
  if (const CActor* actor = AsActor(object)) {
    if (HasTrait(*actor, Trait::FireBody)) Vanish();
    return false;
  }
  CItem* floorItem = AsLandformItem(object);
  if (!takesItems_ || floorItem == nullptr || !IsSpoilableFood(floorItem->GetImpl())) return false;
  commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CPuddleImpl::SpoilFood, floorItem), 0.0f);
  return true;
}

bool CPuddleImpl::UpdateTurn(CCommandController&, IGameObj*) {
  ++age_;
  takesItems_ = 1;
  if (age_ >= kLifeTurns) Vanish();
  return false;
}

void CPuddleImpl::Vanish() {
  CLandform* owner = GetOwner();
  const CDungeonMap* map = owner->GetMap();
  // Map and cell are read before the landform is destroyed, because the notice afterwards still
  // needs them.
  const Orrin::Primitive::QzPoint at = owner->GetPoints();
  DestroyLandform(owner);
  // Those who drew strength from it look again, without it.
  if (map != nullptr) NotifyNearbyWaterChanged(*map, at);
}

void CPuddleImpl::SpoilFood(CItem* object) {
  // The call was queued earlier, so the item is checked afresh: it may have been released or
  // changed since.
  IItemImpl* item = object != nullptr && !object->IsReleased() ? object->GetImpl() : nullptr;
  if (!IsSpoilableFood(item)) return;
  const CDungeonMap* map = GetOwner()->GetMap();
  CDungeonItemManager* items = ItemFlight::ItemsOf(map);
  IItemImpl* spoiled = items ? items->CreateItem(static_cast<int>(eItemCategory::Food), item->GetSpoiledType()) : nullptr;
  // The replacement is made first; if that fails, the item, the log and the debt stay untouched.
  if (spoiled == nullptr) return;
  MessageLog::getInstance().AddMessage(FormatConstText(kPuddleSpoiledMessage, {item->GetLogName()}));
  // Name and debt are taken from the old food, so both steps must come before SetImpl replaces it.
  if (item->IsShopItem() && ViewerInShop(map)) ItemFlight::AddDebtFor(*item);
  object->SetImpl(spoiled);
}

// ---- the icicle ----

void CIcicleImpl::Setup() {
  LandformLayer& layer = GetOwner()->GetLayer(0);
  layer.width = 100;
  layer.height = 100;
  age_ = 0;
  hits_ = 1;
}

bool CIcicleImpl::OnAttacked(CCommandController& commands, IGameObj*) {
  --hits_;
  // With hits_ at 1 the first strike brings it to 0. IsBreakable turns false at that moment, while
  // the removal is still a queued command.
  if (hits_ > 0) return false;
  commands.Emplace<CCmdCallFunction>(MakeDelegator(&DestroyLandform, GetOwner()), 0.0f);
  return true;
}

bool CIcicleImpl::UpdateTurn(CCommandController&, IGameObj*) {
  ++age_;
  // Ages 1 to 14 leave here; the 15th turn end goes on to melt.
  if (age_ < kMeltTurns) return false;
  CLandform* owner = GetOwner();
  CDungeonMap* map = owner->GetMap();
  const Orrin::Primitive::QzPoint cell = owner->GetPoints();
  DestroyLandform(owner);
  if (map != nullptr) map->CreateLandform(static_cast<int>(eLandformType::Puddle), cell, 0);
  return false;
}

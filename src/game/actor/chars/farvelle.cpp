/*
 * Fills her skill list by category, then decides whether she slings, at whom, and where she walks.
 * CanSlingItem is the shared rule on items: the attack decision, the walk and CSlingItem's own
 * tests all consult it, so she heads for the kind of item she can then use. PerformAttack filters
 * the actors through CSlingItem and queues an action; where no sling is possible, the base class
 * answers. Setup has to run first, because ReadySling looks the sling up by its index in the list.
 */
#include "game/actor/chars/farvelle.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <span>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/trapimpl.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr int8_t kSlingWeight = 100;

// Row order matters: four basic attacks come first, so the sling lands at index 4,
// kPlayerSlingIndex. In the table below it comes second, at kSlingIndex.
constexpr SkillRow kFarvellePlayerMethods[] = {
    BasicRow<CGeneralAttack>(),
    BasicRow<CGeneralBarrage>(),
    BasicRow<CGeneralSpreadBarrage>(),
    BasicRow<CGeneralPenetrateBarrage>(),
    SkillRowOf<CSlingItem>(eSkillId::SlingItem, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Diamond,
                           CSlingItem::kPlayerRange, kSlingWeight),
};
// The range is the rank's (set in Setup).
constexpr SkillRow kFarvelleMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRowOf<CSlingItem>(eSkillId::SlingItem, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Diamond, 0,
                           kSlingWeight),
};

// Her sling: a swing of twelve frames there and back at 20 a second.
AnimDef SlingPose() {
  return charsteps::SheetAnim(0, 20, {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1}, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
}

bool IsPartner(const CActor& actor) { return actor.category_ == eActorCategory::Friend; }

bool FloorRevealed() { return (GetFloorFlags() & FloorFlagRevealed) != 0; }

// The rank test, then the shop test.
bool RankOrShopAllows(const CActor& actor, const IItemImpl& item) {
  // Rank lifts the shop's bar only for non-partners: an enemy of rank 2 may sling a shop item, one
  // of rank 1 may not, and a partner may not at any rank.
  if (!IsPartner(actor) && actor.rank_ >= 2) return true;
  return !item.IsShopItem();
}

// Null without a floor, a cell or an item on it. CanSlingItem refuses null, so the result can be
// passed straight on.
IItemImpl* ItemUnder(const CActor& actor) {
  const CDungeonMap* floor = actor.floorMap_;
  const CCell* cell = floor != nullptr ? floor->GetCellAt(actor.GetPoints()) : nullptr;
  const auto* object = cell != nullptr ? static_cast<const CItem*>(cell->GetObj(eGameObjType::Item)) : nullptr;
  return object != nullptr ? object->GetImpl() : nullptr;
}

bool IsScapegoat(const CActor& actor) {
  return actor.HasCondition(eConditionType::Scapegoat) || actor.HasStable(static_cast<int>(eStableState::Scapegoat));
}

}  // namespace

bool CanSlingItem(const CActor& actor, const IItemImpl* item) {
  if (item == nullptr || item->IsCategory(eItemCategory::Stair)) return false;
  if (item->IsCategory(eItemCategory::Trap)) {
    if (item->type_ == static_cast<int16_t>(eTrapType::Warp)) return false;
    // Returns ahead of the detection test, so a partner may sling a trap that is still hidden.
    if (IsPartner(actor)) return !item->IsShopItem();
    const CTrapImpl* trap = AsTrap(item);
    if (!(trap != nullptr && trap->IsDetected()) && !FloorRevealed()) return false;
    return RankOrShopAllows(actor, *item);
  }
  // Settled before the partner's branch, so a full bag does not hold these two categories back.
  if (item->IsCategory(eItemCategory::Material) || item->IsCategory(eItemCategory::Power)) {
    return RankOrShopAllows(actor, *item);
  }
  if (IsPartner(actor)) {
    const CActor* player = actor.floorMap_ != nullptr ? actor.floorMap_->GetViewer() : nullptr;
    if (player == nullptr || player->inventory_ == nullptr || player->inventory_->IsFull()) return false;
    return !item->IsShopItem();
  }
  return RankOrShopAllows(actor, *item);
}

void Farvelle::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Farvelle", kActorType);
  const AnimDef sling = SlingPose();
  // Emptied first so that the rows added below start at index 0, as the index constants expect.
  ClearAttackMethods();
  if (owner->category_ == eActorCategory::Player) {
    owner->SetSpellCardAnim(&sling);
    owner->SetAnimation(kPlayerSlingAnim, sling);
    AddSkills(*this, kFarvellePlayerMethods);
    return;
  }
  owner->SetAnimation(kSlingAnim, sling);
  // A bystander strikes and nothing else.
  AddSkills(*this, owner->category_ == eActorCategory::NonPlayer ? std::span<const SkillRow>(kStrikeOnlyMethods)
                                                                  : std::span<const SkillRow>(kFarvelleMethods));
  // The table's range of 0 is only a placeholder, so this must follow AddSkills. The null test
  // covers the bystander, whose list has no second row.
  if (CAttackMethod* method = GetAttackMethod(kSlingIndex)) method->range_ = CSlingItem::RangeFor(*owner);
}

CSlingItem* Farvelle::ReadySling() const {
  const CActor* owner = GetActor();
  // The player's second row is a barrage, so the cast below gives null for that list as well.
  if (owner == nullptr || IsActionRestricted() || !CanSlingItem(*owner, ItemUnder(*owner))) return nullptr;
  // The non-player's list holds the strike alone: her base answers stand.
  return dynamic_cast<CSlingItem*>(GetAttackMethod(kSlingIndex));
}

int Farvelle::DecideAttack() { return ReadySling() != nullptr ? 1 : IActorImpl::DecideAttack(); }

bool Farvelle::PerformAttack() {
  CSlingItem* sling = ReadySling();
  CActor* owner = GetActor();
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (sling == nullptr || objects == nullptr) return IActorImpl::PerformAttack();
  // Safe to dereference: a non-null sling means ItemUnder found an item, which it can do only
  // through a non-null floor.
  const CDungeonMap& floor = *owner->floorMap_;
  CActor* best = nullptr;
  int bestDistance = std::numeric_limits<int>::max();
  bool priorityTaken = false;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    auto* actor = static_cast<CActor*>(obj);
    if (actor == owner || !actor->IsAlive() || actor->HasCondition(eConditionType::Sheltered)) continue;
    const bool priority = IsScapegoat(*actor);
    if (priorityTaken && !priority) continue;
    if (!sling->CanTarget(owner, actor)) continue;
    // The first Scapegoat beside her switches the search to Scapegoats alone. Resetting the
    // distance lets it displace an ordinary target found earlier: with both at distance 1, the
    // test 1 < 1 would otherwise keep the ordinary one.
    if (priority && !priorityTaken) {
      if (!floor.IsObjInRange(owner->GetPoints(), actor, 1)) continue;
      priorityTaken = true;
      bestDistance = std::numeric_limits<int>::max();
    }
    if (!sling->IsInReach(owner, actor)) continue;
    const int distance = CDungeonMap::GetDistance(owner->GetPoints(), actor->GetPoints());
    // Strictly less, so among equals the first in the object list wins.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = actor;
    }
  }
  if (best == nullptr) return IActorImpl::PerformAttack();
  CActionManager::GetInstance()->AddAction(std::make_unique<CAttackAction>(owner, best, sling));
  return true;
}

std::optional<QzPoint> Farvelle::GetMoveDestination() {
  CActor* owner = GetActor();
  CDungeonMap* floor = owner != nullptr ? owner->floorMap_ : nullptr;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (floor == nullptr || objects == nullptr || IsActionRestricted()) return IActorImpl::GetMoveDestination();
  std::optional<QzPoint> best;
  int bestCost = std::numeric_limits<int>::max();
  for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    const auto* object = static_cast<const CItem*>(obj);
    const QzPoint at = object->GetPoints();
    if (!CanSlingItem(*owner, object->GetImpl()) || !floor->IsInRange(owner->GetPoints(), at, 1)) continue;
    const CCell* cell = floor->GetCellAt(at);
    if (cell == nullptr) continue;
    // Of two items at distance 1, the one she can enter costs 1 and the blocked one 2, so the
    // blocked one is chosen only when nothing cheaper is near.
    const int cost = CDungeonMap::GetDistance(owner->GetPoints(), at) + (floor->CanEnter(cell, owner, false) ? 0 : 1);
    if (cost < bestCost) {
      bestCost = cost;
      best = at;
    }
  }
  return best ? best : IActorImpl::GetMoveDestination();
}

// --- CSlingItem: whom and when ---

int8_t CSlingItem::RangeFor(const CActor& user) {
  if (user.category_ == eActorCategory::Player) return kPlayerRange;
  // Rank 3 gives 15; rank 9 is clamped to index 5 and gives 20.
  return kRangeByRank[std::min<size_t>(user.rank_, kRangeByRank.size() - 1)];
}

IItemImpl* CSlingItem::ItemUnderUser() const {
  const CActor* user = AsActor(user_);
  return user != nullptr ? ItemUnder(*user) : nullptr;
}

bool CSlingItem::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  // The player passes whatever lies underfoot; the item is not examined here.
  return actor->category_ == eActorCategory::Player || CanSlingItem(*actor, ItemUnder(*actor));
}

bool CSlingItem::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* u = AsActor(user);
  const CActor* t = AsActor(target);
  if (u == nullptr || t == nullptr) return false;
  if (u->category_ == eActorCategory::Player) return true;
  // StealthEx hides the target even from a boss and on a revealed floor, unlike plain Stealth
  // below.
  if (t->HasCondition(eConditionType::StealthEx)) return false;
  if (t->HasCondition(eConditionType::Stealth) && u->category_ != eActorCategory::Boss && !FloorRevealed()) {
    return false;
  }
  if (!IsPartner(*u)) return t->IsPlayerSide() || t->HasCondition(eConditionType::Scapegoat);
  const IItemImpl* item = ItemUnder(*u);
  // Also guards the next line against null, since CanSlingItem is false for a missing item.
  if (!CanSlingItem(*u, item)) return false;
  if (item->IsCategory(eItemCategory::Trap)) {
    return (t->category_ == eActorCategory::Enemy || t->category_ == eActorCategory::Boss) && !t->IsExcludedAsTarget();
  }
  return t->category_ == eActorCategory::Player;
}

// Either end in sight is enough; without a target the user's cell alone decides.
bool CSlingItem::IsVisible() const { return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_)); }

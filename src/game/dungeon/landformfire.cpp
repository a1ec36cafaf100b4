/*
 * Burns actors and items on one cell, with power_ setting both the strength of the damage and the
 * drawn size. Items and deaths feed the power, each turn end lowers it, and at zero the fire goes
 * out. Arrivals come through AffectObject and those who stay through UpdateTurn; both pair
 * BurnActor with AfterBurn, and lastBurned_ keeps one actor from being hit by both in the same
 * turn. What the player can see is mostly queued as steps, while unseen actors are dealt with at
 * once. The cells around carry a flag that UpdateTurn sets and Extinguish clears.
 */
#include "game/dungeon/landformfire.h"

#include <algorithm>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/actor/damagerecords.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnrules.h"
#include "game/item/bagfire.h"
#include "game/item/equippedorbs.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/state/textformat.h"

namespace {

constexpr char kBurntUpMessage[] = "const_g_pszFireMessage_0";
constexpr char kDousedMessage[] = "const_g_pszFireMessage_1";
constexpr char kFireFeederMessage[] = "const_g_pszFireMessage_2";
constexpr char kThawMessage[] = "const_g_pszItemFlagMessage_5";
constexpr int kBurnSound = 23;  // eSEType SE0118
constexpr int kFireFeederCutIn = 7;
// Integer arithmetic drops the fraction: a base attack of 50 becomes 60, and 7 becomes 8 (840 /
// 100).
constexpr int kFireFeederAttackPercent = 120;


void SetActorBaseAttack(CActor* actor, int value) {
  // The floor of 1 keeps the base attack from reaching zero or below, whatever value the caller
  // worked out.
  if (actor) actor->baseAttack_ = std::max(value, 1);
}
void RemoveFlower(CActor* actor) {
  if (actor) actor->conditions_.Remove(static_cast<int>(eConditionType::Flower));
}

}  // namespace

// The size is derived from power_ rather than set here, so a power given before Setup shows at
// once.
void CFireImpl::Setup() {
  LandformLayer& layer = GetOwner()->GetLayer(0);
  layer.offsetX = 50;
  layer.offsetY = 20;
  extinguished_ = 0;
  UpdateDrawSize();
}

void CFireImpl::UpdateDrawSize() {
  if (!GetOwner()) return;
  // Power 20 draws at 180 and power 37 at 248; from 38 on (252) the cap holds the size at 250,
  // although the power itself may go on rising.
  const int size = std::min(100 + 4 * power_, 250);
  LandformLayer& layer = GetOwner()->GetLayer(0);
  layer.width = static_cast<int16_t>(size);
  layer.height = static_cast<int16_t>(size);
}

void CFireImpl::Feed() {
  power_ = std::min(power_ + kFeed, kMaxPower);
  UpdateDrawSize();
}

// Only ever raises the power: a request at or below the present strength changes nothing. Zero or
// a negative value asks for kStartPower, and no request gets past kMaxPower.
void CFireImpl::Strengthen(int32_t value) {
  const int32_t target = std::min(value <= 0 ? kStartPower : value, kMaxPower);
  if (power_ >= target) return;
  power_ = target;
  UpdateDrawSize();
}

// source_ is a plain pointer handed to each damage call, so it is dropped when its actor dies; the
// fire burns on with no source.
void CFireImpl::OnActorsDied(const std::vector<DeadInfo>& deaths) {
  for (const DeadInfo& death : deaths) {
    if (source_ && death.victim == source_) source_ = nullptr;
  }
}

void CFireImpl::Extinguish() {
  if (extinguished_) return;
  // Set before the scan because this fire still stands on its cell until DestroyLandform below.
  // Without it, each neighbour would find this very fire and keep its flag. It also makes a second
  // call harmless, for instance when a queued call follows a direct one.
  extinguished_ = 1;
  CLandform* owner = GetOwner();
  CDungeonMap* map = owner ? owner->GetMap() : nullptr;
  const CCell* cell = map ? map->GetCellAt(owner->GetPoints()) : nullptr;
  if (cell) {
    // A neighbour loses its flag only if no other burning fire touches it. With this fire at (5,5)
    // and another at (7,5), cell (6,5) keeps the flag while (4,5) loses it.
    for (int d = 0; d < DirectionCount; ++d) {
      CCell* beside = cell->GetNeighbour(d);
      if (!beside) continue;
      bool otherFire = false;
      for (int e = 0; e < DirectionCount && !otherFire; ++e) {
        const CCell* around = beside->GetNeighbour(e);
        const auto* landform = around ? static_cast<const CLandform*>(around->GetObj(eGameObjType::Landform)) : nullptr;
        if (!landform || !landform->IsType(eLandformType::Fire)) continue;
        const auto* fire = static_cast<const CFireImpl*>(landform->GetImpl());
        otherFire = fire && !fire->IsExtinguished();
      }
      if (!otherFire) beside->terrainFlags_ &= static_cast<uint8_t>(~TerrainBesideFire);
    }
  }
  DestroyLandform(owner);
}

// True means that the burn took effect, either as a hit or as a feeding; `died` has a meaning only
// then. The early return for a missing or dead actor leaves `died` untouched, so callers set it to
// false first.
bool CFireImpl::BurnActor(CCommandController& commands, CActor* actor, bool animated, bool& died) {
  if (!actor || !actor->IsAlive()) return false;
  died = false;
  // Such an actor takes no damage: it is healed by all the HP it lacks, becomes Unhinged, gains
  // attack and puts the fire out. Being on the player's side or Sealed rules this out, and the
  // actor then burns like any other.
  if (HasTrait(*actor, Trait::FireBody) && !actor->IsPlayerSide() &&
      !actor->HasCondition(eConditionType::Sealed)) {
    const std::string text = FormatConstText(kFireFeederMessage, {actor->GetLogName()});
    // Both numbers are worked out now, from the values before any queued step has run.
    const int heal = actor->maxHp_ - actor->hp_;
    const int attack = actor->baseAttack_ * kFireFeederAttackPercent / 100;
    if (animated) {
      if (ShouldPlayCutIn(kFireFeederCutIn)) commands.Emplace<CCmdPlayCutIn>(kFireFeederCutIn, 0.0f, true);
      commands.PushFixedHeal(nullptr, actor, eAttackType::Landform, kSkillId, heal, 0.0f, false);
      commands.PushApplyCondition(nullptr, actor, eAttackType::Landform, kSkillId,
                                  static_cast<int>(eConditionType::Unhinged), -1, 0.0f, false, false, false, false);
      // The new base is written before RecalcActorAttack runs, and the branch for the unseen case
      // keeps the same order.
      commands.Emplace<CCmdCallFunction>(MakeDelegator(&SetActorBaseAttack, actor, attack), 0.0f);
      commands.Emplace<CCmdCallFunction>(MakeDelegator(&RecalcActorAttack, actor), 0.0f);
      commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CFireImpl::Extinguish), 0.0f);
      commands.Emplace<CCmdLogMessage>(text, 0.0f);
      commands.Emplace<CCmdPlaySE>(kBurnSound, 0.0f);
    } else {
      ApplyFixedHealNow(nullptr, actor, eAttackType::Landform, kSkillId, heal, false);
      ApplyConditionNow(nullptr, actor, eAttackType::Landform, kSkillId, static_cast<int>(eConditionType::Unhinged), -1,
                        false, false, false, false);
      SetActorBaseAttack(actor, attack);
      RecalcActorAttack(actor);
      Extinguish();
      MessageLog::getInstance().AddMessage(text);
    }
    return true;
  }
  // The line is the target's own loss: the fire's source is remembered, not shown.
  int32_t damage = 0;
  DamageResult result;
  const bool hit =
      animated
          ? commands.PushComputedDamage(source_, actor, eAttackType::Landform, kSkillId, static_cast<float>(power_),
                                        0.0f, false, &damage, &result, DamageLine::TargetOnly)
          : ApplyComputedDamageNow(source_, actor, eAttackType::Landform, kSkillId, static_cast<float>(power_), false,
                                   &damage, &result, DamageLine::TargetOnly);
  if (!hit) return false;
  // Whoever took the hit: queued, its HP is still the one before the damage;
  // applied at once, it is already the one after.
  const CActor* victim = AsActor(result.target);
  // With 30 HP left and 35 damage queued, 30 - 35 is below zero and counts as a death; applied at
  // once, the HP is simply read. A hit that deals no damage never counts as one.
  if (damage > 0 && victim) died = animated ? victim->hp_ - damage <= 0 : victim->hp_ <= 0;
  return true;
}

// Must follow a BurnActor call that returned true. A death feeds the fire and leaves the
// belongings alone; a surviving player character has the bag burnt, then thawed, and loses the
// Flower condition, in the same order whether queued or direct.
void CFireImpl::AfterBurn(CCommandController& commands, CActor* actor, bool died, bool visible) {
  if (died) {
    const std::string text = FormatConstText(kBurntUpMessage, {actor->GetLogName()});
    if (visible) {
      commands.Emplace<CCmdLogMessage>(text, 0.0f);
      commands.Emplace<CCmdPlaySE>(kBurnSound, 0.0f);
    } else {
      MessageLog::getInstance().AddMessage(text);
    }
    Feed();
    return;
  }
  if (actor->category_ != eActorCategory::Player) return;
  if (visible) {
    commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CFireImpl::BurnInventory, actor), 0.0f);
    commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CFireImpl::ThawInventory, actor), 0.0f);
    commands.Emplace<CCmdCallFunction>(MakeDelegator(&RemoveFlower, actor), 0.0f);
  } else {
    BurnInventory(actor);
    ThawInventory(actor);
    RemoveFlower(actor);
  }
}

bool CFireImpl::AffectObject(CCommandController& commands, IGameObj* object) {
  if (!object || extinguished_) return false;
  const bool visible = LandformCellVisible(*GetOwner());
  if (CActor* actor = AsActor(object)) {
    bool died = false;
    if (!BurnActor(commands, actor, visible, died)) return false;
    // Remembered only when the burn took effect, so an actor the fire missed is tried again at the
    // turn end.
    lastBurned_ = actor;
    AfterBurn(commands, actor, died, visible);
    return visible;
  }
  CItem* floorItem = AsLandformItem(object);
  IItemImpl* item = floorItem ? floorItem->GetImpl() : nullptr;
  // Stairs lie on the floor as items too, and must neither burn nor feed the fire.
  if (!item || item->IsCategory(eItemCategory::Stair)) return false;
  if (item->IsCategory(eItemCategory::Drug) && item->type_ == GetLandformTypes().naturalWater) {
    // The name goes into the text now, while the item still exists; it is removed by the step
    // queued last.
    commands.Emplace<CCmdLogMessage>(FormatConstText(kDousedMessage, {item->GetLogName()}), 0.0f);
    commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CFireImpl::Extinguish), 0.0f);
  } else {
    commands.Emplace<CCmdLogMessage>(FormatConstText(kBurntUpMessage, {item->GetLogName()}), 0.0f);
    if (visible) commands.Emplace<CCmdPlaySE>(kBurnSound, 0.0f);
    Feed();
  }
  commands.Emplace<CCmdCallFunction>(MakeDelegator(&RemoveFloorItem, floorItem), 0.0f);
  // True even when unseen, because the line and the removal are queued in either case.
  return true;
}

bool CFireImpl::OnThrownItemLands(CCommandController& commands, CItem* item, CActor* thrower, int, float delay) {
  IItemImpl* impl = item ? item->GetImpl() : nullptr;
  // An item whose location is not the floor is left to the caller.
  if (!impl || impl->location_ != eItemLocation::Floor) return false;
  const CDungeonMap* map = GetOwner()->GetMap();
  const bool seen = LandformCellVisible(*GetOwner()) ||
                    (thrower && map && map->IsVisible(thrower->GetPoints(), nullptr));
  // Unseen, the item burns at once and `delay` is ignored. In view of the fire or of the thrower,
  // the burning is wrapped in an action that starts after `delay`, so AffectObject runs only then
  // and the true returned here means just that it was scheduled.
  if (!seen) return AffectObject(commands, item);
  std::unique_ptr<CAction> action =
      std::make_unique<CCmdAction<ILandformImpl, IGameObj>>(item, this, &ILandformImpl::AffectObject);
  commands.Emplace<CCmdCallFunction>(
      MakeDelegator(CActionManager::GetInstance(), &CActionManager::AddConcurrentAction, std::move(action)), delay);
  return true;
}

bool CFireImpl::UpdateTurn(CCommandController& commands, IGameObj*) {
  if (extinguished_) return false;
  CLandform* owner = GetOwner();
  CDungeonMap* map = owner->GetMap();
  const bool visible = LandformCellVisible(*owner);
  const CCell* cell = map ? map->GetCellAt(owner->GetPoints()) : nullptr;
  bool result = false;
  CActor* standing = ActorOnLandform(*owner);
  // Whoever AffectObject has burnt since the last turn end is passed over once. Clearing the
  // pointer afterwards makes an actor that stays on the cell burn at the next turn end.
  if (standing && standing != lastBurned_) {
    bool died = false;
    if (BurnActor(commands, standing, visible, died)) {
      AfterBurn(commands, standing, died, visible);
      result = visible;
    }
  }
  lastBurned_ = nullptr;
  // The decay comes after the burning, so a death this turn can feed the fire before it is tested
  // for going out.
  power_ -= kDecay;
  // extinguished_ may have been set directly by an unseen fire feeder above. For a visible one the
  // call is still queued, so the loop below goes on, and the queued Extinguish clears the flags
  // later.
  if (power_ <= 0 || extinguished_) {
    Extinguish();
    return result;
  }
  if (cell) {
    for (int d = 0; d < DirectionCount; ++d) {
      CCell* beside = cell->GetNeighbour(d);
      if (!beside) continue;
      // Set again at every turn end, which restores the flag wherever something else has cleared
      // it.
      beside->terrainFlags_ |= TerrainBesideFire;
      CActor* near = AsActor(beside->GetObj(eGameObjType::Actor));
      // Only a player character beside the fire is thawed; the warmth neither burns nor hurts
      // there.
      if (!near || near->category_ != eActorCategory::Player) continue;
      if (visible) {
        commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CFireImpl::ThawInventory, near), 0.0f);
        result = true;
      } else {
        ThawInventory(near);
      }
    }
  }
  // Brings the drawn size down to the decayed power.
  UpdateDrawSize();
  return result;
}

void CFireImpl::BurnInventory(CActor* actor) {
  if (!actor || !actor->inventory_) return;
  // FlameAbsorption is tested first, so an actor wearing both orbs does not risk the
  // ItemProtection orb. That one also saves the whole bag, but each time at the risk of breaking.
  if (actor->FindEquipOrb(OrbId(eOrbType::FlameAbsorption))) return;
  if (actor->FindEquipOrb(OrbId(eOrbType::ItemProtection))) {
    BreakEquippedOrbs(*actor, OrbId(eOrbType::ItemProtection), kItemProtectionBreakPercent);
    return;
  }
  // Every bakeable item bakes, a blessed one too; a guard tag takes the fire
  // for the whole bag.
  BurnCarriedBag(*actor->inventory_, CarriedFire{.tagPercent = 0, .bakePercent = 100, .sparesBlessed = false});
}

void CFireImpl::ThawInventory(CActor* actor) {
  if (!actor || !actor->inventory_) return;
  // The line is written only when ThawAll reports a thaw, so standing by the fire with nothing
  // frozen does not fill the log.
  if (actor->inventory_->ThawAll()) MessageLog::getInstance().AddMessage(FormatConstText(kThawMessage, {}));
}

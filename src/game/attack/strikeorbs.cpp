/*
 * Works out what a weapon blow does beyond its damage: to the cell in front, to the struck target
 * and to the flames nearby. The functions keep no state of their own; they act on the map and
 * actors passed in and reach the random source, message log, sounds and actions through global
 * accessors. BreakInFront is the longest path, and each of its steps looks at the cell again
 * because the step before may have changed it. Chances are tested last in their conditions, so a
 * blow that cannot have an effect draws nothing from the shared random source. Knock-backs and
 * item drops are handed to the action manager instead of being carried out here.
 */
#include "game/attack/strikeorbs.h"

#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/action/damagesequences.h"
#include "game/action/dropitemaction.h"
#include "game/action/itemflight.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorservices.h"
#include "game/battle/battlerandom.h"
#include "game/condition/conditionset.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformfire.h"
#include "game/dungeon/messagelog.h"
#include "game/item/item.h"
#include "game/item/itemdescqueries.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/item/trapimpl.h"
#include "game/sound/soundmanager.h"
#include "game/sound/voicetables.h"
#include "game/state/textformat.h"

namespace {

constexpr const char kPowerDropMessage[] = "const_g_pszDamageMessage_4";
constexpr const char kShopWallMessage[] = "const_g_pszShopMessage_Warning";
constexpr const char kOrbWornMessage[] = "const_g_pszItemBreakMessage_1";
constexpr int kBreakSe = 28;          // SE0123: anything broken in front
constexpr int kShopWarningVoice = 8;  // the shopkeeper's row for a broken shop wall
constexpr int kSpreadPercent = 10;

// The generator's even chance: two raw draws make a fraction u of 2^64, and
// one half above u succeeds.
bool ChanceOfHalf() {
  const uint64_t low = GameBattleRandom().Raw();
  const uint64_t high = GameBattleRandom().Raw();
  constexpr double kTwoTo64 = 18446744073709551616.0;
  // With 32-bit draws the second fills the upper half and nearly decides alone: with low at 0,
  // high 0x7FFFFFFF gives u just under 0.5 and succeeds, while 0x80000000 gives exactly 0.5 and
  // fails, as the comparison is strict.
  const double u = static_cast<double>(low + (high << 32)) / kTwoTo64;
  return 0.5 > u;
}

// A dig wore the item's Digging orb away: the orb leaves the item and the
// line naming it is logged. False when the item holds none.
bool WearOffDiggingOrb(IItemImpl& item) {
  if (!item.RemoveOrbByType(OrbType(eOrbType::Digging))) return false;
  // The name is looked up by orb type, not read from the item, so it is still available after the
  // removal.
  const std::string orbName =
      ItemTextField(static_cast<int>(eItemCategory::Orb), OrbType(eOrbType::Digging), ItemTextPart::Name);
  MessageLog::getInstance().AddMessage(FormatConstText(kOrbWornMessage, {orbName}), 0);
  return true;
}

// The cell is dereferenced unchecked, so callers must rule out null first, as BreakInFront does at
// its top.
CItem* ItemInFront(const CCell* front) { return static_cast<CItem*>(front->GetObj(eGameObjType::Item)); }

// A null item gives false, so a caller that negates this still needs its own null check.
bool IsTrapInFront(const CItem* item) {
  return item != nullptr && item->GetImpl() != nullptr && item->GetImpl()->IsCategory(eItemCategory::Trap);
}

}  // namespace

bool IsThreeStepCharged(const CActor& actor) {
  if (!actor.HasCondition(eConditionType::ThreeStepKiller)) return false;
  const ConditionSlot* slot = actor.conditions_.GetSlot(static_cast<int>(eConditionType::ThreeStepKiller));
  // The third step is the first that counts: a counter of 2 is not charged, 3 is.
  return slot != nullptr && slot->counter > 2;
}

void ForEachActorAround(const CDungeonMap& map, const CActor& user, const std::function<void(CActor&)>& visit) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  const CCell* own = map.GetCellAt(user.GetPoints());
  if (objects == nullptr || own == nullptr) return;
  // A negative room index means the user stands in no room; then only adjacent actors are reached.
  const bool inRoom = own->GetRoomIndex() >= 0;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    // A negative x is treated as not standing on the floor and is dropped before any distance
    // test.
    if (other == nullptr || other == &user || !other->IsAlive() || other->GetPoints().x < 0) continue;
    if (CDungeonMap::IsAdjacent(user.GetPoints(), other->GetPoints()) ||
        (inRoom && map.IsInRange(user.GetPoints(), other->GetPoints(), 1))) {
      visit(*other);
    }
  }
}

bool BreakFacedWall(CDungeonMap& map, const CActor& user, CCell* front, int direction, bool sound) {
  if ((direction & 1) != 0 || front == nullptr || front->GetCellType() != eCellType::Wall) return false;
  map.BreakWalls(front, 0);
  // The cell is read again because BreakWalls may leave the wall standing; without this the sound
  // and the shop's warning would follow a wall that never opened.
  if (front->GetCellType() == eCellType::Wall) return false;
  if (sound) PlayFrontBreakSound();
  // `sound` governs only the break noise. The shop's line and voice come even for a silent blow,
  // and they depend on where the user stands, not on the wall's cell.
  if (!ItemFlight::IsOutsideShop(map, user.GetPoints().x, user.GetPoints().y)) {
    MessageLog::getInstance().AddMessage(FormatConstText(kShopWallMessage, {}), 0);
    PlayShopVoice(kShopWarningVoice);
  }
  return true;
}

void PlayFrontBreakSound() {
  if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(kBreakSe);
}

bool IsDugByHand() {
  // currentRoute is a callable that may be unset, so it is tested before the call; with no route
  // the dungeon counts as not dug by hand.
  const auto& currentRoute = ItemServices::getInstance().currentRoute;
  const RouteDesc* route = currentRoute ? currentRoute() : nullptr;
  return route != nullptr && route->handDigging;
}

void BreakInFront(CDungeonMap& map, CActor& user, CCell* front, int direction, const FrontCellBlow& blow) {
  if (front == nullptr) return;
  const auto broke = [&blow] {
    if (blow.sound) PlayFrontBreakSound();
  };
  if (blow.destruction) {
    // The roll stands last, so it is drawn only for a wall faced straight on. BreakFacedWall plays
    // its own sound, which is why broke() is not called here.
    if (front->GetCellType() == eCellType::Wall && (direction & 1) == 0 && GameBattleRandom().Roll(kDestructionPercent)) {
      BreakFacedWall(map, user, front, direction, blow.sound);
    }
    CItem* item = ItemInFront(front);
    // RemoveItem can refuse, and the break sound follows only a removal that happened.
    if (item != nullptr && !IsTrapInFront(item) && map.RemoveItem(item)) broke();
    if (CLandform* landform = LiveLandformOn(front)) {
      map.RemoveLandform(landform);
      broke();
    }
  }
  if (blow.diggingOrb || IsDugByHand()) {
    // If Destruction has just opened the wall, the cell is no longer a Wall and this returns
    // false, so that opening alone does not put the Digging orb at risk.
    bool dug = BreakFacedWall(map, user, front, direction, blow.sound);
    // Digging by hand without the orb leaves the trap pointer null, so traps stay where they are.
    CItem* trap = blow.diggingOrb ? ItemInFront(front) : nullptr;
    if (IsTrapInFront(trap) && map.RemoveItem(trap)) {
      broke();
      dug = true;
    }
    if (blow.diggingOrb && dug && GameBattleRandom().Roll(kDiggingWearPercent)) {
      // A negative slot gives a null item and the loop moves on; the break after the first removal
      // keeps one dig from costing two orbs.
      for (const int slot : blow.wearSlots) {
        IItemImpl* item = slot >= 0 ? user.GetEquipment(static_cast<eEquipSlot>(slot)) : nullptr;
        if (item != nullptr && WearOffDiggingOrb(*item)) break;
      }
    }
  }
  // This runs last so that a trap the dig took away is not revealed, and it needs no orb, only a
  // user of the Player category.
  if (user.category_ == eActorCategory::Player) {
    const CItem* item = ItemInFront(front);
    if (CTrapImpl* trap = item != nullptr ? AsTrap(item->GetImpl()) : nullptr) trap->Reveal();
  }
}

namespace {

// Takes the Fire landform off the cell; whether there was one.
bool TakeFire(CDungeonMap& map, const CCell* cell) {
  auto* landform = cell != nullptr ? static_cast<CLandform*>(cell->GetObj(eGameObjType::Landform)) : nullptr;
  // A null cell, as for a missing neighbour, ends up here as a null landform and counts as no
  // fire.
  if (landform == nullptr || landform->IsReleased() || !landform->IsType(eLandformType::Fire)) return false;
  // A fire already put out is going: it counts once.
  const auto* fire = dynamic_cast<const CFireImpl*>(landform->GetImpl());
  if (fire != nullptr && fire->IsExtinguished()) return false;
  map.RemoveLandform(landform);
  return true;
}

}  // namespace

int AbsorbFlamesFrom(CDungeonMap* map, const CActor& user, CActor& target) {
  int count = 0;
  const CCell* own = map != nullptr ? map->GetCellAt(user.GetPoints()) : nullptr;
  if (own != nullptr) {
    // The terrain flag spares the eight lookups when no fire is near. The user's own cell is
    // checked either way. Two burning neighbours, a fire underfoot and a FireBody target make 4.
    if ((own->terrainFlags_ & TerrainBesideFire) != 0) {
      for (int direction = 0; direction < DirectionCount; ++direction) {
        count += TakeFire(*map, own->GetNeighbour(direction)) ? 1 : 0;
      }
    }
    count += TakeFire(*map, own) ? 1 : 0;
  }
  if (!HasTrait(target, Trait::FireBody)) return count;
  ++count;
  if (!target.HasStable(static_cast<int>(eStableState::InvalidPowerDown))) {
    const int before = target.power_;
    target.SetPower(before - 1);
    target.RecalcStatus();
    // Power is compared with its earlier value instead of assuming a point was lost, so no line
    // appears when SetPower left it unchanged.
    if (target.power_ < before) {
      MessageLog::getInstance().AddMessage(
          FormatConstText(kPowerDropMessage, {LogNameOf(&target), before - target.power_}), 0);
    }
  }
  return count;
}

void SpreadAttackerConditions(CActor& attacker, CActor& target, eAttackType attackType, int16_t skillId) {
  IBattleRandom& draws = GameBattleRandom();
  // The two conditions are rolled independently, so one blow can pass on both; Kampo holds back
  // Flower alone.
  if (attacker.HasCondition(eConditionType::BloodFeeding) && draws.Roll(kSpreadPercent)) {
    ApplyConditionNow(&attacker, &target, attackType, skillId, static_cast<int>(eConditionType::BloodFeeding), -1,
                      true, false, false, false);
  }
  if (attacker.HasCondition(eConditionType::Flower) && !attacker.FindEquipOrb(OrbType(eOrbType::Kampo)) &&
      draws.Roll(kSpreadPercent)) {
    ApplyConditionNow(&attacker, &target, attackType, skillId, static_cast<int>(eConditionType::Flower), -1, true,
                      false, false, false);
  }
}

void ApplyRetributionOrb(CActor& target, CActor& attacker, int condition, eAttackType attackType, int16_t skillId) {
  int32_t rate = 0;
  int32_t turns = -1;
  // A rate of zero or less returns before the roll and draws nothing.
  if (!GetEquippedConditionOrb(OrbType(eOrbType::Retribution), &target, condition, rate, turns) || rate <= 0) return;
  if (!GameBattleRandom().Roll(rate)) return;
  // The roles are swapped here: the struck target is the source and the attacker receives the
  // condition.
  ApplyConditionNow(&target, &attacker, attackType, skillId, condition, static_cast<int16_t>(turns), false, false,
                    false, false);
}

bool RollKnockBack(const CActor& target, uint32_t blowRate) {
  if (target.HasStable(static_cast<int>(eStableState::InvalidBlow))) return false;
  const IItemImpl* shield = target.GetEquipment(eEquipSlot::Shield);
  // The category is checked as well as the slot, so a Heavy orb on another kind of item held there
  // does not protect.
  if (shield != nullptr && shield->IsCategory(eItemCategory::Shield) && shield->FindOrb(OrbType(eOrbType::Heavy))) {
    return false;
  }
  // Pygmy is a second chance after a missed roll, not a replacement: a rate of 20 gives 20 % plus
  // half of the remaining 80 %, 60 % in all.
  if (GameBattleRandom().Roll(blowRate)) return true;
  return target.HasCondition(eConditionType::Pygmy) && ChanceOfHalf();
}

void QueueKnockBack(CActor* user, const std::vector<IGameObj*>& objects) {
  CActionManager* actions = CActionManager::FindInstance();
  if (objects.empty() || user == nullptr || actions == nullptr) return;
  auto knockBack = std::make_unique<CBlowOutAction>(user, user->GetPoints(), objects, false);
  knockBack->wallDamage_ = true;  // a blow drives its targets into walls
  actions->AddAction(std::move(knockBack));
}

void DropItemFrom(CActor& target, IItemImpl* item) {
  if (item == nullptr) return;
  // The mark is set without being tested, and even when there is no action manager, so the limit
  // of one drop per target rests with the caller.
  target.stateFlags_ |= ActorState::DroppedItem;
  if (CActionManager* actions = CActionManager::FindInstance()) {
    actions->AddConcurrentAction(std::make_unique<CDropItemAction>(target.GetPoints(), item, 0.0f));
  }
}

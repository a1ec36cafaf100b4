// An actor's turn processing: what it does when the turn cycle reaches it (a
// turn starts or ends, one of its actions begins or ends, it has moved, it
// changes room, actors leave the floor) and the per-turn effects of its
// equipment orbs, of dozing and of the floor's race buffs. The order within
// each moment is part of the rules: the conditions' turn handling runs first
// and may remove conditions the later effects test.
#include <algorithm>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorturnservices.h"
#include "game/actor/damagerecords.h"
#include "game/actor/experience.h"
#include "game/battle/battlerandom.h"
#include "game/condition/conditionkind.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnrules.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/equippedorbs.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/state/textformat.h"

// One shared instance, built on the first call. The reference is mutable, so hooks are installed
// by assigning to the same object the turn code reads. Each hook can be empty and is tested before
// its call.
ActorTurnServices& ActorTurnServices::getInstance() {
  static ActorTurnServices services;
  return services;
}

namespace {

using Orrin::Primitive::QzPoint;


constexpr int kBrambeline = 144;  // eActorType.Brambeline: every race buff reaches it
constexpr int kRaceBuffTurns = 2;
// LunaClock: 3 chances in 1200 a turn, at most three hints a floor, and a
// 5 % chance that the orb breaks after each.
constexpr uint32_t kLunaClockOdds = 1200;
// The draw passes on the remainders 0, 1 and 2 of 1200, which is 0.25 % or about one turn in 400.
constexpr uint32_t kLunaClockHits = 3;
constexpr uint16_t kLunaClockHintLimit = 3;
constexpr int kLunaClockBreakPercent = 5;
constexpr int kBurnoutPercent = 20;
// Bliss and Adjudgment fire once they have counted ten turns.
constexpr uint32_t kCountOrbThreshold = 10;
// The search orbs' chance to break at a turn's end, in 1/10000.
constexpr int kSearchOrbBreakChance = 200;
// The Danger orb's death cause and skill.
constexpr int32_t kEquipOrbAttackType = 17;
constexpr int32_t kDangerSkillId = OrbId(eOrbType::Danger);

// An actor without a map counts as standing on a Normal floor, so callers need no null test of
// their own.
eFloorType FloorTypeOf(const CActor& actor) {
  return actor.floorMap_ != nullptr ? actor.floorMap_->floorType_ : eFloorType::Normal;
}

// raceBits_ holds one bit per eActorRace value, so an actor can have several races and one match
// is enough. A race counts only together with the flag of its own group. Brambeline skips the race
// test but still needs one of the three flags.
bool RaceBuffed(const CActor& actor, uint16_t floorFlags) {
  const auto races = [&actor](std::initializer_list<eActorRace> list) {
    return std::any_of(list.begin(), list.end(),
                       [&actor](eActorRace race) { return (actor.raceBits_ >> static_cast<int>(race) & 1u) != 0; });
  };
  const bool brambeline = actor.actorType_ == kBrambeline;
  return ((floorFlags & FloorFlagBuffSpectralRaces) &&
          (brambeline || races({eActorRace::Specter, eActorRace::Spirit, eActorRace::Ogre}))) ||
         ((floorFlags & FloorFlagBuffMortalRaces) &&
          (brambeline || races({eActorRace::Ear, eActorRace::Human, eActorRace::Fairy, eActorRace::Tsukumogami}))) ||
         ((floorFlags & FloorFlagBuffDivineRaces) &&
          (brambeline || races({eActorRace::God, eActorRace::Puppet, eActorRace::Overlord})));
}

// The amulet leaves its wearer and the floor, with the break line.
void BreakAmulet(CActor& actor, IItemImpl& amulet) {
  // The name is read while the item still exists, and the slot is emptied before the item is
  // deleted so that it keeps no pointer to it. Callers must not touch the amulet afterwards.
  MessageLog::getInstance().AddMessage(FormatConstText("const_g_pszItemBreakMessage_0", {amulet.GetLogName()}));
  actor.Unequip(static_cast<int>(eEquipSlot::Amulet), true);
  if (CDungeonItemManager* items = CDungeonItemManager::FindInstance()) items->DeleteItem(&amulet, false);
}

}  // namespace

// Runs the conditions before the behaviour, so the behaviour's turn start already sees what they
// changed. The orb effects come last: those of a floor's start on its turn 0, and the LunaClock on
// each turn start of a player-side actor on a Normal floor.
void CActor::OnTurnStart() {
  if (controller_) controller_->OnPhaseStart(behaviour_.get());
  conditions_.OnOwnerTurn();
  if (behaviour_) behaviour_->OnTurnStartAI();
  const eFloorType floor = FloorTypeOf(*this);
  DungeonRunRecord* run = GetFloorStatus();
  // Without a run record the turn reads as 0 and counts as the start of a floor. The LunaClock
  // does need the record, since its hint count is kept there.
  const uint16_t floorTurn = run != nullptr ? run->floorState.floorTurns : 0;
  if (floor != eFloorType::Stronghold && floorTurn == 0) StartFloorWithOrbs();
  if (floor == eFloorType::Normal && IsPlayerSide() && run != nullptr) TickLunaClock(*run);
}

// Gives the conditions of the SelfBooster orbs, rolls for the breaking of the orbs that gave them,
// then lets a Wedge orb destroy its amulet. Whether the actor is boosted is asked once, but each
// condition looks its orb up again, so an orb broken on the way no longer counts for later types.
void CActor::StartFloorWithOrbs() {
  const int32_t booster = OrbId(eOrbType::SelfBooster);
  const bool boosted = HasEquippedOrbEffect(booster, this);
  // Sealed first, then every other condition in order.
  for (int i = -1; boosted && i < ConditionTypeCount; ++i) {
    // Index -1 stands for Sealed, and the next line skips Sealed at its regular place so it is not
    // given twice. If its number were 5, the order would be 5, 0, 1, 2, 3, 4, 6 and so on.
    const int type = i < 0 ? conditionkind::Type(eConditionType::Sealed) : i;
    if (i == conditionkind::Type(eConditionType::Sealed)) continue;
    int32_t rate = 0;
    int32_t turns = 0;
    if (!GetEquippedConditionOrb(booster, this, type, rate, turns)) continue;
    conditions_.Add(type, turns, false);
    EquipSlotChances chances{-1, -1, -1};  // only the slots whose orb gives the condition
    for (int slot = 0; slot < EquipSlotCount; ++slot) {
      int32_t slotRate = 0;
      int32_t slotTurns = 0;
      if (GetSlotConditionOrb(booster, this, slot, type, slotRate, slotTurns)) {
        // Clamped to 0 because -1 already marks a slot that does not give the condition; a
        // negative rate must not look like one.
        chances[static_cast<size_t>(slot)] = std::max(slotRate, 0);
      }
    }
    BreakEquippedOrbs(*this, booster, type, chances);
  }
  IItemImpl* amulet = GetEquipment(eEquipSlot::Amulet);
  if (amulet != nullptr && HasSlotOrbEffect(OrbId(eOrbType::Wedge), this, static_cast<int>(eEquipSlot::Amulet))) {
    BreakAmulet(*this, *amulet);
  }
}

// The cheap tests come first, so an actor without the orb, or a floor that has used up its hints,
// takes no random draw.
void CActor::TickLunaClock(DungeonRunRecord& run) {
  IItemImpl* amulet = GetEquipment(eEquipSlot::Amulet);
  const int32_t luna = OrbId(eOrbType::LunaClock);
  if (run.floorState.lunaClockMessages >= kLunaClockHintLimit || amulet == nullptr ||
      !HasSlotOrbEffect(luna, this, static_cast<int>(eEquipSlot::Amulet))) {
    return;
  }
  IBattleRandom& random = GameBattleRandom();
  if (random.Raw() % kLunaClockOdds >= kLunaClockHits) return;
  const ActorTurnServices& services = ActorTurnServices::getInstance();
  const std::optional<int> limit = services.lastCautionTurn ? services.lastCautionTurn() : std::nullopt;
  const int turn = run.floorState.floorTurns;
  // A hint tells the turns left until the last warning: a limit of 1000 on turn 900 prints 100.
  // From the limit on nothing is printed, and only printed hints count towards the floor's
  // maximum.
  if (limit && *limit > turn) {
    MessageLog::getInstance().AddMessage(FormatConstText("const_g_pszLunaClockMessage_0", {*limit - turn}));
    ++run.floorState.lunaClockMessages;
  }
  if (random.Roll(kLunaClockBreakPercent)) amulet->BreakOrb(luna, -1);
}

void CActor::BeginTurn() {
  if (controller_) controller_->OnTurnBegin(behaviour_.get());
  conditions_.RemoveEndingAtTurnBegin();
}

// Handles conditions and behaviour first, then the equipment orbs in a fixed order: weakening,
// Danger, Burnout, experience. The later steps are skipped once an earlier one has killed the
// actor or left it too weak.
void CActor::EndTurn() {
  if (controller_) controller_->OnTurnEnd(behaviour_.get());
  conditions_.RemoveEndingAtTurnEnd();
  if (behaviour_) behaviour_->OnTurnEndHook();
  const eFloorType floor = FloorTypeOf(*this);
  // Tested after the conditions and the behaviour's hook, as either may have changed whether the
  // actor lives. No orb below works in the Stronghold.
  if (!IsAlive() || floor == eFloorType::Stronghold) return;
  WeakenEquipment();
  const ActorTurnServices& services = ActorTurnServices::getInstance();
  if (FindEquipOrb(OrbId(eOrbType::Danger))) {
    // Takes one hit point without going below 0, and the cap also pulls down a surplus: 5 becomes
    // 4, 1 becomes 0, and 30 with a maximum of 25 becomes 25.
    hp_ = std::min(hp_ < 2 ? 0 : hp_ - 1, maxHp_);
    if (hp_ <= 0) {
      PlayDamageAnim(facing_);
      DeadInfo info;
      info.victim = this;
      info.visible = floorMap_ != nullptr && floorMap_->IsVisible(GetPoints(), this) ? 1 : 0;
      info.attackType = kEquipOrbAttackType;
      info.skillId = kDangerSkillId;
      info.awardsExperience = 1;
      // The death is only registered here; removing the actor is left to whoever handles the list.
      // The return keeps a dead actor from Burnout and from gaining or losing experience.
      if (services.registerDeath) services.registerDeath(info);
      return;
    }
  }
  if (FindEquipOrb(OrbId(eOrbType::Burnout)) && GameBattleRandom().Roll(kBurnoutPercent)) {
    if (services.queueBurnout) services.queueBurnout(*this);
    // An actor with fewer than 2 hit points stops here, without the experience step.
    if (hp_ < 2) return;
  }
  if (!IsPlayerSide()) return;
  DriftExperience(floor);
}

// Takes 1 from the aug_ of one weapon or shield, picked with equal chance. AntiDeterioration is
// tested before the Weakening roll and rules the loss out entirely; Blessed items are never
// candidates.
void CActor::WeakenEquipment() {
  if (FindEquipOrb(OrbId(eOrbType::AntiDeterioration)) || !RollOrbRate(OrbId(eOrbType::Weakening))) return;
  std::vector<CEquipImpl*> candidates;
  for (IItemImpl* item : equipment_) {
    if (item == nullptr || item->HasFlags(ItemStateFlags::Blessed)) continue;
    if (!item->IsCategory(eItemCategory::Weapon) && !item->IsCategory(eItemCategory::Shield)) continue;
    if (auto* equip = dynamic_cast<CEquipImpl*>(item)) candidates.push_back(equip);
  }
  // Needed before the draw below, which would otherwise divide by zero.
  if (candidates.empty()) return;
  CEquipImpl* chosen = candidates[GameBattleRandom().Raw() % candidates.size()];
  chosen->SetAug(chosen->aug_ - 1);
}

// Happiness adds 1 on Normal floors only, Misery takes 1 on whatever floor reaches this step. With
// both on a Normal floor 500 goes to 501 and back to 500, so nothing is written. The bounds keep
// the unsigned value from wrapping at either end.
void CActor::DriftExperience(eFloorType floor) {
  uint64_t exp = exp_;
  if (floor == eFloorType::Normal && exp < std::numeric_limits<uint64_t>::max() &&
      FindEquipOrb(OrbId(eOrbType::Happiness))) {
    ++exp;
  }
  if (exp > 0 && FindEquipOrb(OrbId(eOrbType::Misery))) --exp;
  if (exp == exp_) return;
  exp_ = exp;
  const int level = LevelForExp(exp);
  const ActorTurnServices& services = ActorTurnServices::getInstance();
  // level_ is not written here; the hook receives the difference. It is negative when Misery
  // crosses a threshold downwards: from level 7 to 6 it is -1.
  if (level != level_ && services.queueLevelUp) services.queueLevelUp(*this, level - level_);
}

// Ticks the conditions before the behaviour acts, so that and everything after it work with what
// is left of them. The effects that need a cell come last, behind the test that the actor stands
// on the grid.
void CActor::OnTurnEnd() {
  IActorImpl* behaviour = behaviour_.get();
  if (controller_) controller_->OnPhaseEnd(behaviour);
  conditions_.Tick();
  if (behaviour) behaviour->OnTurnAI();
  if (controller_) controller_->OnPhaseEndNotify();
  const ActorTurnServices& services = ActorTurnServices::getInstance();
  // Darkness lasts only as long as its caster link. Without the hook no link is assumed and the
  // flag is cleared.
  if (HasState(ActorState::Darkened) && !(services.darknessLinked && services.darknessLinked(*this))) {
    stateFlags_ &= static_cast<uint16_t>(~ActorState::Darkened);
    if (category_ == eActorCategory::Player && floorMap_ != nullptr) {
      // Once freed, the player gets the floor's own dimness back rather than plain light, then the
      // surroundings are lit anew: the whole room, or the cells around the point when the room
      // index is negative.
      floorMap_->SetDark(services.floorDimness && services.floorDimness());
      if (floorMap_->GetRoomIndex(GetPoints().x, GetPoints().y) >= 0) floorMap_->LightRoomAt(GetPoints());
      else floorMap_->LightAroundPoint(GetPoints());
    }
  }
  CountTurnOrbs();
  TryBreakSearchOrbs(kSearchOrbBreakChance);
  // Off the grid (or off any floor) the turn ends here.
  const CCell* cell = floorMap_ != nullptr ? floorMap_->GetCellAt(GetPoints()) : nullptr;
  if (cell == nullptr) return;
  if (!floorMap_->CanEnter(cell, this, true) && services.queueWarp) services.queueWarp(*this);
  TryDoze();
  const uint16_t floorFlags = GetFloorFlags();
  if (RaceBuffed(*this, floorFlags)) {
    for (eConditionType buff : {eConditionType::Quick, eConditionType::Strengthening, eConditionType::Hardening,
                                eConditionType::Regenerate}) {
      // Given again at each turn end while the floor flag is set. Tick has already run this turn,
      // so the two turns first meet it at the next turn end.
      conditions_.Add(conditionkind::Type(buff), kRaceBuffTurns, false);
    }
  }
}

// Advances the Bliss and Adjudgment counters by one each turn and fires the orb whose count is
// reached.
void CActor::CountTurnOrbs() {
  const ActorTurnServices& services = ActorTurnServices::getInstance();
  for (eOrbType type : {eOrbType::Bliss, eOrbType::Adjudgment}) {
    // Fetched anew for each orb: if Bliss has just destroyed the amulet, a pointer kept from
    // before the loop would dangle when Adjudgment is counted.
    IItemImpl* amulet = GetEquipment(eEquipSlot::Amulet);
    if (amulet == nullptr || !AddCountOrb(OrbId(type), this, amulet, kCountOrbThreshold, 1)) continue;
    // An amulet that carries the orb itself is used up before the effect is queued, which is why
    // the hook gets the orb type and not the item.
    if (amulet->FindOrb(OrbId(type)) != nullptr) BreakAmulet(*this, *amulet);
    if (services.queueOrbInvoke) services.queueOrbInvoke(*this, OrbId(type));
  }
}

// Expects a map and a cell under the actor, which OnTurnEnd has checked; the cell is used here
// without a null test.
void CActor::TryDoze() {
  const ActorTurnServices& services = ActorTurnServices::getInstance();
  if (HasCondition(eConditionType::Dozing) || (services.puzzleDungeon && services.puzzleDungeon())) return;
  const CCell* cell = floorMap_->GetCellAt(GetPoints());
  // dozingRate_ is in tenths of a percent and loses its fraction: 125 gives 12 %, and a rate from
  // 1 to 9 gives 0, which never passes the roll.
  const int chance = dozingRate_ / 10;
  if (dozingRate_ == 0 || cell->GetCellType() != eCellType::Floor) return;
  if (category_ == eActorCategory::Enemy) {
    // An enemy with a target, a remembered cell or a place to wander to stays awake, and no draw
    // is taken for it.
    if (behaviour_ && (behaviour_->GetChosenTarget() != nullptr || behaviour_->GetRememberedCell() != nullptr ||
                       behaviour_->GetWanderCell() != nullptr)) {
      return;
    }
    if (static_cast<int>(GameBattleRandom().Raw() % 100) >= chance) return;
    // The range is measured from the watcher's cell to the enemy. Dead watchers, and the enemy
    // itself should it be the viewer, do not keep it awake.
    const auto sees = [this](const CActor* watcher) {
      return watcher != nullptr && watcher != this && watcher->IsAlive() &&
             floorMap_->IsObjInRange(watcher->GetPoints(), this, 1);
    };
    if (sees(floorMap_->GetViewer())) return;
    for (const CActor* partner : floorMap_->GetFriends()) {
      if (sees(partner)) return;
    }
    conditions_.Add(conditionkind::Type(eConditionType::Dozing), -1, false);
  } else if (category_ == eActorCategory::NonPlayer && FloorTypeOf(*this) == eFloorType::Normal) {
    // These actors need no check for watchers, but one that is excluded as a target does not doze.
    if (IsExcludedAsTarget()) return;
    if (static_cast<int>(GameBattleRandom().Raw() % 100) < chance) conditions_.Add(conditionkind::Type(eConditionType::Dozing), -1, false);
  }
}

// The behaviour hears of the move even if the actor is dead or off the grid. An actor on a cell it
// cannot stay on is queued for a warp and collects nothing there.
void CActor::OnMoved() {
  if (behaviour_) behaviour_->OnPositionChanged();
  if (!IsAlive() || floorMap_ == nullptr) return;
  const CCell* cell = floorMap_->GetCellAt(GetPoints());
  if (cell == nullptr) return;
  const ActorTurnServices& services = ActorTurnServices::getInstance();
  if (!floorMap_->CanEnter(cell, this, true)) {
    if (services.queueWarp) services.queueWarp(*this);
    return;
  }
  CollectItemsAround();
}

void CActor::CollectItemsAround() {
  const ActorTurnServices& services = ActorTurnServices::getInstance();
  if (category_ != eActorCategory::Player || !services.queueCollect || !IsAlive() || floorMap_ == nullptr) return;
  const CCell* cell = floorMap_->GetCellAt(GetPoints());
  if (cell == nullptr) return;
  // Accepts null, since a cell at the map's edge may lack a neighbour. Items still in flight are
  // left alone.
  const auto collect = [this, &services](const CCell* at) {
    IGameObj* lying = at != nullptr ? at->GetObj(eGameObjType::Item) : nullptr;
    if (lying == nullptr || (lying->objFlags_ & GameObjFlags::Flying) != 0) return;
    auto* item = static_cast<CItem*>(lying);
    IItemImpl* impl = item->GetImpl();
    if (impl != nullptr && (impl->IsCategory(eItemCategory::Material) || impl->IsCategory(eItemCategory::Power))) {
      services.queueCollect(*this, *item, at->GetPoint());
    }
  };
  collect(cell);
  for (int d = 0; d < DirectionCount; ++d) collect(cell->GetNeighbour(d));
}

// room_ changes only after both calls, so a controller that reads it still finds the old room.
// Negative means outside any room: stepping from room 2 into a corridor reports leaving 2, reports
// no entry and stores the negative index.
void CActor::UpdateCurrentRoom() {
  if (floorMap_ == nullptr) return;
  const int room = floorMap_->GetRoomIndex(GetPoints().x, GetPoints().y);
  const int old = room_;
  if (room == old) return;
  IActorImpl* behaviour = behaviour_.get();
  if (controller_ && old >= 0) controller_->OnLeaveRoom(behaviour, old);
  if (controller_ && room >= 0) controller_->OnEnterRoom(behaviour, room);
  room_ = static_cast<int16_t>(room);
}

void CActor::OnActorsRemoved(std::vector<DeadInfo>& deaths) {
  if (behaviour_) behaviour_->OnActorsRemoved(deaths);
}

void CActor::ClearBadConditions() {
  for (int type = 0; type < ConditionTypeCount; ++type) {
    if (Condition::IsCurableBadType(type)) conditions_.Remove(type);
  }
}

// Conditions that persist on the floor stay. A bad condition that is not curable survives both
// this and ClearBadConditions.
void CActor::ClearGoodConditions() {
  for (int type = 0; type < ConditionTypeCount; ++type) {
    if (!Condition::IsBadType(type) && !Condition::IsFloorPersistent(type)) conditions_.Remove(type);
  }
}

/*
 * Carries out a plain melee attack with one or two swings, from choosing targets to the effects
 * that follow a hit. CanExecute turns the attacker, builds the swings and fills the target list;
 * Execute then works through that list, so it relies on CanExecute having returned true first.
 * Each target record points at the swings that reach it, and those swings carry state from one
 * target to the next. When the attack is shown, damage is computed at once but applied by calls
 * queued on the command sequence; otherwise the same steps run immediately. Orb effects such as
 * instant death, drops, conditions and knock-back wait until the hits are done.
 */
#include "game/attack/generalattack.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/dropitemaction.h"
#include "game/action/levelupaction.h"
#include "game/command/runningfloor.h"
#include "game/action/splashdamageaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/characters.h"
#include "game/actor/damagepopup.h"
#include "game/actor/damagerecords.h"
#include "game/attack/strikeorbs.h"
#include "game/battle/battlerandom.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/itemservices.h"
#include "game/item/trapimpl.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/soundenums.h"
#include "game/state/gamedata.h"
#include "game/state/textformat.h"

namespace {

constexpr const char kFatalMessage[] = "const_g_pszAttackActionMessage_3";
constexpr const char kSwingTotalMessage[] = "const_g_pszAttackActionMessage_4";
constexpr const char kAverageMessage[] = "const_g_pszAttackActionMessage_5";

// Hit i of a target's swing j lands at 0.16 + 0.1 * j + 0.05 * i. The third hit of the first swing
// and the first hit of the second therefore both fall at 0.26.
constexpr float kFirstHit = 0.16f;      // the first hit lands this long after the swing starts
constexpr float kSwingGap = 0.1f;       // the second swing follows the first
constexpr float kHitGap = 0.05f;        // hits of one swing follow each other
constexpr int kAttackAnimOffset = 8;    // the attack motions follow the walks
constexpr float kEffectScale = 1.5f;
constexpr float kCriticalScale = 2.5f;
constexpr FloatPoint kEffectOffset{50.0f, 30.0f};
constexpr int16_t kFatalSkillId = static_cast<int16_t>(eOrbType::Fatal);
// Used for a target of level 1 or more; AfterHit drains a lower one by 1 instead.
constexpr int kLevelDrain = -5;
constexpr int kPygmyPercent = 50;  // a Pygmy's odds of being knocked back


uint32_t SlotValue(eOrbType type, const CActor* actor, int slot) { return GetSlotOrbValue(OrbType(type), actor, slot); }
uint32_t SlotRate(eOrbType type, const CActor* actor, int slot) { return GetSlotOrbRate(OrbType(type), actor, slot); }

// The food types the after-hit rules name, looked up once; -1 for a name
// the enumeration lacks.
struct AfterHitTypes {
  std::array<int, 9> sweets{};  // what Sweets makes, one drawn at random
  int deathFood = -1;
  int festrelMochi = -1;
  int moonCake = -1;
  int earthCake = -1;
  int earthDumpling = -1;
};

// The lookups by name run on the first call only, and later calls share the same table. A name
// that was not found stays negative, which DropAfterHit tests before it makes an item.
const AfterHitTypes& NamedTypes() {
  static const AfterHitTypes types = [] {
    const auto food = [](const char* name) { return ItemTypeNamed(static_cast<int32_t>(eItemCategory::Food), name); };
    AfterHitTypes t;
    static constexpr const char* kSweets[] = {"Eclair",     "Quornelle",   "Loquat",    "BakedBambooShoot", "BakedMushroom",
                                              "BakedOhagi", "BakedWaffle", "MockOhagi", "MockWaffle"};
    // Ties the name list to the size of the array, so adding a sweet to one without the other
    // fails to compile instead of leaving an entry at 0, which would pass for a real type.
    static_assert(std::size(kSweets) == std::tuple_size_v<decltype(t.sweets)>);
    for (size_t i = 0; i < t.sweets.size(); ++i) t.sweets[i] = food(kSweets[i]);
    t.deathFood = food("DeathFood");
    t.festrelMochi = food("FestrelMochi");
    t.moonCake = food("MoonCake");
    t.earthCake = food("EarthCake");
    t.earthDumpling = food("EarthDumpling");
    return t;
  }();
  return types;
}

// The attacker's slots other than the one excluded for the swing.
template <class Fn>
void ForOtherSlots(const CActor& attacker, int swingSlot, Fn&& fn) {
  // Callers take the best value over the slots visited rather than a sum, so two slots with rates
  // 10 and 30 count as 30.
  const int excluded = attacker.GetExcludedSlotForSwing(swingSlot);
  for (int slot = 0; slot < EquipSlotCount; ++slot) {
    if (slot != excluded) fn(slot);
  }
}

}  // namespace

// There are at most two swings, so this space suffices and filling the vector does not move them.
// Target records hold raw pointers into it.
CGeneralAttack::CGeneralAttack() { swings_.reserve(2); }

CGeneralAttack::~CGeneralAttack() = default;

// Keeps one record per object and lists a swing in it once. A cell reached both by BroadRange and
// by Lengthen is therefore struck once by that swing, while a second swing joins the same record
// as a further entry.
void CGeneralAttack::AddTarget(IGameObj* object, Swing* swing) {
  for (Target& target : targetList_) {
    if (target.object != object) continue;
    if (std::find(target.swings.begin(), target.swings.end(), swing) == target.swings.end()) {
      target.swings.push_back(swing);
    }
    return;
  }
  targetList_.push_back(Target{object, {swing}});
}

// Answers null for an empty cell, for the attacker itself and for an actor that MayAttack refuses,
// so callers can add any result without further checks.
CActor* CGeneralAttack::StrikeableActorOn(const CCell* cell) const {
  if (cell == nullptr) return nullptr;
  CActor* found = AsActor(cell->GetObj(eGameObjType::Actor));
  const CActor* attacker = AsActor(user_);
  if (found == nullptr || attacker == nullptr || found == attacker) return nullptr;
  return attacker->MayAttack(found) ? found : nullptr;
}

CLandform* CGeneralAttack::StrikeableLandformOn(const CCell* cell) {
  CLandform* landform = LiveLandformOn(cell);
  return landform != nullptr && landform->GetImpl()->IsBreakable() ? landform : nullptr;
}

void CGeneralAttack::AddCellTargets(const CCell* cell, Swing* swing) {
  if (CActor* found = StrikeableActorOn(cell)) AddTarget(found, swing);
  if (CLandform* landform = StrikeableLandformOn(cell)) AddTarget(landform, swing);
}

// Used for the motion only: with no targets at all, a landform ahead that takes attacks still
// makes the attacker rush forward.
bool CGeneralAttack::FrontLandformTakesAttack() const {
  const CActor* attacker = AsActor(user_);
  const CCell* own = map_ != nullptr && attacker != nullptr ? map_->GetCellAt(attacker->GetPoints()) : nullptr;
  const CLandform* landform = LiveLandformOn(own != nullptr ? own->GetNeighbour(attacker->facing_ & 7) : nullptr);
  return landform != nullptr && landform->GetImpl()->CanBeAttacked(attacker);
}

// Asked per swing, since the orb belongs to the slot: one hand may reach through walls while the
// other does not. The method's own flag covers both.
bool CGeneralAttack::IgnoresWalls(const Swing& swing) const {
  return (flags_ & MethodFlags::IgnoreWalls) != 0 ||
         AsActor(user_)->SlotHasOrb(OrbType(eOrbType::Liberation), swing.slot);
}

// The direction is masked to 0..7, so callers may pass sums such as facing + 4. Unless walls are
// ignored, the next cell must be no wall and CanStepTo must also allow the move from `from`, so a
// neighbour that is open floor can still be out of reach.
CCell* CGeneralAttack::ReachableNeighbour(const CCell* from, int direction, bool ignoreWalls) const {
  if (from == nullptr) return nullptr;
  CCell* next = from->GetNeighbour(direction & 7);
  if (next == nullptr) return nullptr;
  if (ignoreWalls) return next;
  if (next->IsWall() || map_ == nullptr || !map_->CanStepTo(from, next)) return nullptr;
  return next;
}

// Takes actors by hostility alone: the orbs that shape an ordinary swing are not read, and neither
// landforms nor walls are looked at here. A non-player attacker, or one under Confusion, Scapegoat
// or Berserk, takes everybody found, friends included.
void CGeneralAttack::CollectThreeStepTargets(Swing* swing) {
  CActor* attacker = AsActor(user_);
  const bool anyone = attacker->category_ == eActorCategory::NonPlayer ||
                      attacker->HasCondition(eConditionType::Confusion) ||
                      attacker->HasCondition(eConditionType::Scapegoat) ||
                      attacker->HasCondition(eConditionType::Berserk);
  ForEachActorAround(*map_, *attacker, [&](CActor& other) {
    if (anyone || attacker->IsHostileTo(other)) AddTarget(&other, swing);
  });
}

// The order of the searches matters. The plain front cell, BroadRange and Lengthen add freely, and
// RemoteAttack comes last because it depends on the list still being empty. That list is shared by
// both swings, so anything the first swing found also rules out RemoteAttack for the second.
void CGeneralAttack::CollectSwingTargets(Swing* swing) {
  CActor* attacker = AsActor(user_);
  const int facing = attacker->facing_ & 7;
  const bool ignoreWalls = IgnoresWalls(*swing);
  const CCell* own = map_->GetCellAt(attacker->GetPoints());

  // Capped at 100 before narrowing to a byte; a sum of 300 would otherwise wrap to 44. RunExecute
  // sets it back to 0 once the swing has done damage.
  swing->splashRate = static_cast<uint8_t>(std::min<uint32_t>(
      GetSlotSplashOrb(OrbType(eOrbType::Splash), attacker, swing->slot), 100));
  if (CCell* front = ReachableNeighbour(own, facing, ignoreWalls)) {
    if (CActor* found = StrikeableActorOn(front)) AddTarget(found, swing);
    // A landform that takes an attack from the front is lunged at, not
    // struck; Destruction clears the front cell instead.
    CLandform* landform = StrikeableLandformOn(front);
    if (landform != nullptr && !landform->GetImpl()->CanBeAttacked(attacker) &&
        !attacker->SlotHasOrb(OrbType(eOrbType::Destruction), swing->slot)) {
      AddTarget(landform, swing);
    }
  }

  // BroadRange: bit k adds the neighbours k + 1 steps either side; bit 3 behind.
  const uint32_t broad = SlotValue(eOrbType::BroadRange, attacker, swing->slot);
  // The 8 added below keeps the direction positive: facing 0 with side -3 gives 5. For facing 0, a
  // value of 5 (bits 0 and 2) adds directions 7 and 1, then 5 and 3.
  static constexpr int kSides[3] = {1, 2, 3};
  for (int bit = 0; bit < 3; ++bit) {
    if ((broad & (1u << bit)) == 0) continue;
    for (const int side : {-kSides[bit], kSides[bit]}) {
      AddCellTargets(ReachableNeighbour(own, facing + side + 8, ignoreWalls), swing);
    }
  }
  if ((broad & 0x8u) != 0) AddCellTargets(ReachableNeighbour(own, facing + 4, ignoreWalls), swing);

  // Lengthen: straight on for n + 1 cells; the first living actor ends it
  // unless the swing pierces, and a landform that bars the way unless the
  // swing passes walls and the landform lets shots through.
  const uint32_t lengthen = SlotValue(eOrbType::Lengthen, attacker, swing->slot);
  if (lengthen > 0) {
    const bool pierce = (flags_ & MethodFlags::PierceActors) != 0 ||
                        attacker->SlotHasOrb(OrbType(eOrbType::PenetrationActor), swing->slot);
    const CCell* at = own;
    // A value of 2 walks three cells. Step 0 is the front cell, whose targets were handled above,
    // but it is still walked because an actor or landform standing there can end the reach.
    for (uint32_t step = 0; step < lengthen + 1; ++step) {
      CCell* next = ReachableNeighbour(at, facing, ignoreWalls);
      if (next == nullptr) break;
      const CActor* standing = AsActor(next->GetObj(eGameObjType::Actor));
      if (step > 0) AddCellTargets(next, swing);
      // Tested after the cell's targets were added, so the actor that stops the blow can still be
      // struck by it. Any living actor counts, including one the attacker may not attack, so an
      // ally in line shields those behind.
      if (standing != nullptr && standing->IsAlive() && !pierce) break;
      const CLandform* landform = LiveLandformOn(next);
      const ILandformImpl* kind = landform != nullptr ? landform->GetImpl() : nullptr;
      if (kind != nullptr && !kind->IsPassable() && !(ignoreWalls && kind->IsShotPassable())) break;
      at = next;
    }
  }

  // RemoteAttack: only when nothing else was found; the nearest candidate in
  // reach of the attacker's sight.
  const uint32_t remote = SlotValue(eOrbType::RemoteAttack, attacker, swing->slot);
  if (remote == 0 || !targetList_.empty()) return;
  const bool inRoom = own->GetRoomIndex() >= 0;
  // Adds the actor on the cell and answers true when the search is over. Sight means an adjacent
  // cell or, for an attacker standing in a room, one that IsInRange accepts; from outside a room
  // only adjacent cells qualify. Landforms are not candidates.
  auto candidate = [&](const CCell* cell) -> bool {
    if (cell == nullptr || cell == own) return false;
    if (!ignoreWalls && cell->IsWall()) return false;
    const bool near = CDungeonMap::IsAdjacent(own->GetPoint(), cell->GetPoint()) ||
                      (inRoom && map_->IsInRange(own->GetPoint(), cell->GetPoint(), 1));
    if (!near) return false;
    if (CActor* found = StrikeableActorOn(cell)) {
      AddTarget(found, swing);
      return true;
    }
    return false;
  };
  const int r = static_cast<int>(remote);
  // For an even facing the search is a widening wedge, nearest row first. The row at distance k +
  // 1 is tried in the middle and then up to k cells to either side, so a value of 3 covers rows of
  // 1, 3 and 5 cells.
  if ((facing & 1) == 0) {
    const CCell* ahead = own;
    for (int k = 0; k < r; ++k) {
      ahead = ahead->GetNeighbour(facing);
      if (ahead == nullptr) return;
      // A wall in the middle skips that whole row, sides included, but the rows behind it are
      // still tried.
      if (!ignoreWalls && ahead->IsWall()) continue;
      if (candidate(ahead)) return;
      for (const int side : {(facing + 6) & 7, (facing + 2) & 7}) {
        const CCell* along = ahead;
        for (int i = 0; i < k; ++i) {
          along = along->GetNeighbour(side);
          if (along == nullptr) break;
          if (candidate(along)) return;
        }
      }
    }
    return;
  }
  // For an odd facing the search is a triangle between the directions facing + 1 and facing - 1.
  // With a value of 2 the rows hold 3, 2 and 1 cells; the first of them is the attacker's own,
  // which the candidate test turns down.
  const CCell* rowStart = own;
  for (int row = 0; row <= r && rowStart != nullptr; ++row) {
    const CCell* cell = rowStart;
    for (int i = 0; i < r + 1 - row && cell != nullptr; ++i) {
      if (candidate(cell)) return;
      cell = cell->GetNeighbour((facing + 7) & 7);
    }
    rowStart = rowStart->GetNeighbour((facing + 1) & 7);
  }
}

// More than a test: it turns the attacker, can take off a condition and rebuilds the swings and
// targets. An empty target list still answers true, so an attack on empty air is carried out.
bool CGeneralAttack::CanExecute() {
  CActor* attacker = AsActor(user_);
  if (attacker == nullptr) return false;
  if (map_ == nullptr) map_ = attacker->floorMap_ != nullptr ? attacker->floorMap_ : RunningFloorMap();
  // Must come before targets are collected, since they are looked up from the facing. target_ only
  // sets that direction and is not put on the list itself.
  if (target_ != nullptr) TurnToward(attacker, target_);
  attacker->PlayStandAnim(attacker->facing_);
  if (const CActor* target = AsActor(target_); target != nullptr && !target->IsAlive()) return false;

  // Drops what an earlier attack left. Target records point into swings_, so both lists are
  // emptied together.
  criticalRate_ = 0;
  swings_.clear();
  targetList_.clear();
  // The collecting code uses the attacker's cell without testing it for null, so this check has to
  // stay ahead of it.
  if (map_ == nullptr || map_->GetCellAt(attacker->GetPoints()) == nullptr) return false;

  const bool threeStep = IsThreeStepCharged(*attacker);
  if (threeStep) {
    // Taken off before anyone is looked for, so the condition is used up even when nobody stands
    // around.
    attacker->conditions_.Remove(static_cast<int>(eConditionType::ThreeStepKiller));
    criticalRate_ = 100;
  }

  for (int slot = 0; slot < 2; ++slot) {
    IItemImpl* item = attacker->GetEquipment(static_cast<eEquipSlot>(slot));
    // The first slot gives a swing whatever it holds, even nothing. The second does so only with a
    // weapon, so a shield there adds no blow.
    if (slot == 1 && (item == nullptr || !item->IsCategory(eItemCategory::Weapon))) break;
    Swing swing;
    swing.slot = static_cast<uint8_t>(slot);
    // One hit plus the orb's value: 2 gives three hits. The cap keeps the count within the 16-bit
    // field.
    swing.hits = static_cast<uint16_t>(std::min<uint32_t>(1 + SlotValue(eOrbType::MultipleAttack, attacker, slot), 0xFFFF));
    // The cast yields null for an empty slot or an item of another kind, and the swing then keeps
    // its default effect and sound. A negative effect or sound in the description leaves that
    // default too.
    if (const auto* equip = dynamic_cast<const CEquipImpl*>(item)) {
      if (const EquipEffectDesc* desc = equip->GetHitEffectRankDesc()) {
        if (desc->effect >= 0) {
          swing.hitEffect = desc->effect;
          swing.hitColour = HitColourOf(*desc);
        }
        if (desc->se >= 0) swing.hitSe = desc->se;
      }
    }
    swings_.push_back(swing);
  }
  // A separate pass, because the targets store the addresses of these swings and every swing must
  // be in place first.
  for (Swing& swing : swings_) {
    if (threeStep) {
      CollectThreeStepTargets(&swing);
    } else {
      CollectSwingTargets(&swing);
    }
  }
  return true;
}

// One end in view is enough: an unseen attacker striking a visible target still counts as visible.
bool CGeneralAttack::IsVisible() const {
  if (map_ == nullptr || user_ == nullptr) return false;
  if (map_->IsVisible(user_->GetPoints(), user_)) return true;
  return std::any_of(targetList_.begin(), targetList_.end(),
                     [this](const Target& t) { return map_->IsVisible(t.object->GetPoints(), t.object); });
}

// A critical hit replaces the weapon's own flash, colour and sound and is drawn larger. The screen
// shakes only for the first hit of a swing, so a swing of several critical hits does not shake it
// again and again.
void CGeneralAttack::PushHitEffect(IGameObj* target, const Swing& swing, bool critical, bool firstHit, float t) {
  if (sequence_ == nullptr) return;
  HitFlashLook look;
  look.effectId = critical ? kCriticalEffect : swing.hitEffect;
  look.colour = critical ? -1 : swing.hitColour;
  look.offset = kEffectOffset;
  look.scale = critical ? kCriticalScale : kEffectScale;
  look.follow = true;
  PushHitFlash(target, look, t);
  sequence_->Emplace<CCmdPlaySE>(critical ? kCriticalSe : swing.hitSe, t);
  if (critical && firstHit) PushCriticalShake(DrawShakeCount(), t);
}

// Answers -1 for a miss and the damage, possibly 0, for a hit, so callers must not treat 0 as a
// miss. When animated, the damage is applied only at time t; the target's HP cannot be relied on
// right after this returns, and RunExecute works from the returned numbers.
int32_t CGeneralAttack::OneHit(CActor* target, Swing& swing, int hitIndex, float t, float messageDelay, bool quietLog) {
  CActor* attacker = AsActor(user_);
  const bool animated = shown_ && sequence_ != nullptr;
  if (animated) PushNotifyPlayerStruck(target, 0.0f);
  target->PlayStandAnim(target->facing_);

  bool critical = false;
  const DamageResult result = ComputeMethodHit(attacker, target, *this, hitIndex == 0, swing.slot, false, t, &critical);
  // The result may name somebody other than the intended target. Damage, hurt reaction, flash and
  // healing then go to that one, while the caller keeps counting the damage under the original
  // target.
  IGameObj* struck = result.target != nullptr ? result.target : target;
  if (animated) {
    PushCall(MakeDelegator(struck, &IGameObj::ApplyDamage, result), t);
  } else {
    struck->ApplyDamage(result);
  }
  // A miss leaves only after ApplyDamage was given the result, so the struck object is told of
  // misses as well.
  if (result.hit == 0) {
    if (animated) PushMissSound(t);
    return -1;
  }
  if (CActor* struckActor = AsActor(struck)) {
    if (animated) {
      PushHurtReaction(struckActor, t);
      PushHitEffect(struckActor, swing, critical, hitIndex == 0, t);
      PushCall(MakeDelegator(this, &CGeneralAttack::HealAttacker, struckActor, static_cast<int>(swing.slot),
                             static_cast<int>(swing.hits), result.damage),
               t);
    } else {
      HealAttacker(struckActor, swing.slot, swing.hits, result.damage);
    }
  }
  if (result.damage > 0) {
    const std::string text = DamageMessageText(result);
    PutLogMessage(text, quietLog ? 1 : 0, messageDelay);
  }
  return result.damage;
}

// Adds up the healing from orbs and conditions for a single hit and gives it in one go. It runs
// once per hit, which is why the flat orb value is shared out over the swing's hits.
void CGeneralAttack::HealAttacker(CActor* target, int slot, int hits, int32_t damage) {
  CActor* attacker = AsActor(user_);
  if (attacker == nullptr || target == nullptr) return;
  int64_t heal = SlotValue(eOrbType::Heal, attacker, slot);
  // A value of 10 over 3 hits heals 3 each time; a value of 2 would round down to 0 and is raised
  // to 1.
  if (heal > 0) heal = std::max<int64_t>(1, heal / std::max(1, hits));
  const int64_t rate = SlotRate(eOrbType::Healing, attacker, slot);
  if (rate > 0) {
    // A percentage of the damage, counted no higher than the target's maximum HP so that overkill
    // does not pay. With a rate of 10, damage 15 gives p = 150 and heals 1, and damage 35 gives
    // 350 and heals 3.
    const int64_t p = rate * std::min<int64_t>(damage, target->maxHp_);
    heal += p < 200 ? 1 : p / 100;
  }
  // Adds the whole damage without the maximum HP limit used above. Targets of the Spirit race give
  // nothing here.
  if ((target->raceBits_ >> static_cast<int>(eActorRace::Spirit) & 1u) == 0 && attacker->HasCondition(eConditionType::BloodFeeding)) heal += damage;
  if (attacker->FindEquipOrb(OrbType(eOrbType::FlameAbsorption))) {
    const int64_t absorbed = AbsorbFlamesFrom(map_, *attacker, *target);
    if (absorbed > 0) {
      // Five percent of the attacker's maximum HP for each unit absorbed: 2 units at 200 HP give p
      // = 2000 and heal 20.
      const int64_t p = absorbed * attacker->maxHp_ * 5;
      heal += p < 200 ? 1 : p / 100;
    }
  }
  if (heal > 0) {
    // The sum is kept in 64 bits and capped before it is narrowed to 32.
    ApplyFixedHealNow(attacker, attacker, eAttackType::EquipOrb, 0,
                      static_cast<int32_t>(std::min<int64_t>(heal, BattleContext::kDamageCap)), hits > 1);
  }
}

// Rolls the best rate among the other slots once for each damaging swing on a target. With no such
// orb nothing is drawn.
void CGeneralAttack::RecoverBarrage(CActor& attacker, int slot) {
  if (attacker.category_ != eActorCategory::Player) return;
  uint32_t rate = 0;
  ForOtherSlots(attacker, slot, [&](int other) { rate = std::max(rate, SlotRate(eOrbType::BarrageRecovery, &attacker, other)); });
  if (rate == 0 || !GameBattleRandom().Roll(rate)) return;
  GameData* game = ActorServices::getInstance().gameData;
  bool rose = false;
  // A negative maximum is raised to 0 before the unsigned comparison; it would otherwise turn into
  // a huge limit. At the limit, or under PIrreversible, the stock stays as it is, but the popup
  // below still appears with 0.
  if (game != nullptr && game->BarrageStock() < static_cast<uint32_t>(std::max(attacker.GetMaxBarrage(), 0)) &&
      !attacker.HasCondition(eConditionType::PIrreversible)) {
    game->SetPower(uint32_t{game->BarrageStock()} + 1);
    rose = true;
  }
  attacker.ShowDamagePopup(CDamagePopup::Power, rose ? 1 : 0, 0.0f);
}

// Answers true only when a death was registered. AfterHit then drops an item without rolling and
// skips conditions, knock-back and level drain. A target protected from death is turned away
// before any random draw.
bool CGeneralAttack::InstantKill(CActor& attacker, CActor& target, int slot) {
  if (target.HasStable(static_cast<int>(eStableState::InvalidDeath))) return false;
  if (!GameBattleRandom().Roll(SlotRate(eOrbType::Fatal, &attacker, slot))) return false;
  if (TurnManager::FindInstance() == nullptr) return false;  // no turn to take the death: the target lives on
  AddLogMessage(FormatConstText(kFatalMessage, {LogNameOf(&attacker), LogNameOf(&target)}), 0);
  return RegisterDeathRecord(&target, &attacker, shown_, static_cast<int>(eAttackType::EquipOrb), kFatalSkillId);
}

// At most one item comes of this, tried in the order Lost, Sweets, Mochi. A failed roll passes on
// to the next orb, but once Lost succeeds the others are not tried, even if the target's own drop
// turns out to be null. After an instant kill the first orb present succeeds without a roll.
void CGeneralAttack::DropAfterHit(CActor& attacker, CActor& target, int slot, bool killed) {
  if (target.HasState(ActorState::DroppedItem)) return;
  IItemImpl* item = nullptr;
  int food = -1;  // the food type Sweets or Mochi makes, cursed at random like the floor's
  const AfterHitTypes& named = NamedTypes();
  const auto& createItem = ItemServices::getInstance().createItem;
  const uint32_t sweets = GetEquippedOrbRate(OrbType(eOrbType::Sweets), &attacker);
  const uint32_t mochi = GetEquippedOrbRate(OrbType(eOrbType::Mochi), &attacker);
  if (HasSlotOrbEffect(OrbType(eOrbType::Lost), &attacker, slot) &&
      (killed || GameBattleRandom().Roll(SlotRate(eOrbType::Lost, &attacker, slot)))) {
    item = target.RollDropItem();
  } else if (sweets > 0 && (killed || GameBattleRandom().Roll(sweets))) {
    food = named.sweets[GameBattleRandom().Raw() % named.sweets.size()];
  } else if (mochi > 0 && (killed || GameBattleRandom().Roll(mochi))) {
    if (HasTrait(target, Trait::DropsDeathFoodToMochi)) {
      food = named.deathFood;
    } else {
      const uint32_t roll = GameBattleRandom().Raw() % 100u;
      // Out of 100: 0 to 4 give the rare cake, 5 to 24 EarthCake and 25 to 99 EarthDumpling. A
      // roll of 12 makes an EarthCake.
      if (roll < 5) {
        food = HasTrait(target, Trait::DropsFestrelMochi) ? named.festrelMochi : named.moonCake;
      } else {
        food = roll < 25 ? named.earthCake : named.earthDumpling;
      }
    }
  }
  if (food >= 0 && createItem) {
    item = createItem(static_cast<int>(eItemCategory::Food), food);
    if (item != nullptr && map_ != nullptr) map_->ApplyRandomCurse(item);
  }
  DropItemFrom(target, item);
}

// Called once for each swing that damaged the target, with that swing's slot. It settles death
// first and then splits: a dead target can only bring healing, while a living one goes through
// instant death, drops, conditions, knock-back and level drain.
void CGeneralAttack::AfterHit(CActor* target, int slot) {
  CActor* attacker = AsActor(user_);
  if (attacker == nullptr || target == nullptr) return;
  ApplyEquippedOrbs(OrbType(eOrbType::Weather), attacker, *target);
  // The roles are swapped here: the target's equipment acts, with the attacker as the other party.
  ApplyEquippedOrbs(OrbType(eOrbType::GetTolerance), target, *attacker);
  RecoverBarrage(*attacker, slot);

  CheckDeathAfterDamage(target, attacker, attackKind_, 0);
  if (!target->IsAlive()) {
    int64_t rate = 0;
    int64_t value = 0;
    ForOtherSlots(*attacker, slot, [&](int other) {
      uint32_t r = 0;
      uint32_t v = 0;
      GetSlotRateValueOrb(OrbType(eOrbType::CartridgeHeal), attacker, other, r, v);
      // CartridgeHeal is a value orb: the pair's lookup finds no rate or
      // value on it, so its value is read as such.
      v = std::max(v, SlotValue(eOrbType::CartridgeHeal, attacker, other));
      // Rate and value are maximised separately and may come from different slots. With 250
      // maximum HP, a rate of 10 and a value of 5, the heal is 25 + 5 = 30.
      rate = std::max<int64_t>(rate, r);
      value = std::max<int64_t>(value, v);
    });
    if (rate > 0 || value > 0) {
      const int64_t heal = attacker->maxHp_ * rate / 100 + value;
      if (heal > 0) ApplyFixedHealNow(attacker, attacker, eAttackType::EquipOrb, 0, static_cast<int32_t>(heal), false);
    }
    return;
  }

  const bool killed = InstantKill(*attacker, *target, slot);
  DropAfterHit(*attacker, *target, slot, killed);
  if (killed) return;

  for (int c = 0; c < ConditionTypeCount; ++c) {
    int32_t rate = 0;
    int32_t turns = -1;
    ForOtherSlots(*attacker, slot, [&](int other) {
      int32_t r = 0;
      int32_t t = -1;
      if (GetSlotConditionOrb(OrbType(eOrbType::CondAdd), attacker, other, c, r, t)) {
        // The best rate and the longest duration may come from different orbs: 30 percent for 2
        // turns and 20 percent for 5 turns combine into one roll at 30 percent for 5 turns.
        rate = std::max(rate, r);
        turns = std::max(turns, t);
      }
    });
    if (rate > 0 && GameBattleRandom().Roll(rate)) {
      ApplyConditionNow(attacker, target, eAttackType::EquipOrb, OrbType(eOrbType::CondAdd), c,
                        static_cast<int16_t>(turns), false, false, false, false);
    }
    // Goes the other way, from the target to the attacker, and runs for every condition whether or
    // not the attacker's own roll above succeeded.
    ApplyRetributionOrb(*target, *attacker, c, eAttackType::EquipOrb, static_cast<int16_t>(OrbType(eOrbType::Retribution)));
  }
  SpreadAttackerConditions(*attacker, *target, eAttackType::EquipOrb, 0);
  // BlowOut: the slot's rate, or a Pygmy's even odds; a Heavy shield is the
  // knock-back's own to refuse. Without an orb nothing is drawn for it.
  const uint32_t blowOut = SlotRate(eOrbType::BlowOut, attacker, slot);
  // The orb is rolled first, and a Pygmy that escapes it still faces its own roll.
  if (!target->HasStable(static_cast<int>(eStableState::InvalidBlow)) &&
      ((blowOut > 0 && GameBattleRandom().Roll(blowOut)) ||
       (target->HasCondition(eConditionType::Pygmy) && GameBattleRandom().Roll(kPygmyPercent)))) {
    QueueKnockBack(attacker, {target});
  }
  if (!target->HasStable(static_cast<int>(eStableState::InvalidLevelChange)) &&
      GameBattleRandom().Roll(SlotRate(eOrbType::SERN, attacker, slot))) {
    if (CActionManager* actions = CActionManager::FindInstance()) {
      // Queued as an action, so the level does not change within this call.
      actions->AddAction(std::make_unique<CLevelUpAction>(target, target->level_ < 1 ? -1 : kLevelDrain));
    }
  }
}

// Runs once per swing whether or not anything was targeted, since a blow at a bare wall may still
// dig. The front cell is worked out when the call runs, from the attacker's position and facing at
// that moment.
void CGeneralAttack::ApplyFrontCellEffects(int slot) {
  CActor* attacker = AsActor(user_);
  if (attacker == nullptr || map_ == nullptr) return;
  const int facing = attacker->facing_ & 7;
  const CCell* own = map_->GetCellAt(attacker->GetPoints());
  CCell* front = own != nullptr ? own->GetNeighbour(facing) : nullptr;
  if (front == nullptr) return;
  FrontCellBlow blow;
  blow.destruction = attacker->SlotHasOrb(OrbType(eOrbType::Destruction), slot);
  blow.diggingOrb = attacker->SlotHasOrb(OrbType(eOrbType::Digging), slot);
  blow.sound = shown_;
  blow.wearSlots = {slot, -1};
  BreakInFront(*map_, *attacker, front, facing, blow);
  // Looked up only after the break, so that a landform the blow has just removed is not struck as
  // well.
  if (CLandform* landform = LiveLandformOn(front)) landform->TakePlayerStrike(attacker);
}

// The landform takes a single hit however many swings reach it; the swings only add flashes, at
// 0.16 and 0.26.
void CGeneralAttack::StrikeLandform(CLandform& landform, const Target& record, bool animated) {
  landform.TakeHit(user_);
  if (!animated) return;
  for (size_t j = 0; j < record.swings.size(); ++j) {
    PushHitEffect(&landform, *record.swings[j], false, false, kFirstHit + kSwingGap * static_cast<float>(j));
  }
}

void CGeneralAttack::Execute() { RunExecute(); }

// Front-cell effects come first, then each target's hits and follow-ups, and the attacker's motion
// last, because it depends on whether anything was hit. Commands are placed by their time, so
// being pushed last does not make the motion start late.
void CGeneralAttack::RunExecute() {
  CActor* attacker = AsActor(user_);
  if (attacker == nullptr) return;
  const bool animated = shown_ && sequence_ != nullptr;
  // The first swing's sound comes with the attacker's motion below.
  if (animated) {
    for (size_t k = 1; k < swings_.size(); ++k) {
      if (swings_[k].swingSe >= 0) sequence_->Emplace<CCmdPlaySE>(swings_[k].swingSe, kSwingGap * static_cast<float>(k));
    }
  }
  for (size_t k = 0; k < swings_.size(); ++k) {
    const int slot = swings_[k].slot;
    if (animated) {
      PushCall(MakeDelegator(this, &CGeneralAttack::ApplyFrontCellEffects, slot),
               kSwingGap * static_cast<float>(k) + kFirstHit);
    } else {
      ApplyFrontCellEffects(slot);
    }
  }
  uint16_t mostHits = 1;
  for (const Swing& swing : swings_) mostHits = std::max(mostHits, swing.hits);
  // One hit gap after the latest possible hit. Two swings of three hits end at 0.16 + 0.1 + 0.1 =
  // 0.36 and u is 0.41, so totals and AfterHit come once the queued damage has been applied.
  const float u = kSwingGap * static_cast<float>(swings_.size() - 1) + kFirstHit + kHitGap * mostHits;
  const bool severalTargets = targetList_.size() > 1;

  int64_t grandTotal = 0;
  int damagedTargets = 0;
  bool anyHit = false;
  float latest = animated ? attacker->GetAnimDuration(attacker->facing_ + kAttackAnimOffset) : 0.0f;
  for (Target& record : targetList_) {
    CActor* target = AsActor(record.object);
    if (target == nullptr) {
      // A landform that still breaks takes the blow; it counts as a hit. (An
      // unseen Destruction of the first swing may have taken it already.)
      auto* landform = record.object->GetGameObjType() == eGameObjType::Landform
                           ? static_cast<CLandform*>(record.object)
                           : nullptr;
      if (landform != nullptr && !landform->IsReleased() && landform->GetImpl() != nullptr &&
          landform->GetImpl()->IsBreakable()) {
        StrikeLandform(*landform, record, animated);
        anyHit = true;
      }
      continue;
    }
    if (animated && CDungeonMap::IsAdjacent(target->GetPoints(), attacker->GetPoints())) {
      PushTurnToward(target, attacker, kFirstHit);
    }
    // Marks a target whose single hits are only part of a larger result; their log lines then get
    // the quiet setting.
    const bool multi = severalTargets || record.swings.size() > 1;
    int64_t total = 0;
    float lastHit = kFirstHit;
    for (size_t j = 0; j < record.swings.size(); ++j) {
      Swing& swing = *record.swings[j];
      // j counts the swings that reach this target, not the attacker's swings, so a target found
      // only by the second swing is struck from 0.16, not 0.26.
      const float start = kFirstHit + kSwingGap * static_cast<float>(j);
      int64_t swingDamage = 0;
      for (int i = 0; i < swing.hits; ++i) {
        const float t = start + kHitGap * static_cast<float>(i);
        lastHit = std::max(lastHit, t);
        const int32_t damage = OneHit(target, swing, i, t, u, multi || swing.hits > 1);
        // A hit for 0 counts as a hit for the motion's sake, while a miss, -1, adds nothing to the
        // total.
        anyHit = anyHit || damage >= 0;
        swingDamage += std::max(damage, 0);
      }
      // The swing is shared between targets, so this is overwritten for each one. The AfterHit
      // loop below must read it before the next target is handled.
      swing.damaging = swingDamage > 0;
      if (swingDamage > 0 && swing.hits > 1) {
        const std::string text = FormatConstText(kSwingTotalMessage, {LogNameOf(attacker), LogNameOf(target), swingDamage});
        PutLogMessage(text, multi ? 1 : 0, u);
      }
      if (swingDamage > 0) {
        // The splash chance is used once per swing, whether it comes or not.
        if (swing.splashRate > 0 && GameBattleRandom().Roll(swing.splashRate)) {
          if (CActionManager* actions = CActionManager::FindInstance()) {
            actions->AddAction(std::make_unique<CSplashDamageAction>(
                attacker, target, static_cast<int32_t>(std::min<int64_t>(swingDamage, BattleContext::kDamageCap)),
                attacker->GetEquipment(static_cast<eEquipSlot>(swing.slot))));
          }
        }
        swing.splashRate = 0;
      }
      total += swingDamage;
    }
    // Only for a target reached by both swings: 12 and 8 are reported as 20.
    if (total >= 1 && record.swings.size() == 2) {
      const std::string text = FormatConstText(kSwingTotalMessage, {LogNameOf(attacker), LogNameOf(target), total});
      PutLogMessage(text, severalTargets ? 1 : 0, u);
    }
    if (total >= 1) {
      grandTotal += total;
      ++damagedTargets;
    }
    for (const Swing* swing : record.swings) {
      if (!swing->damaging) continue;
      if (animated) {
        PushCall(MakeDelegator(this, &CGeneralAttack::AfterHit, target, static_cast<int>(swing->slot)), u);
      } else {
        AfterHit(target, swing->slot);
      }
    }
    // A single hit at 0.16 returns the target to its idle pose at 0.26; a swing of three hits,
    // ending at 0.26, does so at 0.36.
    const float idleAt = std::max(lastHit + 0.1f, 0.26f);
    latest = std::max(latest, idleAt);
    if (animated) sequence_->Emplace<CCmdIdleAnim>(target, idleAt, true);
  }
  if (animated) {
    const int swingSe = swings_.empty() ? -1 : swings_[0].swingSe;
    const bool rush = !targetList_.empty() || FrontLandformTakesAttack();
    // The fifth argument is false only when there were targets and every blow missed; a swing at
    // empty air passes true.
    PushAttackMotion(attacker, rush, kAttackAnimOffset, swingSe, targetList_.empty() || anyHit, 0.0f);
  }
  // Averages over the targets that lost HP, in whole numbers: 90 damage over 4 of them reads 22. A
  // landform may make the targets several, but it is not counted among the damaged.
  if (severalTargets && damagedTargets >= 2) {
    const std::string text = FormatConstText(kAverageMessage, {grandTotal / damagedTargets});
    PutLogMessage(text, 0, latest);
  }
}

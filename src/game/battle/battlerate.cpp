// The attack rate (thousandths) and the attack multiplier: surroundings,
// wealth, wounds, conditions, orbs and the run's drinks and thefts.
#include <algorithm>
#include <array>

#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/battle/battlerandom.h"
#include "game/battle/battleservices.h"
#include "game/battle/battlesteps.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/item.h"
#include "game/item/orbeffects.h"

namespace battle {

namespace {

// Indexed by the number of adjacent hostiles and added to the base 1000: one adds nothing, three
// make 1250. The count must not exceed 8, the last index.
constexpr std::array<int32_t, 9> kSurroundedRate = {0, 0, 130, 250, 500, 750, 1000, 1500, 2000};
constexpr uint32_t kWealthy = 100000;
constexpr uint32_t kWellOff = 10000;

// Null when the actor is on no floor map, so callers test the result before using it.
const CCell* CellOf(const CActor& actor) {
  return actor.floorMap_ != nullptr ? actor.floorMap_->GetCellAt(actor.GetPoints()) : nullptr;
}

// An actor on neither side opposes nobody, and nobody opposes it.
bool Opposed(const CActor& actor, const CActor& other) {
  if (actor.IsPlayerSide()) return other.IsHostileSide();
  if (actor.IsHostileSide()) return other.IsPlayerSide();
  return false;
}

// Strictly below a third: 33 of 100 hp is wounded, 34 is not. The 64-bit product cannot overflow.
bool Wounded(const CActor& actor) { return int64_t{3} * actor.hp_ < actor.maxHp_; }

// Gives thousandths to add to the attack rate. Each carrier's orb counts separately, so both parts
// can apply to one attack. The theft hook is asked only if one of the two has the orb.
int32_t CrimePunishment(const CActor& attacker, const CActor& defender) {
  const bool attackerCarries = attacker.FindEquipOrb(OrbId(eOrbType::CrimePunishment));
  const bool defenderCarries = defender.FindEquipOrb(OrbId(eOrbType::CrimePunishment));
  if (!attackerCarries && !defenderCarries) return 0;
  const auto& hook = BattleServices::getInstance().theftTotals;
  // Without a hook both totals are 0, which earns a player-side attacker with the orb the full
  // 200.
  const TheftTotals theft = hook ? hook() : TheftTotals{};
  const int64_t x = theft.ever;
  const int64_t y = theft.run;
  int64_t rate = 0;
  if (attackerCarries) {
    if (attacker.IsPlayerSide()) {
      rate += (x == 0 ? 100 : 0) + (y == 0 ? 100 : 0);
    } else {
      rate += (x > 0 ? 100 : 0) + (y > 0 ? 100 : 0);
    }
  }
  if (defenderCarries) {
    if (defender.IsPlayerSide()) {
      // Here the lifetime total works as an amount, not a yes or no: 5000 ever and 0 in this run
      // give 50 - 200 = -150.
      rate += x / 100 - (y == 0 ? 200 : 100);
    } else {
      rate -= (x > 0 ? 100 : 0) + (y > 0 ? 100 : 0);
    }
  }
  return static_cast<int32_t>(rate);
}

}  // namespace

int CountAdjacentHostiles(const CActor& actor) {
  if (!actor.IsPlayerSide() && !actor.IsHostileSide()) return 0;
  const CCell* cell = CellOf(actor);
  if (cell == nullptr) return 0;
  int count = 0;
  for (int direction = 0; direction < DirectionCount; ++direction) {
    const CCell* next = cell->GetNeighbour(direction);
    if (next == nullptr) continue;
    const auto* other = dynamic_cast<const CActor*>(next->GetObj(eGameObjType::Actor));
    if (other != nullptr && Opposed(actor, *other)) ++count;
  }
  return count;
}

// Bonuses are added to 1000, not multiplied, so Strengthening against Hardening cancels out. The
// only draw comes last and only for a VampireHunter attacker against a Vampire; scripted sources
// depend on that.
int32_t CalcAttackRate(const CActor& attacker, const CActor& defender, IBattleRandom& random) {
  int64_t rate = 1000 + kSurroundedRate[static_cast<size_t>(CountAdjacentHostiles(attacker))];
  if (attacker.category_ == eActorCategory::Player) {
    const uint32_t money = BattleMoney();
    if (money >= kWealthy) {
      rate += 250;
    } else if (money >= kWellOff) {
      rate += 125;
    }
  }
  if (attacker.IsPlayerSide() && Wounded(attacker)) rate += 250;
  if (attacker.HasCondition(eConditionType::Strengthening)) rate += 500;
  if (defender.HasCondition(eConditionType::Hardening)) rate -= 500;
  if (attacker.HasCondition(eConditionType::Weaken)) rate -= 500;
  if (attacker.HasCondition(eConditionType::Berserk)) rate += 1000;
  if (defender.HasCondition(eConditionType::Flower) && !defender.FindEquipOrb(OrbId(eOrbType::Kampo))) rate += 1000;
  const uint32_t surrounded = GetEquippedOrbRate(OrbId(eOrbType::Surrounded), &defender);
  if (surrounded > 0) {
    // The defender's own adjacent hostiles count here: a rate of 20 with three of them takes off
    // 20 * 3 * 5 / 4 = 75, and never more than 500.
    rate -= std::min<int64_t>(int64_t{surrounded} * CountAdjacentHostiles(defender) * 5 / 4, 500);
  }
  rate += int64_t{10} * GetEquippedOrbRate(OrbId(eOrbType::Bleeding), &defender);
  if (HasBattleRunFlag(BattleRunFlag::HeartlessDrunk) && defender.category_ == eActorCategory::Boss) rate += 1000;
  rate += CrimePunishment(attacker, defender);
  if (HasStable(attacker, eStableState::VampireHunter) && HasTrait(defender, Trait::Vampire)) {
    rate += random.Range(250, 500);
  }
  // The clamp only guards the narrowing and is no floor at zero: Weaken against Hardening alone
  // gives 0, and further reductions go negative.
  return static_cast<int32_t>(std::clamp<int64_t>(rate, INT32_MIN, INT32_MAX));
}

// The attacker's cell sets the start value, with a stair taking precedence over a cell outside any
// room. The later halvings multiply: on a stair against a Scapegoat ally, 0.5 * 0.5 * 0.5 = 0.125.
float CalcAttackMultiplier(const CActor& attacker, const CActor& defender) {
  float m = 1.0f;
  if (const CCell* cell = CellOf(attacker)) {
    const auto* onCell = dynamic_cast<const CItem*>(cell->GetObj(eGameObjType::Item));
    if (onCell != nullptr && onCell->GetImpl() != nullptr && onCell->GetImpl()->IsCategory(eItemCategory::Stair)) {
      m = 0.5f;
    } else if (cell->GetRoomIndex() < 0) {
      m = 0.9f;
    }
  }
  if (AreAllies(attacker, defender)) m *= 0.5f;
  if (defender.HasCondition(eConditionType::Scapegoat)) m *= 0.5f;
  if (HasBattleRunFlag(BattleRunFlag::UnfeelingDrunk) && attacker.category_ == eActorCategory::Boss) m *= 0.5f;
  return m;
}

}  // namespace battle

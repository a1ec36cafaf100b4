// The orb and condition bonuses: killer and resist bonuses, relief, the
// fixed-damage defense factor and the hard defender's exception.
#include <algorithm>
#include <optional>

#include "game/actor/actor.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/characters.h"
#include "game/battle/battleservices.h"
#include "game/battle/battlesteps.h"
#include "game/item/orbeffects.h"

namespace battle {

namespace {

// Turns the worn orbs and active conditions of attacker and defender into the percent sums and
// flat amounts that the damage formulas apply. The attacker's orbs are gathered slot by slot so
// that one slot can be left out, while the defender's are asked for over the whole equipment. Race
// bonuses walk the other actor's race bits, condition bonuses its active conditions, and each
// match adds to the same sums. The sums stay in 64 bits until the end, where they are scaled to a
// fraction or clamped.
constexpr int kSuperhard = static_cast<int>(eConditionType::Superhard);
constexpr int kRaceBits = 32;

// An anti lookup's two parameters over the slots other than `excluded`,
// each absent when no slot has an entry.
struct SlotPair {
  std::optional<int32_t> first;
  std::optional<int32_t> second;
};

template <class Lookup>
SlotPair OverSlots(int excluded, Lookup&& lookup) {
  // The same two variables go through each slot's lookup, so a lookup sees what earlier slots left
  // in them. An excluded slot of -1 leaves nothing out, since slots count from 0.
  int32_t first = kOrbOutUnset;
  int32_t second = kOrbOutUnset;
  for (int slot = 0; slot < EquipSlotCount; ++slot) {
    if (slot != excluded) lookup(slot, first, second);
  }
  SlotPair out;
  if (first != kOrbOutUnset) out.first = first;
  if (second != kOrbOutUnset) out.second = second;
  return out;
}

SlotPair SlotAnti(eOrbType type, const CActor& actor, int excluded, int target) {
  return OverSlots(excluded, [&](int slot, int32_t& a, int32_t& b) {
    GetSlotAntiOrb(OrbId(type), &actor, slot, target, a, b);
  });
}

SlotPair SlotAntiDrain(eOrbType type, const CActor& actor, int excluded, int race) {
  return OverSlots(excluded, [&](int slot, int32_t& a, int32_t& b) {
    GetSlotAntiDrainOrb(OrbId(type), &actor, slot, race, a, b);
  });
}

int32_t SlotTargetRate(eOrbType type, const CActor& actor, int excluded, int target) {
  int32_t rate = 0;
  for (int slot = 0; slot < EquipSlotCount; ++slot) {
    if (slot != excluded) GetSlotTargetRateOrb(OrbId(type), &actor, slot, target, rate);
  }
  return rate;
}

// A present K after the amplifier, weakness and Weather steps.
std::optional<int64_t> AmplifiedKiller(std::optional<int32_t> k, int32_t amp, int32_t weakness,
                                       std::optional<int32_t> weather) {
  std::optional<int64_t> out;
  // An amplifier of 50 and a weakness of 20 turn a K of 30 into 130 * 30 / 100 = 39. The factor
  // stops at 0, so a weakness above 100 plus the amplifier cancels the bonus without turning it
  // negative.
  if (k) out = std::max<int64_t>(0, int64_t{amp} - weakness + 100) * *k / 100;
  // Weather is not amplified: it acts as a lower bound for the result and stands alone when there
  // is no K.
  if (weather) out = std::max<int64_t>(out.value_or(*weather), *weather);
  return out;
}

// The highest Resist and GetTolerance parameters of the defender against a
// race, each scaled by what its WeaknessRace orb leaves of them.
void ResistAgainstRace(const CActor& defender, int race, int64_t& p1, int64_t& p2) {
  int32_t a = kOrbOutUnset;
  int32_t b = kOrbOutUnset;
  GetEquippedAntiOrb(OrbId(eOrbType::Resist), &defender, race, a, b);
  GetEquippedAntiDrainOrb(OrbId(eOrbType::GetTolerance), &defender, race, a, b);
  int32_t weakness = 0;
  GetEquippedTargetRateOrb(OrbId(eOrbType::WeaknessRace), &defender, race, weakness);
  // A weakness of 25 leaves 75 percent, so a resist of 40 counts as 30; from 100 on nothing is
  // left.
  const int64_t d = std::max<int64_t>(0, 100 - int64_t{weakness});
  p1 = a * d / 100;
  p2 = b * d / 100;
}

template <class Each>
void ForEachRace(uint32_t bits, Each&& each) {
  for (int race = 0; race < kRaceBits; ++race) {
    if ((bits >> race & 1u) != 0) each(race);
  }
}

template <class Each>
void ForEachCondition(const CActor& actor, Each&& each) {
  for (int type = 0; type < ConditionTypeCount; ++type) {
    if (actor.conditions_.IsActive(type)) each(type);
  }
}

// Stops at the ends of the 32-bit range, where a plain cast would change the value.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

// Takes the best single slot, not a sum: rates of 10 and 30 in two slots give 30.
uint32_t GetMaxSlotOrbRate(eOrbType orbType, const CActor& actor, int excludedSlot) {
  uint32_t best = 0;
  for (int slot = 0; slot < EquipSlotCount; ++slot) {
    if (slot != excludedSlot) best = std::max(best, GetSlotOrbRate(OrbId(orbType), &actor, slot));
  }
  return best;
}

float GetReliefFactor(const CActor* attacker, const CActor& defender) {
  uint32_t r = GetEquippedOrbRate(OrbId(eOrbType::Relief), &defender);
  // Bosses get through half of the relief. The halving comes before the test against 100, so a
  // rate of 150 still leaves a boss 25 percent of the damage and anyone else none.
  if (attacker != nullptr && attacker->category_ == eActorCategory::Boss) r /= 2;
  // Needed before the subtraction below, which is unsigned and would wrap for a rate above 100.
  if (r > 100) return 0.0f;
  return static_cast<float>(100 - r) * 0.01f;
}

void CalcKillerBonus(float& fraction, int32_t& flat, const CActor& attacker, const CActor& defender,
                     int excludedSlot) {
  // No race has the number -1, so without the condition or the service the comparison with the
  // race killer's target never holds.
  int target = -1;
  if (attacker.HasCondition(eConditionType::RaceKiller) && BattleServices::getInstance().raceKillerTarget) {
    target = BattleServices::getInstance().raceKillerTarget(attacker);
  }
  const bool serialKiller = HasStable(attacker, eStableState::SerialKiller);
  const bool allKiller = HasStable(attacker, eStableState::AllKiller);
  int64_t sum = 0;
  int64_t flatSum = 0;
  // Runs once per race bit, so a defender of two races can feed the sums twice; with AllKiller and
  // no orbs that makes 25 + 25 = 50.
  ForEachRace(defender.raceBits_, [&](int race) {
    SlotPair killer = SlotAnti(eOrbType::Killer, attacker, excludedSlot, race);
    const SlotPair amp = SlotAnti(eOrbType::KillerAmp, attacker, excludedSlot, race);
    const int32_t weakness = SlotTargetRate(eOrbType::WeaknessRace, attacker, excludedSlot, race);
    const SlotPair weather = SlotAntiDrain(eOrbType::Weather, attacker, excludedSlot, race);
    int32_t raised = 0;
    if (race == target) {
      raised = HasTrait(attacker, Trait::DoublesRaceKiller) ? 50 : 25;
    } else if ((race == static_cast<int>(eActorRace::Human) && serialKiller) || allKiller) {
      raised = 25;
    }
    // The raise is a minimum for the percent part, not an addition: an orb of 40 stays 40 and a
    // missing one becomes 25 or 50. It comes before the amplifier, which therefore scales the
    // raised value too.
    if (raised > 0) killer.first = std::max(killer.first.value_or(raised), raised);
    if (auto k1 = AmplifiedKiller(killer.first, amp.first.value_or(0), weakness, weather.first)) sum += *k1;
    if (auto k2 = AmplifiedKiller(killer.second, amp.second.value_or(0), weakness, weather.second)) flatSum += *k2;
  });
  const auto conditionKiller = [&](int type) {
    const SlotPair c = SlotAnti(eOrbType::CondKiller, attacker, excludedSlot, type);
    if (!c.first && !c.second) return;
    const SlotPair b = SlotAnti(eOrbType::CondKillerAmp, attacker, excludedSlot, type);
    if (c.first) sum += int64_t{*c.first} * (int64_t{b.first.value_or(0)} + 100) / 100;
    if (c.second) flatSum += int64_t{*c.second} * (int64_t{b.second.value_or(0)} + 100) / 100;
  };
  ForEachCondition(defender, conditionKiller);
  // OverHard counts as the Superhard condition for condition killers. The second test keeps a
  // defender who has both from being counted twice.
  if (HasStable(defender, eStableState::OverHard) && !defender.conditions_.IsActive(kSuperhard)) {
    conditionKiller(kSuperhard);
  }
  const uint32_t h = GetMaxSlotOrbRate(eOrbType::HalfReduction, attacker, excludedSlot);
  // Shrinks only the percent sum: a rate of 30 turns 50 into 35, and the flat sum keeps its full
  // size. Capping the rate at 100 keeps the sign from flipping.
  if (h > 0) sum = (100 - int64_t{std::min(h, 100u)}) * sum / 100;
  // A sum of 50 becomes 0.5, or 0.25 against ReliefKiller, which leaves the flat part alone.
  fraction = static_cast<float>(sum) * (HasStable(defender, eStableState::ReliefKiller) ? 0.005f : 0.01f);
  flat = Clamp32(flatSum);
}

// Mirror of CalcKillerBonus: the attacker's races and conditions are matched against the
// defender's orbs. It has no excluded slot, because a swing leaves out only slots of the attacker.
void CalcResistBonus(float& fraction, int32_t& flat, const CActor& attacker, const CActor& defender) {
  int64_t sum = 0;
  int64_t flatSum = 0;
  ForEachRace(attacker.raceBits_, [&](int race) {
    int64_t p1 = 0;
    int64_t p2 = 0;
    ResistAgainstRace(defender, race, p1, p2);
    sum += p1;
    flatSum += p2;
  });
  ForEachCondition(attacker, [&](int type) {
    int32_t c1 = kOrbOutUnset;
    int32_t c2 = kOrbOutUnset;
    GetEquippedAntiOrb(OrbId(eOrbType::CondResist), &defender, type, c1, c2);
    sum += c1;
    flatSum += c2;
  });
  const uint32_t s = GetEquippedOrbRate(OrbId(eOrbType::Suppression), &defender);
  // Suppression is read from the defender, so it weakens the wearer's own resistances, and only
  // their percent part.
  if (s > 0) sum = (100 - int64_t{std::min(s, 100u)}) * sum / 100;
  fraction = static_cast<float>(sum) * (HasStable(attacker, eStableState::ReliefResist) ? 0.005f : 0.01f);
  flat = Clamp32(flatSum);
}

// Variant for fixed damage and thrown equipment, used in place of the killer and resist pair. The
// resists multiply one after another here instead of being summed.
void CalcDefenseFactor(float& factor, float& flat, const CActor* attacker, const CActor& defender) {
  factor = RemainingShare(GetEquippedOrbRate(OrbId(eOrbType::Relief), &defender));
  flat = 0.0f;
  // Damage without an attacker is still reduced by relief, but has no race or condition to resist.
  if (attacker == nullptr) return;
  const float x = RemainingShare(GetEquippedOrbRate(OrbId(eOrbType::Suppression), &defender));
  int64_t flatSum = 0;
  ForEachRace(attacker->raceBits_, [&](int race) {
    int64_t p1 = 0;
    int64_t p2 = 0;
    ResistAgainstRace(defender, race, p1, p2);
    // Resists count at half strength: a p1 of 40 with no suppression (x = 1) multiplies the factor
    // by 0.8, and a second one like it brings it to 0.64.
    factor *= 1.0f - static_cast<float>(p1) * x * 0.005f;
    flatSum += p2;
  });
  ForEachCondition(*attacker, [&](int type) {
    int32_t c1 = kOrbOutUnset;
    int32_t c2 = kOrbOutUnset;
    GetEquippedAntiOrb(OrbId(eOrbType::CondResist), &defender, type, c1, c2);
    factor *= 1.0f - static_cast<float>(c1) * x * 0.005f;
    flatSum += c2;
  });
  flat = static_cast<float>(flatSum) * 0.5f;
}

// Lets CalcNormalDamage skip its fixed result of 1 for hard defenders. One positive parameter is
// enough, percent or flat, and amplifiers are not looked at.
bool HasHardDefenderKiller(const CActor& attacker, const CActor& defender, int excludedSlot) {
  const auto positive = [](const SlotPair& p) { return p.first.value_or(0) > 0 || p.second.value_or(0) > 0; };
  bool found = false;
  ForEachRace(defender.raceBits_, [&](int race) {
    found = found || positive(SlotAnti(eOrbType::Killer, attacker, excludedSlot, race)) ||
            positive(SlotAntiDrain(eOrbType::Weather, attacker, excludedSlot, race));
  });
  if (found) return true;
  ForEachCondition(defender, [&](int type) {
    found = found || positive(SlotAnti(eOrbType::CondKiller, attacker, excludedSlot, type));
  });
  // Superhard is asked for once more because an OverHard defender need not have the condition
  // active.
  return found || positive(SlotAnti(eOrbType::CondKiller, attacker, excludedSlot, kSuperhard));
}

}  // namespace battle

#pragma once
// The shared steps of the damage formulas, callable alone: status factors,
// equipment ratings, the extra attack and defense draws, the defense curve
// (battlerating.cpp), and the orb and condition bonuses, attack rate and
// multiplier (battlebonus.cpp, battlerate.cpp).
//
// An equipment-based actor is the player, a partner that was not summoned,
// or any actor holding an item in its weapon slot (shield slot for defense);
// the others use the monster values (attack, power, add attack and defense).
// Orb rates above 100 count as 100 wherever a step takes (100 - rate), so no
// factor turns damage negative. Main thread only.
#include <cstdint>

#include "game/actor/actorflags.h"
#include "game/item/orbdata.h"

class CActor;
class IBattleRandom;

namespace battle {

using ::OrbId;

bool IsEquipAttacker(const CActor& actor);
bool IsEquipDefender(const CActor& actor);
// Different actors, both player side or both bosses.
bool AreAllies(const CActor& a, const CActor& b);
bool HasStable(const CActor& actor, eStableState state);

// (100 - min(rate, 100)) / 100 for a rate above 0, else 1.
float RemainingShare(uint32_t rate);

// The equipment rating curve and the augment curve.
int32_t EquipRating(int32_t value);
int32_t AugmentRating(int32_t augment);

float GetLevelFactor(const CActor& actor);
float GetPowerFactor(const CActor& actor);
int32_t GetEquipAttackRating(const CActor& actor, int excludedSlot);
int32_t GetEquipDefenseRating(const CActor& actor);
int32_t RollExtraAttack(const CActor& actor, int excludedSlot, int32_t bonus, IBattleRandom& random);
int32_t RollExtraDefense(const CActor& actor, int32_t bonus, IBattleRandom& random);
// The multiplier of a defense value m (single precision).
float DefenseCurve(float m);
float CalcDefenseMultiplier(const CActor& defender, float resist, float scale);

// The highest slot rate over the slots other than excludedSlot.
uint32_t GetMaxSlotOrbRate(eOrbType orbType, const CActor& actor, int excludedSlot);
// Relief: 0 with a rate above 100, else (100 - rate) / 100; the rate is
// halved against a boss attacker.
float GetReliefFactor(const CActor* attacker, const CActor& defender);
void CalcKillerBonus(float& fraction, int32_t& flat, const CActor& attacker, const CActor& defender,
                     int excludedSlot);
void CalcResistBonus(float& fraction, int32_t& flat, const CActor& attacker, const CActor& defender);
// The defense step of the fixed and thrown formulas; the attacker may be null.
void CalcDefenseFactor(float& factor, float& flat, const CActor* attacker, const CActor& defender);
// Whether the attacker's slots other than excludedSlot carry a Killer or
// Weather orb against a race of the defender, or a CondKiller orb against
// one of its conditions (or Superhard), with a parameter above 0.
bool HasHardDefenderKiller(const CActor& attacker, const CActor& defender, int excludedSlot);

int CountAdjacentHostiles(const CActor& actor);
// Thousandths (1000 = x1).
int32_t CalcAttackRate(const CActor& attacker, const CActor& defender, IBattleRandom& random);
float CalcAttackMultiplier(const CActor& attacker, const CActor& defender);

}  // namespace battle

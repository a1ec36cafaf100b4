#pragma once
// BattleContext: one hit's calculation. A caller fills it on its stack with
// the attacker, the target and either the attack's values or a thrown item,
// asks for the hit roll (CheckHit, battlehit.cpp) and the damage of one hit by
// damage formula (battledamage.cpp). The shared steps (ratings, defense,
// killer and resist bonuses, attack rate and multiplier) are in
// battlesteps.h.
//
// Nothing in the actors changes but two things the rules ask for: coins
// thrown by the ZenyAttack and ThrowingCoins orbs leave the player's money,
// and the critical flag is set for the caller's presentation. Every draw
// comes from the context's random source in the order the rules take them.
// Main thread only.
#include <cstdint>

#include "game/battle/battlerandom.h"

class CActor;
class IGameObj;
class IItemImpl;

// The attack type of an attack and of a damage request; the values above
// RangedSkill only name causes and always hit.
enum class eAttackType : uint8_t {
  Melee = 0, Shot = 1, Barrage = 2, Throw = 3, Skill = 4, RangedSkill = 5,
  Item = 7,       // items' effects on whoever eats or holds them
  Collision = 10,
  Trap = 12,      // traps and what acts as one (the danger draft's curse)
  Landform = 13,  // landforms' effects on actors
  EquipOrb = 17, ScriptKill = 18,
};

enum class eDamageFormula : uint8_t {
  Normal = 0, Skill = 1, Fixed = 2, Item = 3, Ratio = 4,
  InstantDefeat = 5,  // computes nothing here; the method defeats the target itself
  ConditionOnly = 6,
};

// What the calculation reads of an attack method: the attack method fills
// one from its own fields (its defaults are those of a new method).
struct BattleAttack {
  static constexpr uint8_t kPiercingFlag = 0x04;  // bit 2 of the flags byte: defense is pierced

  eAttackType attackType = eAttackType::Melee;
  eDamageFormula formula = eDamageFormula::Normal;
  uint8_t flags = 0;
  int8_t accuracy = 100;   // percent
  int8_t criticalRate = 0; // percent
  float power = 1.0f;
  float defenseScale = 1.0f;
  int32_t fixedDamage = 0;
  uint8_t counter = 0;     // set on counter attacks
  int16_t skillId = 0;     // 0 for a plain attack

  bool IsPiercing() const { return (flags & kPiercingFlag) != 0; }
  bool IsRanged() const { return attackType == eAttackType::Shot || attackType == eAttackType::RangedSkill; }
};

class BattleContext {
 public:
  // Values of the finishing step.
  static constexpr int32_t kDamageCap = 999999999;

  void Init(CActor* attacker, IGameObj* defender, const BattleAttack* attack);
  void InitForItem(CActor* attacker, IGameObj* defender, IItemImpl* item);

  // The damage of one hit by formula; 0 when nothing applies.
  int32_t CalcDamage(eDamageFormula formula);
  // Formula 0 for one swing: 0 the main hand, 1 a dual wielder's second
  // weapon, any other value no particular hand.
  int32_t CalcNormalDamage(int swing);
  int32_t CalcSkillDamage();
  int32_t CalcItemDamage();
  // Formula 2 for a value of the caller's.
  int32_t CalcFixedDamageValue(float value);
  // Formula 4 with the share for player-side defenders.
  int32_t CalcRatioDamageValue(int percent);

  // Whether one attack of the type hits (battlehit.cpp).
  bool CheckHit(eAttackType type, int swing);

  CActor* attacker = nullptr;
  IGameObj* defender = nullptr;
  const BattleAttack* attack = nullptr;
  IItemImpl* item = nullptr;
  bool critical = false;  // out: set by formulas 0 and 1
  // Where the draws come from; the game's generator unless a test scripts it.
  IBattleRandom* random = &GameBattleRandom();

 private:
  // The defender as an actor that can take damage; null when it is none.
  CActor* DamageableDefender() const;
  // Below 1.5: 1 or 2 by one draw; the cap when asked; else rounded.
  int32_t Finish(float value, bool capped);
  // The coin steps of formulas 0 and 1.
  float SpendNormalCoins(float x);
  float SpendThrownCoins(float x);
};

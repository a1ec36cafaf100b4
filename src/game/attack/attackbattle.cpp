// The battle calculation's view of an attack method's parameter block.
#include "game/attack/attackmethod.h"

// Copies the parameter block into a fresh BattleAttack, casting the stored kind and formula to the
// battle enums. The skill id comes from the virtual GetSkillId, so the derived class decides it.
BattleAttack CAttackMethod::GetBattleAttack() const {
  BattleAttack attack;
  attack.attackType = static_cast<eAttackType>(attackKind_);
  attack.formula = static_cast<eDamageFormula>(damageFormula_);
  attack.flags = flags_;
  attack.accuracy = accuracy_;
  attack.criticalRate = criticalRate_;
  attack.power = power_;
  attack.defenseScale = defenseRate_;
  attack.fixedDamage = fixedDamage_;
  attack.counter = counter_ ? 1 : 0;
  attack.skillId = GetSkillId();
  return attack;
}

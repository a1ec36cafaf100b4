#pragma once
// The winged boss's and its casters' screen sets and skill ids, named once
// here for every file of theirs.
#include "game/actor/skillids.h"
#include "game/script/drawenums.h"

namespace bramvelle {

// Screen sets (their names in the animation list).
inline constexpr eAnim BossBramvelleWait{73};  // the body
inline constexpr eAnim BossBramvelleAttack{74};
inline constexpr eAnim BossBramvelleWingAttack{75};
inline constexpr eAnim BossBramvelleDeath{76};
inline constexpr eAnim BramvelleFireBoll{77};
inline constexpr eAnim BramvelleFireBoll_lowerL{78};
inline constexpr eAnim BramvelleFireBoll_lowerR{79};
inline constexpr eAnim Hit_FireBoll{80};
inline constexpr eAnim BramvelleMeltRay_Attack{81};
inline constexpr eAnim BramvelleMeltRay_Hit{82};
inline constexpr eAnim DarmMatterMagicHit{83};
inline constexpr eAnim DarkmatterAura{84};

// Skill ids; the fireball counts as a shot.
inline constexpr eSkillId Kafrizz{1};
inline constexpr eSkillId CaloricFeather{233};
inline constexpr eSkillId MeltRay{234};
inline constexpr eSkillId CreateDarkmatter{235};
inline constexpr eSkillId WingSwing{236};
inline constexpr eSkillId ChargeInferno{237};

}  // namespace bramvelle

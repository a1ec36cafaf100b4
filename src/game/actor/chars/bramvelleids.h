#pragma once
// The winged boss's and its casters' skill ids, named once here for every
// file of theirs.
#include "game/actor/skillids.h"

namespace bramvelle {

// The fireball counts as a shot.
inline constexpr eSkillId Kafrizz{1};
inline constexpr eSkillId CaloricFeather{233};
inline constexpr eSkillId MeltRay{234};
inline constexpr eSkillId CreateDarkmatter{235};
inline constexpr eSkillId WingSwing{236};
inline constexpr eSkillId ChargeInferno{237};

}  // namespace bramvelle

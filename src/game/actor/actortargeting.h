#pragma once
// What a behaviour's target classification and its movement steps share: the
// sight ranges, the distance they measure in and whether a method acts on a
// classified target.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/attackmethod.h"

namespace actortargeting {

// Sight within the room (widened by 1) or one cell in corridors; 4 for the
// pull of a Scapegoat.
inline constexpr int32_t kSightRange = 1;
inline constexpr int32_t kScapegoatRange = 4;

inline int Chebyshev(const Orrin::Primitive::QzPoint& a, const Orrin::Primitive::QzPoint& b) {
  return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// The method would act on the entry's target: relation, reach and its own test.
inline bool Qualifies(const CAttackMethod& method, CActor* user, const ActorTargetEntry& entry) {
  const bool relationFits = method.TargetsAllies() ? entry.relation == 1 : entry.relation != 1;
  return relationFits && method.IsInReach(user, entry.target) && method.CanTarget(user, entry.target);
}

}  // namespace actortargeting

#pragma once
// Death records for the victims, as a resolution hands them to the behaviours.
#include <initializer_list>
#include <vector>

#include "game/dungeon/turnrules.h"

namespace orrin::test {

inline std::vector<DeadInfo> DeathsOf(std::initializer_list<CActor*> victims) {
  std::vector<DeadInfo> out;
  for (CActor* victim : victims) out.push_back(DeadInfo{.victim = victim});
  return out;
}

}  // namespace orrin::test

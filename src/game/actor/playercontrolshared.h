#pragma once
// What the player controller's input and running halves share: the visit's
// hooks, the cross menu they open and the sound helper.
#include <cstdint>

#include "game/actor/playercontroller.h"

namespace playercontrol {

// The cross menu (eMenuType).
inline constexpr int32_t kMenuCross = 0;

inline PlayerControlServices& Services() { return PlayerControlServices::Get(); }

inline void PlaySe(int32_t id) {
  if (Services().playSe) Services().playSe(id);
}

}  // namespace playercontrol

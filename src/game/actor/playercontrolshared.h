#pragma once
// What the player controller's input and running halves share: the visit's
// hooks and the sound helper.
#include <cstdint>

#include "game/actor/playercontroller.h"

namespace playercontrol {

inline PlayerControlServices& Services() { return PlayerControlServices::getInstance(); }

inline void PlaySe(int32_t id) {
  if (Services().playSe) Services().playSe(id);
}

}  // namespace playercontrol

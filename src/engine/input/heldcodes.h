#pragma once
// What the key configuration asks of the input devices while it waits for a
// new binding: whether the keyboard or the pad is there, and whether one of
// its codes is held now (an engine key code for the keyboard, a button index
// for the pad). The game's answer reads the framework's device table and the
// input system's devices; tests hand in their own. Main thread only.
#include "engine/input/inputdevice.h"

namespace Orrin::InputSystem {

class IHeldCodes {
 public:
  virtual ~IHeldCodes() = default;
  // kind is Keyboard or GamePad; any other kind is never connected.
  virtual bool isConnected(DeviceKind kind) const = 0;
  virtual bool isHeld(DeviceKind kind, int code) const = 0;
};

// The devices the game runs with: the framework's keyboard and first pad
// slot for the connection, the input system's free keyboard and pad for the
// codes. Without an input system nothing is held.
const IHeldCodes& gameHeldCodes();

}  // namespace Orrin::InputSystem

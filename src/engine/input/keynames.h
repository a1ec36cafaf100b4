#pragma once
// The three numberings of keys the engine layer meets, and the fixed tables
// between them:
//   - engine key codes 0..143, the game's own numbering of keyboard keys, used
//     in key bindings and, by name, in the key configuration file;
//   - framework key codes 0..133 (vx/input/keycodes.h): keyboard 0..107,
//     mouse 108..113, joystick buttons 114..133;
//   - game-pad button indices 0..23 of the pad device, and the four stick axes.
// The tables are constant data; the key-code map is built on first use.
#include <cstdint>

#include "vx/text/wstring.h"

namespace Orrin::InputSystem {

inline constexpr int EngineKeyCount = 144;
inline constexpr int PadButtonCount = 24;    // pad-device buttons 0..23
inline constexpr int PadButtonNameCount = 28;  // the buttons, then "LEFT_X" .. "RIGHT_Y"

// The pad device's button indices.
enum PadButtonIndex : int {
  PadUp = 0,
  PadDown = 1,
  PadRight = 2,
  PadLeft = 3,
  PadCircle = 4,
  PadCross = 5,
  PadTriangle = 6,
  PadSquare = 7,
  PadStart = 8,
  PadSelect = 9,
  PadR1 = 10,
  PadL1 = 11,
  PadR2 = 12,
  PadL2 = 13,
  PadR3 = 14,
  PadL3 = 15,
  PadLeftStickUp = 16,  // then down, right, left
  PadRightStickUp = 20,  // then down, right, left
  PadNoButton = 24,
};

// The name of an engine key code, as the key configuration file stores it;
// null for a code outside 0..143.
const char* getKeyName(int engineCode);

// The framework key code of an engine key code; -1 when the key has no
// framework key (it then never registers as down).
int lookupKeyCode(int engineCode);

// The framework's name of a framework key code (0..133); "None" for -1 and for
// any code outside the table.
vx::WStringView getFrameworkKeyName(int frameworkCode);

// The name of a pad button (0..23) or stick axis (24..27); empty outside.
vx::WStringView getPadButtonName(int index);

}  // namespace Orrin::InputSystem

#pragma once
// The framework's key-code space shared by every input device:
// 0..107 keyboard keys, 108..113 mouse buttons, 114..133 pad and joystick
// buttons, -1 no key. Settings store keys by name.
#include <cstdint>

#include "vx/text/wstring.h"

namespace vx {

constexpr int KeyNone = -1;
constexpr int KeyKeyboardFirst = 0;
constexpr int KeyKeyboardCount = 108;
constexpr int KeyMouseFirst = 108;
constexpr int KeyMouseCount = 6;
constexpr int KeyJoystickFirst = 114;
constexpr int KeyJoystickCount = 20;
constexpr int KeyNamedCount = 134;

// A few codes the framework refers to by name.
enum KeyCode : int {
  KeyBackspace = 0,
  KeyDelete = 1,
  KeyTab = 2,
  KeyReturn = 4,
  KeyEscape = 6,
  KeySpace = 7,
  KeyKeypad0 = 8,  // the keypad: 0 to 9, then . / * - + Enter =
  KeyKeypadEquals = 24,
  KeyUpArrow = 25,
  KeyDownArrow = 26,
  KeyRightArrow = 27,
  KeyLeftArrow = 28,
  KeyHome = 30,
  KeyEnd = 31,
  KeyF1 = 34,
  KeyF2 = 35,
  KeyF12 = 45,
  KeyA = 67,
  KeyLShift = 96,
  KeyRShift = 97,
  KeyLCtrl = 98,
  KeyRCtrl = 99,
  KeyLAlt = 100,
  KeyRAlt = 101,
  KeyMouse0 = 108,
  KeyJoystickButton0 = 114,
};

// The name of a code 0..133, "None" for -1. Codes outside that range are not allowed.
WStringView getKeyName(int code);
// The code of a name, -1 when no name matches. Names that occur twice map to the lower code.
int getKeyCode(WStringView name);

}  // namespace vx

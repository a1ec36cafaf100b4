/*
 * Translates between key codes and the names that settings store. One table, indexed by code,
 * serves both directions: getKeyName reads it directly, and getKeyCode searches a hash map built
 * from it on first use. The two are not exact inverses, as four names stand for two codes each.
 */
#include "vx/input/keycodes.h"

#include <array>
#include <mutex>
#include <unordered_map>

#include "vx/text/encoding.h"

namespace vx {

namespace {

// The position is the key code, so no entry may move: LShift must stay at 96 and Mouse0 at 108. A
// dropped entry still compiles and leaves a null pointer at the end.
constexpr std::array<const char16_t*, KeyNamedCount> kKeyNames = {
    u"BS", u"Del", u"Tab", u"Clear", u"Return", u"Pause", u"Esc", u"Space",
    u"keypad0 ", u"keypad1 ", u"keypad2 ", u"keypad3 ", u"keypad4 ",
    u"keypad5 ", u"keypad6 ", u"keypad7 ", u"keypad8 ", u"keypad9 ",
    u".", u"/", u"*", u"-", u"+", u"Enter", u"=",
    u"UpArrow", u"DownArrow", u"RightArrow", u"LeftArrow",
    u"Ins", u"Home", u"End", u"PgUp", u"PgDn",
    u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"F7", u"F8", u"F9", u"F10", u"F11", u"F12",
    u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9",
    u"'", u",", u"-", u".", u"/", u";", u"=", u"[", u"\\", u"]", u"`",
    u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I", u"J", u"K", u"L", u"M",
    u"N", u"O", u"P", u"Q", u"R", u"S", u"T", u"U", u"V", u"W", u"X", u"Y", u"Z",
    u"NumLock", u"Caps", u"ScrLk",
    u"LShift", u"RShift", u"LCtrl", u"RCtrl", u"LAlt", u"RAlt", u"LWin", u"RWin",
    u"Help", u"PSc", u"SRq", u"Break",
    u"Mouse0", u"Mouse1", u"Mouse2", u"Mouse3", u"Mouse4", u"Mouse5",
    u"JoystickButton0", u"JoystickButton1", u"JoystickButton2", u"JoystickButton3",
    u"JoystickButton4", u"JoystickButton5", u"JoystickButton6", u"JoystickButton7",
    u"JoystickButton8", u"JoystickButton9", u"JoystickButton10", u"JoystickButton11",
    u"JoystickButton12", u"JoystickButton13", u"JoystickButton14", u"JoystickButton15",
    u"JoystickButton16", u"JoystickButton17", u"JoystickButton18", u"JoystickButton19",
};

}  // namespace

WStringView getKeyName(int code) {
  // Tested before the cast, which would turn -1 into a huge index.
  if (code == KeyNone) return u"None";
  return kKeyNames[static_cast<size_t>(code)];
}

int getKeyCode(WStringView name) {
  // Looked up by identifier, as the names are stored by their hash elsewhere.
  static const std::unordered_map<uint32_t, int> byId = [] {
    std::unordered_map<uint32_t, int> map;
    // emplace keeps the first entry for a repeated name: "-" is both 21 and 58 and yields 21.
    for (int code = 0; code < KeyNamedCount; ++code) map.emplace(makeStringId(WStringView(kKeyNames[code])), code);
    return map;
  }();
  const auto it = byId.find(makeStringId(name));
  return it == byId.end() ? KeyNone : it->second;
}

}  // namespace vx

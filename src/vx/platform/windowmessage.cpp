/*
 * Translates virtual keys to framework key codes through a 256-entry table that is filled at
 * compile time and only read afterwards.
 */
#include "vx/platform/windowmessage.h"

#include <array>

namespace vx {

namespace {

struct VirtualKeyTable {
  std::array<int8_t, 256> codes{};

  constexpr VirtualKeyTable() {
    // Missing entries need -1 because 0 is a real code, the one for VK_BACK.
    for (auto& c : codes) c = -1;
    set(VK_LBUTTON, 108);
    set(VK_RBUTTON, 109);
    set(VK_MBUTTON, 110);
    set(VK_CANCEL, 107);
    set(VK_BACK, 0);
    set(VK_TAB, 2);
    set(VK_CLEAR, 3);
    set(VK_RETURN, 4);
    set(VK_SHIFT, 96);
    set(VK_LSHIFT, 96);
    set(VK_RSHIFT, 97);
    set(VK_CONTROL, 98);
    set(VK_LCONTROL, 98);
    set(VK_RCONTROL, 99);
    set(VK_MENU, 100);
    set(VK_LMENU, 100);
    set(VK_RMENU, 101);
    set(VK_PAUSE, 5);
    set(VK_CAPITAL, 94);
    set(VK_ESCAPE, 6);
    set(VK_SPACE, 7);
    set(VK_PRIOR, 32);
    set(VK_NEXT, 33);
    set(VK_END, 31);
    set(VK_HOME, 30);
    set(VK_LEFT, 28);
    set(VK_UP, 25);
    set(VK_RIGHT, 27);
    set(VK_DOWN, 26);
    set(VK_SNAPSHOT, 105);
    set(VK_INSERT, 29);
    set(VK_DELETE, 1);
    set(VK_HELP, 104);
    // The digit 3 (0x33) becomes 49.
    for (int i = 0; i < 10; ++i) set(VK_0 + i, 46 + i);
    // The letter C (0x43) becomes 69.
    for (int i = 0; i < 26; ++i) set(VK_A + i, 67 + i);
    set(VK_LWIN, 102);
    set(VK_RWIN, 103);
    // Numpad 5 (0x65) becomes 13, a different code from the 51 of the digit row.
    for (int i = 0; i < 10; ++i) set(VK_NUMPAD0 + i, 8 + i);
    set(VK_MULTIPLY, 20);
    set(VK_ADD, 22);
    set(VK_SUBTRACT, 21);
    set(VK_DECIMAL, 18);
    set(VK_DIVIDE, 19);
    // F1 to F12 take 34 to 45; F13 and above keep -1.
    for (int i = 0; i < 12; ++i) set(VK_F1 + i, 34 + i);
    set(VK_NUMLOCK, 93);
    set(VK_SCROLL, 95);
    set(VK_OEM_1, 61);
    set(VK_OEM_PLUS, 62);
    set(VK_OEM_COMMA, 57);
    set(VK_OEM_MINUS, 58);
    set(VK_OEM_PERIOD, 59);
    set(VK_OEM_2, 60);
    set(VK_OEM_3, 66);
    set(VK_OEM_4, 63);
    set(VK_OEM_5, 64);
    set(VK_OEM_6, 65);
    set(VK_OEM_7, 56);
  }

  // Codes must fit in int8_t, at most 127; the largest used here is 110.
  constexpr void set(int virtualKey, int code) { codes[static_cast<size_t>(virtualKey)] = static_cast<int8_t>(code); }
};

constexpr VirtualKeyTable kVirtualKeys;

}  // namespace

int32_t virtualKeyToKeyCode(uint64_t virtualKey) {
  // Checked on all 64 bits before indexing, so 0x141 gives -1 instead of the code for A (0x41).
  if (virtualKey >= kVirtualKeys.codes.size()) return -1;
  return kVirtualKeys.codes[virtualKey];
}

}  // namespace vx

#pragma once
// The window messages the framework's window procedure understands, as a
// portable record. The platform layer translates its own events into these
// (one system event may become several messages) and hands them to
// vx::windowProcedure; tests build them by hand.
//
// Message ids, flags and virtual-key codes keep the classic desktop numbering,
// so the procedure's tables read the same on every platform.
#include <cstdint>
#include <optional>

#include "vx/platform/nativewindowhandle.h"

namespace vx {

// Message ids.
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_MOVE = 0x0003;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_INPUT = 0x00FF;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCHAR = 0x0106;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_XBUTTONDOWN = 0x020B;
constexpr uint32_t WM_XBUTTONUP = 0x020C;
constexpr uint32_t WM_MOUSEHWHEEL = 0x020E;
constexpr uint32_t WM_DEVICECHANGE = 0x0219;
constexpr uint32_t WM_ENTERSIZEMOVE = 0x0231;
constexpr uint32_t WM_EXITSIZEMOVE = 0x0232;

// WM_SIZE wParam.
constexpr uint64_t SIZE_RESTORED = 0;
constexpr uint64_t SIZE_MINIMIZED = 1;
constexpr uint64_t SIZE_MAXIMIZED = 2;

// WM_ACTIVATE wParam (low word).
constexpr uint64_t WA_INACTIVE = 0;
constexpr uint64_t WA_ACTIVE = 1;
constexpr uint64_t WA_CLICKACTIVE = 2;

// WM_SYSCOMMAND wParam (the low four bits are the system's own).
constexpr uint64_t SC_SCREENSAVE = 0xF140;
constexpr uint64_t SC_MONITORPOWER = 0xF170;

// WM_DEVICECHANGE wParam.
constexpr uint64_t DBT_DEVNODES_CHANGED = 0x0007;

// Key-state flags in the low word of a mouse message's wParam.
constexpr uint64_t MK_LBUTTON = 0x0001;
constexpr uint64_t MK_RBUTTON = 0x0002;
constexpr uint64_t MK_SHIFT = 0x0004;
constexpr uint64_t MK_CONTROL = 0x0008;
constexpr uint64_t MK_MBUTTON = 0x0010;
constexpr uint64_t MK_XBUTTON1 = 0x0020;
constexpr uint64_t MK_XBUTTON2 = 0x0040;

// One notch of the wheel.
constexpr int WHEEL_DELTA = 120;

// Key messages' lParam: bit 29 is set when Alt was held.
constexpr int64_t KF_ALTDOWN_BIT = int64_t{1} << 29;

// Raw input packets.
constexpr uint32_t RIM_TYPEMOUSE = 0;
constexpr uint32_t RIM_TYPEKEYBOARD = 1;
constexpr uint32_t RIM_TYPEHID = 2;

// Raw keyboard flags.
constexpr uint16_t RI_KEY_MAKE = 0x0000;
constexpr uint16_t RI_KEY_BREAK = 0x0001;
constexpr uint16_t RI_KEY_E0 = 0x0002;
constexpr uint16_t RI_KEY_E1 = 0x0004;

// Raw mouse usFlags.
constexpr uint16_t MOUSE_MOVE_RELATIVE = 0x0000;
constexpr uint16_t MOUSE_MOVE_ABSOLUTE = 0x0001;

// Raw mouse usButtonFlags.
constexpr uint16_t RI_MOUSE_LEFT_BUTTON_DOWN = 0x0001;
constexpr uint16_t RI_MOUSE_LEFT_BUTTON_UP = 0x0002;
constexpr uint16_t RI_MOUSE_RIGHT_BUTTON_DOWN = 0x0004;
constexpr uint16_t RI_MOUSE_RIGHT_BUTTON_UP = 0x0008;
constexpr uint16_t RI_MOUSE_MIDDLE_BUTTON_DOWN = 0x0010;
constexpr uint16_t RI_MOUSE_MIDDLE_BUTTON_UP = 0x0020;
constexpr uint16_t RI_MOUSE_BUTTON_4_DOWN = 0x0040;
constexpr uint16_t RI_MOUSE_BUTTON_4_UP = 0x0080;
constexpr uint16_t RI_MOUSE_BUTTON_5_DOWN = 0x0100;
constexpr uint16_t RI_MOUSE_BUTTON_5_UP = 0x0200;
constexpr uint16_t RI_MOUSE_WHEEL = 0x0400;

// Virtual keys.
constexpr uint16_t VK_LBUTTON = 0x01;
constexpr uint16_t VK_RBUTTON = 0x02;
constexpr uint16_t VK_CANCEL = 0x03;
constexpr uint16_t VK_MBUTTON = 0x04;
constexpr uint16_t VK_XBUTTON1 = 0x05;
constexpr uint16_t VK_XBUTTON2 = 0x06;
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_CLEAR = 0x0C;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t VK_CONTROL = 0x11;
constexpr uint16_t VK_MENU = 0x12;
constexpr uint16_t VK_PAUSE = 0x13;
constexpr uint16_t VK_CAPITAL = 0x14;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21;
constexpr uint16_t VK_NEXT = 0x22;
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_SNAPSHOT = 0x2C;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
constexpr uint16_t VK_HELP = 0x2F;
constexpr uint16_t VK_0 = 0x30;  // '0'..'9' are 0x30..0x39
constexpr uint16_t VK_A = 0x41;  // 'A'..'Z' are 0x41..0x5A
constexpr uint16_t VK_C = 0x43;
constexpr uint16_t VK_V = 0x56;
constexpr uint16_t VK_X = 0x58;
constexpr uint16_t VK_Z = 0x5A;
constexpr uint16_t VK_LWIN = 0x5B;
constexpr uint16_t VK_RWIN = 0x5C;
constexpr uint16_t VK_APPS = 0x5D;
constexpr uint16_t VK_NUMPAD0 = 0x60;  // ..VK_NUMPAD9 = 0x69
constexpr uint16_t VK_MULTIPLY = 0x6A;
constexpr uint16_t VK_ADD = 0x6B;
constexpr uint16_t VK_SEPARATOR = 0x6C;
constexpr uint16_t VK_SUBTRACT = 0x6D;
constexpr uint16_t VK_DECIMAL = 0x6E;
constexpr uint16_t VK_DIVIDE = 0x6F;
constexpr uint16_t VK_F1 = 0x70;  // ..VK_F24 = 0x87
constexpr uint16_t VK_F10 = 0x79;
constexpr uint16_t VK_F12 = 0x7B;
constexpr uint16_t VK_NUMLOCK = 0x90;
constexpr uint16_t VK_SCROLL = 0x91;
constexpr uint16_t VK_LSHIFT = 0xA0;
constexpr uint16_t VK_RSHIFT = 0xA1;
constexpr uint16_t VK_LCONTROL = 0xA2;
constexpr uint16_t VK_RCONTROL = 0xA3;
constexpr uint16_t VK_LMENU = 0xA4;
constexpr uint16_t VK_RMENU = 0xA5;
constexpr uint16_t VK_OEM_1 = 0xBA;       // ';'
constexpr uint16_t VK_OEM_PLUS = 0xBB;    // '='
constexpr uint16_t VK_OEM_COMMA = 0xBC;   // ','
constexpr uint16_t VK_OEM_MINUS = 0xBD;   // '-'
constexpr uint16_t VK_OEM_PERIOD = 0xBE;  // '.'
constexpr uint16_t VK_OEM_2 = 0xBF;       // '/'
constexpr uint16_t VK_OEM_3 = 0xC0;       // '`'
constexpr uint16_t VK_OEM_4 = 0xDB;       // '['
constexpr uint16_t VK_OEM_5 = 0xDC;       // '\'
constexpr uint16_t VK_OEM_6 = 0xDD;       // ']'
constexpr uint16_t VK_OEM_7 = 0xDE;       // '\''
constexpr uint16_t VK_OEM_102 = 0xE2;     // the extra key beside left Shift on ISO keyboards

// Raw keyboard report: one key going down or up.
struct RawKeyboard {
  uint16_t makeCode = 0;  // scan code (set 1) without its prefix
  uint16_t flags = 0;     // RI_KEY_BREAK, RI_KEY_E0, RI_KEY_E1
  uint16_t vKey = 0;      // virtual key, generic for Shift/Control/Alt
  uint32_t message = 0;   // the matching key message (WM_KEYDOWN, WM_SYSKEYUP, ...)
};

// Raw mouse report: button transitions, wheel and relative motion.
struct RawMouse {
  uint16_t flags = MOUSE_MOVE_RELATIVE;  // usFlags
  uint16_t buttonFlags = 0;              // usButtonFlags
  uint16_t buttonData = 0;               // usButtonData: the wheel delta for RI_MOUSE_WHEEL
  int32_t lastX = 0;                     // lLastX
  int32_t lastY = 0;                     // lLastY
};

struct RawInput {
  uint32_t type = RIM_TYPEMOUSE;  // RIM_TYPEMOUSE, RIM_TYPEKEYBOARD or RIM_TYPEHID
  RawMouse mouse;                 // when type is RIM_TYPEMOUSE
  RawKeyboard keyboard;           // when type is RIM_TYPEKEYBOARD
};

struct WindowMessage {
  NativeWindowHandle window = nullptr;
  uint32_t message = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
  // WM_INPUT only: the packet. Empty stands for a packet that could not be read.
  std::optional<RawInput> rawInput;
};

// lParam of two signed 16-bit values, x in the low half and y in the high half.
constexpr int64_t makePointParam(int32_t x, int32_t y) {
  return static_cast<int64_t>(static_cast<uint32_t>(static_cast<uint16_t>(x)) |
                              (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}
constexpr uint16_t lowWord(uint64_t value) { return static_cast<uint16_t>(value & 0xFFFF); }
constexpr uint16_t highWord(uint64_t value) { return static_cast<uint16_t>((value >> 16) & 0xFFFF); }
constexpr int16_t signedLowWord(uint64_t value) { return static_cast<int16_t>(lowWord(value)); }
constexpr int16_t signedHighWord(uint64_t value) { return static_cast<int16_t>(highWord(value)); }

inline WindowMessage makeWindowMessage(NativeWindowHandle window, uint32_t message, uint64_t wParam = 0,
                                       int64_t lParam = 0) {
  WindowMessage m;
  m.window = window;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  return m;
}

inline WindowMessage makeRawKeyboardMessage(NativeWindowHandle window, const RawKeyboard& keyboard) {
  WindowMessage m = makeWindowMessage(window, WM_INPUT);
  RawInput raw;
  raw.type = RIM_TYPEKEYBOARD;
  raw.keyboard = keyboard;
  m.rawInput = raw;
  return m;
}

inline WindowMessage makeRawMouseMessage(NativeWindowHandle window, const RawMouse& mouse) {
  WindowMessage m = makeWindowMessage(window, WM_INPUT);
  RawInput raw;
  raw.type = RIM_TYPEMOUSE;
  raw.mouse = mouse;
  m.rawInput = raw;
  return m;
}

// The framework key code of a virtual key: the whole value is looked up, and
// a virtual key without an entry (or above 0xFF) gives -1. Left and right
// modifier keys that arrive as the generic Shift/Control/Alt give the left code.
int32_t virtualKeyToKeyCode(uint64_t virtualKey);

}  // namespace vx

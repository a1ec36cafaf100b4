#pragma once
// The input hardware as the devices see it. Every device and manager reads
// keyboards, mice, pads and other game controllers only through this
// interface; the platform layer implements it (SDL in the program, a
// scriptable fake in tests). The shapes follow the classic Windows interfaces
// the device classes are modelled on: pad slots with packet numbers, a
// 256-byte scan-code keyboard, a buttons-and-wheel mouse and joysticks with
// configurable axis ranges.
#include <array>
#include <cstdint>
#include <vector>

#include "vx/platform/nativewindowhandle.h"

namespace vx {

// ---- Pads ----------------------------------------------------------------

constexpr int PadSlotCount = 4;

// Button bits of a pad's button word.
namespace PadButton {
constexpr uint16_t DPadUp = 0x0001;
constexpr uint16_t DPadDown = 0x0002;
constexpr uint16_t DPadLeft = 0x0004;
constexpr uint16_t DPadRight = 0x0008;
constexpr uint16_t Start = 0x0010;
constexpr uint16_t Back = 0x0020;
constexpr uint16_t LeftThumb = 0x0040;
constexpr uint16_t RightThumb = 0x0080;
constexpr uint16_t LeftShoulder = 0x0100;
constexpr uint16_t RightShoulder = 0x0200;
constexpr uint16_t A = 0x1000;
constexpr uint16_t B = 0x2000;
constexpr uint16_t X = 0x4000;
constexpr uint16_t Y = 0x8000;
}  // namespace PadButton

// One pad slot's state.
struct PadState {
  uint32_t packetNumber = 0;  // changes whenever anything below changes
  uint16_t buttons = 0;       // PadButton bits
  uint8_t leftTrigger = 0;    // 0..255
  uint8_t rightTrigger = 0;
  int16_t thumbLX = 0;  // -32768..32767, Y positive up
  int16_t thumbLY = 0;
  int16_t thumbRX = 0;
  int16_t thumbRY = 0;
};

// ---- Keyboard ------------------------------------------------------------

// A keyboard read: one byte per scan code, high bit set while the key is down.
using KeyboardState = std::array<uint8_t, 256>;

// The scan codes of the keys the scan-code keyboard reads (the set-1 make
// codes; 0xE0-prefixed keys have bit 7 added).
namespace ScanCode {
constexpr uint8_t Escape = 0x01;
constexpr uint8_t D1 = 0x02;  // D1..D9 are 0x02..0x0A, D0 0x0B
constexpr uint8_t D0 = 0x0B;
constexpr uint8_t Minus = 0x0C;
constexpr uint8_t Equals = 0x0D;
constexpr uint8_t Back = 0x0E;
constexpr uint8_t Tab = 0x0F;
constexpr uint8_t Q = 0x10, W = 0x11, E = 0x12, R = 0x13, T = 0x14, Y = 0x15, U = 0x16, I = 0x17, O = 0x18,
                  P = 0x19;
constexpr uint8_t LBracket = 0x1A;
constexpr uint8_t RBracket = 0x1B;
constexpr uint8_t Return = 0x1C;
constexpr uint8_t LControl = 0x1D;
constexpr uint8_t A = 0x1E, S = 0x1F, D = 0x20, F = 0x21, G = 0x22, H = 0x23, J = 0x24, K = 0x25, L = 0x26;
constexpr uint8_t Semicolon = 0x27;
constexpr uint8_t Apostrophe = 0x28;
constexpr uint8_t Grave = 0x29;
constexpr uint8_t LShift = 0x2A;
constexpr uint8_t Backslash = 0x2B;
constexpr uint8_t Z = 0x2C, X = 0x2D, C = 0x2E, V = 0x2F, B = 0x30, N = 0x31, M = 0x32;
constexpr uint8_t Comma = 0x33;
constexpr uint8_t Period = 0x34;
constexpr uint8_t Slash = 0x35;
constexpr uint8_t RShift = 0x36;
constexpr uint8_t Multiply = 0x37;
constexpr uint8_t LMenu = 0x38;
constexpr uint8_t Space = 0x39;
constexpr uint8_t Capital = 0x3A;
constexpr uint8_t F1 = 0x3B;  // F1..F10 are 0x3B..0x44
constexpr uint8_t NumLock = 0x45;
constexpr uint8_t Scroll = 0x46;
constexpr uint8_t Numpad7 = 0x47, Numpad8 = 0x48, Numpad9 = 0x49;
constexpr uint8_t Subtract = 0x4A;
constexpr uint8_t Numpad4 = 0x4B, Numpad5 = 0x4C, Numpad6 = 0x4D;
constexpr uint8_t Add = 0x4E;
constexpr uint8_t Numpad1 = 0x4F, Numpad2 = 0x50, Numpad3 = 0x51, Numpad0 = 0x52;
constexpr uint8_t Decimal = 0x53;
constexpr uint8_t F11 = 0x57;
constexpr uint8_t F12 = 0x58;
constexpr uint8_t NumpadEquals = 0x8D;
constexpr uint8_t NumpadEnter = 0x9C;
constexpr uint8_t RControl = 0x9D;
constexpr uint8_t Divide = 0xB5;
constexpr uint8_t SysRq = 0xB7;
constexpr uint8_t RMenu = 0xB8;
constexpr uint8_t Pause = 0xC5;
constexpr uint8_t Home = 0xC7;
constexpr uint8_t Up = 0xC8;
constexpr uint8_t Prior = 0xC9;
constexpr uint8_t Left = 0xCB;
constexpr uint8_t Right = 0xCD;
constexpr uint8_t End = 0xCF;
constexpr uint8_t Down = 0xD0;
constexpr uint8_t Next = 0xD1;
constexpr uint8_t Insert = 0xD2;
constexpr uint8_t Delete = 0xD3;
constexpr uint8_t LWin = 0xDB;
constexpr uint8_t RWin = 0xDC;
}  // namespace ScanCode

// ---- Mouse ---------------------------------------------------------------

// A mouse read.
struct MouseState {
  int32_t wheel = 0;                    // wheel movement since the previous read, 120 per notch
  std::array<uint8_t, 8> buttons = {};  // left, right, middle, extra 1, extra 2, ...; high bit = down
};

// ---- Joysticks -----------------------------------------------------------

// What a joystick's device reports about itself once opened.
struct JoystickCaps {
  int16_t buttonCount = 0;
  int16_t povCount = 0;
  int16_t axisCount = 0;
};

// How an opened joystick reports its axes: every axis spans rangeMin..rangeMax;
// deadZone (0..10000 of the half range around the centre) reads as the
// centre, and the rest of the travel is rescaled to reach the ends.
struct JoystickConfig {
  int32_t rangeMin = -32768;
  int32_t rangeMax = 32767;
  uint32_t deadZone = 0;
};

// A joystick read.
struct JoystickState {
  int32_t x = 0, y = 0, z = 0;  // y positive down
  int32_t rx = 0, ry = 0, rz = 0;
  // Hat angles in hundredths of a degree clockwise from up; the low word
  // 0xFFFF when centred.
  std::array<uint32_t, 4> pov = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  std::array<uint8_t, 128> buttons = {};  // high bit = down
  int32_t vx = 0, vy = 0, vz = 0;         // axis velocities
  int32_t vrx = 0, vry = 0, vrz = 0;
};

enum class AcquireResult {
  Ok,
  InputLost,  // lost to another user for now; asking again may succeed
  Failed,
};

// One attached game controller, as enumerated.
struct GameControllerInfo {
  int32_t id = -1;             // stable while the controller stays attached
  bool xinputCapable = false;  // readable through the pad slots as a standard pad
  int32_t padSlot = -1;        // the pad slot reading this controller, -1 when none
};

class InputBackend {
 public:
  virtual ~InputBackend() = default;

  // Once per frame before any device reads: notes controllers that came or
  // went and gives new ones a pad slot.
  virtual void update() = 0;

  // Event-driven keyboard and mouse: whether their events will be delivered.
  virtual bool registerRawKeyboard() = 0;
  virtual bool registerRawMouse() = 0;

  // The cursor in client pixels of the window (may lie outside the client
  // area); false when it can't be told.
  virtual bool cursorClientPosition(NativeWindowHandle window, float& x, float& y) = 0;
  // The window's client size in pixels; false (and 0 x 0) without a window.
  virtual bool clientSize(NativeWindowHandle window, int& width, int& height) = 0;

  // Pad slot 0..3; false when nothing is connected there.
  virtual bool readPad(int slot, PadState& state) = 0;

  // The scan-code keyboard. openKeyboard reports its key count; reads fail
  // while the keyboard is not acquired.
  virtual bool openKeyboard(int& keyCount) = 0;
  virtual bool acquireKeyboard() = 0;
  virtual void unacquireKeyboard() = 0;
  virtual bool readKeyboard(KeyboardState& state) = 0;

  // The buttons-and-wheel mouse, on the same pattern.
  virtual bool openMouse(int& buttonCount, int& axisCount) = 0;
  virtual bool acquireMouse() = 0;
  virtual void unacquireMouse() = 0;
  virtual bool readMouse(MouseState& state) = 0;

  // The attached game controllers in enumeration order.
  virtual std::vector<GameControllerInfo> enumerateGameControllers() = 0;
  // Opens a controller as a joystick; the handle (>= 0) or -1.
  virtual int openJoystick(int32_t id, const JoystickConfig& config, JoystickCaps& caps) = 0;
  virtual void closeJoystick(int handle) = 0;
  virtual AcquireResult acquireJoystick(int handle) = 0;
  virtual void unacquireJoystick(int handle) = 0;
  // Refreshes the joystick's state; false when it is not acquired or gone.
  virtual bool pollJoystick(int handle) = 0;
  virtual bool readJoystick(int handle, JoystickState& state) = 0;
};

}  // namespace vx

#pragma once
// Input hardware for tests: every state the devices read is a public field a
// test sets, and every call that changes something is counted.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vx/input/inputbackend.h"

namespace vx::null {

class FakeInputBackend final : public InputBackend {
 public:
  struct Controller {
    int32_t id = 0;
    bool xinputCapable = false;
    int32_t padSlot = -1;
    bool openable = true;
    JoystickCaps caps{32, 4, 6};
    JoystickState state;
    bool pollFails = false;
    // Results acquireJoystick hands out in turn; Ok once they are used up.
    std::vector<AcquireResult> acquireResults;
  };

  struct OpenJoystick {
    int32_t id = -1;  // -1 once closed
    JoystickConfig config;
    bool acquired = false;
    int acquireCalls = 0;
  };

  FakeInputBackend() = default;

  // ---- InputBackend ----
  void update() override { ++updates; }
  bool registerRawKeyboard() override { return rawKeyboardRegistration; }
  bool registerRawMouse() override { return rawMouseRegistration; }
  bool cursorClientPosition(NativeWindowHandle window, float& x, float& y) override;
  bool clientSize(NativeWindowHandle window, int& width, int& height) override;
  bool readPad(int slot, PadState& state) override;
  bool openKeyboard(int& keyCount) override;
  bool acquireKeyboard() override;
  void unacquireKeyboard() override { keyboardAcquired = false; }
  bool readKeyboard(KeyboardState& state) override;
  bool openMouse(int& buttonCount, int& axisCount) override;
  bool acquireMouse() override;
  void unacquireMouse() override { mouseAcquired = false; }
  bool readMouse(MouseState& state) override;
  std::vector<GameControllerInfo> enumerateGameControllers() override;
  int openJoystick(int32_t id, const JoystickConfig& config, JoystickCaps& caps) override;
  void closeJoystick(int handle) override;
  AcquireResult acquireJoystick(int handle) override;
  void unacquireJoystick(int handle) override;
  bool pollJoystick(int handle) override;
  bool readJoystick(int handle, JoystickState& state) override;

  // ---- Test controls ----
  // A pad in the slot, with the next packet number when its state differs
  // from the last one set there (as a real driver numbers its packets).
  void setPad(int slot, const PadState& state);
  void disconnectPad(int slot) { padConnected[static_cast<size_t>(slot)] = false; }
  void pressKey(uint8_t scanCode, bool down) { keyboard[scanCode] = down ? 0x80 : 0x00; }
  // The controller with that id, or null.
  Controller* controller(int32_t id);
  int openJoystickCount() const;

  int updates = 0;
  bool rawKeyboardRegistration = true;
  bool rawMouseRegistration = true;

  // Cursor and client area; hasWindow false makes both queries fail.
  bool hasWindow = true;
  float cursorX = 0.0f;
  float cursorY = 0.0f;
  int clientWidth = 1280;
  int clientHeight = 720;

  std::array<bool, PadSlotCount> padConnected = {};
  std::array<PadState, PadSlotCount> pads = {};
  std::array<int, PadSlotCount> padReads = {};

  bool keyboardOpenable = true;
  int keyboardKeyCount = 102;
  bool keyboardAcquired = false;
  bool keyboardAcquireFails = false;  // e.g. while the window is in the background
  int keyboardAcquireCalls = 0;
  KeyboardState keyboard = {};

  bool mouseOpenable = true;
  int mouseButtonCount = 5;
  int mouseAxisCount = 3;
  bool mouseAcquired = false;
  bool mouseAcquireFails = false;
  int mouseAcquireCalls = 0;
  // Buttons and wheel of the next read; the wheel is spent by the read.
  MouseState mouse;

  // Attached controllers in enumeration order.
  std::vector<Controller> controllers;
  // Every joystick opened, by handle.
  std::vector<OpenJoystick> joysticks;
};

}  // namespace vx::null

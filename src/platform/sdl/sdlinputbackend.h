#pragma once
// The input hardware over SDL: game controllers sit in four pad slots with
// packet numbers of our own, any joystick can be opened with a configured
// axis range and dead zone, and the keyboard and mouse are read from SDL's
// keyboard and mouse state. The event-driven keyboard and mouse need nothing
// here: their events come through the window procedure.
//
// SDL's states only tell what is down when they are read, once a frame; a
// key or button pressed and let go between two reads would never show. So
// the presses SDL's events report are latched until the next read of their
// device, and each is reported by the read after that too, let go or not
// (a cursor moves on a press's second frame): the keyboard, the mouse
// buttons, the pads' buttons and the joysticks' buttons.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "vx/input/inputbackend.h"

struct _SDL_GameController;
struct _SDL_Joystick;
union SDL_Event;

namespace vx::sdl {

class SdlInputBackend final : public InputBackend {
 public:
  // Starts SDL's game-controller subsystem; the backend still works without
  // it, only with no pads or joysticks.
  SdlInputBackend();
  ~SdlInputBackend() override;

  SdlInputBackend(const SdlInputBackend&) = delete;
  SdlInputBackend& operator=(const SdlInputBackend&) = delete;

  void update() override;
  bool registerRawKeyboard() override { return true; }
  bool registerRawMouse() override { return true; }
  bool cursorClientPosition(NativeWindowHandle window, float& x, float& y) override;
  bool clientSize(NativeWindowHandle window, int& width, int& height) override;
  bool readPad(int slot, PadState& state) override;
  bool openKeyboard(int& keyCount) override;
  bool acquireKeyboard() override;
  void unacquireKeyboard() override;
  bool readKeyboard(KeyboardState& state) override;
  bool openMouse(int& buttonCount, int& axisCount) override;
  bool acquireMouse() override;
  void unacquireMouse() override;
  bool readMouse(MouseState& state) override;
  std::vector<GameControllerInfo> enumerateGameControllers() override;
  int openJoystick(int32_t id, const JoystickConfig& config, JoystickCaps& caps) override;
  void closeJoystick(int handle) override;
  AcquireResult acquireJoystick(int handle) override;
  void unacquireJoystick(int handle) override;
  bool pollJoystick(int handle) override;
  bool readJoystick(int handle, JoystickState& state) override;

  // Whether SDL's game-controller subsystem started.
  bool hasControllers() const { return controllersStarted_; }
  // The controller id in a pad slot, -1 when the slot is free.
  int32_t padSlotController(int slot) const;

 private:
  struct PadSlot {
    _SDL_GameController* controller = nullptr;
    int32_t id = -1;
    // Counts on across disconnections, so a pad that comes back never
    // repeats the number its slot reported last.
    uint32_t packet = 0;
    bool fresh = true;  // nothing read since the controller arrived
    PadState last;
  };

  struct Joystick {
    _SDL_Joystick* joystick = nullptr;
    JoystickConfig config;
    bool acquired = false;
  };

  // The presses seen since their device was last read.
  struct Latches;

  static int watchEvent(void* self, SDL_Event* event);
  Joystick* joystickOf(int handle);

  bool controllersStarted_ = false;
  std::array<PadSlot, PadSlotCount> pads_;
  std::vector<Joystick> joysticks_;
  bool keyboardAcquired_ = false;
  bool mouseAcquired_ = false;
  std::atomic<int32_t> wheel_{0};
  std::unique_ptr<Latches> latches_;
};

// The scan code the scan-code keyboard reads for an SDL scancode, 0 for a key it doesn't read.
uint8_t scanCodeOfSdlScancode(int sdlScancode);

// An SDL stick value turned to point up (-32768 becomes 32767).
int16_t padStickUp(int16_t sdlValue);
// An SDL trigger value 0..32767 as 0..255.
uint8_t padTrigger(int16_t sdlValue);
// An SDL axis value in a configured range with its dead zone.
int32_t joystickAxisValue(int16_t sdlValue, const JoystickConfig& config);
// An SDL hat position in hundredths of a degree clockwise from up; 0xFFFFFFFF when centred.
uint32_t joystickPovValue(uint8_t sdlHat);

}  // namespace vx::sdl

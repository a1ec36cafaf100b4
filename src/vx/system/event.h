#pragma once
// Events: every notification from the system, a window or the store overlay
// becomes one of these and is offered at once to the event handlers
// (eventhandlermanager.h). Events are made with std::make_shared and travel as
// std::shared_ptr<vx::Event>; a handler tells the kind by `type` and casts.
#include <cstdint>

namespace vx {

enum class EventType : int32_t {
  Startup = 0,
  Activate = 1,
  // 2 is not used.
  Close = 3,
  KeyDown = 4,
  KeyUp = 5,
  Char = 6,
  MouseLButtonDown = 7,
  MouseLButtonUp = 8,
  MouseRButtonDown = 9,
  MouseRButtonUp = 10,
  MouseMButtonDown = 11,
  MouseMButtonUp = 12,
  MouseMove = 13,
  MouseWheel = 14,
  PowerSave = 15,
  WindowMove = 16,
  WindowResize = 17,
  WindowEnterSizeMove = 18,
  WindowExitSizeMove = 19,
  DeviceChanged = 20,
  RawKeyDown = 21,
  RawKeyUp = 22,
  RawMouseButtonDown = 23,
  RawMouseButtonUp = 24,
  RawMouseMove = 25,
  RawMouseWheel = 26,
};

struct Event {
  explicit Event(EventType eventType) : type(eventType) {}
  virtual ~Event() = default;

  EventType type;
};

// Key and character input.
struct KeyboardMessage : Event {
  KeyboardMessage(EventType eventType, int32_t keyCode_, char16_t character_, bool altDown_)
      : Event(eventType), keyCode(keyCode_), character(character_), altDown(altDown_) {}

  int32_t keyCode;     // framework key code; -1 for character events
  char16_t character;  // UTF-16 code unit; 0 for key events
  bool altDown;        // Alt was held (window key events only)
};

// Mouse buttons, motion and wheel.
struct MouseMessage : Event {
  MouseMessage(EventType eventType, int32_t button_, bool shiftDown_, bool controlDown_, int16_t wheelDelta_,
               int16_t x_, int16_t y_)
      : Event(eventType),
        button(button_),
        shiftDown(shiftDown_),
        controlDown(controlDown_),
        wheelDelta(wheelDelta_),
        x(x_),
        y(y_) {}

  int32_t button;  // key code of the button (108..112), -1 for moves and wheel turns
  bool shiftDown;
  bool controlDown;
  int16_t wheelDelta;  // in the system's units (120 per notch)
  int16_t x;
  int16_t y;
};

// Sent once by the run function after start-up.
struct Startup : Event {
  Startup() : Event(EventType::Startup) {}
};

// The window was activated or deactivated; also the store overlay closing (true) or opening (false).
struct Activate : Event {
  explicit Activate(bool active_) : Event(EventType::Activate), active(active_) {}
  bool active;
};

struct Close : Event {
  Close() : Event(EventType::Close) {}
};

struct KeyDown : KeyboardMessage {
  KeyDown(int32_t keyCode_, bool altDown_) : KeyboardMessage(EventType::KeyDown, keyCode_, 0, altDown_) {}
};

struct KeyUp : KeyboardMessage {
  KeyUp(int32_t keyCode_, bool altDown_) : KeyboardMessage(EventType::KeyUp, keyCode_, 0, altDown_) {}
};

struct Char : KeyboardMessage {
  explicit Char(char16_t character_) : KeyboardMessage(EventType::Char, -1, character_, false) {}
};

struct MouseLButtonDown : MouseMessage {
  MouseLButtonDown(bool shiftDown_, bool controlDown_, int16_t x_, int16_t y_)
      : MouseMessage(EventType::MouseLButtonDown, 108, shiftDown_, controlDown_, 0, x_, y_) {}
};

struct MouseLButtonUp : MouseMessage {
  MouseLButtonUp(bool shiftDown_, bool controlDown_, int16_t x_, int16_t y_)
      : MouseMessage(EventType::MouseLButtonUp, 108, shiftDown_, controlDown_, 0, x_, y_) {}
};

struct MouseRButtonDown : MouseMessage {
  MouseRButtonDown(bool shiftDown_, bool controlDown_, int16_t x_, int16_t y_)
      : MouseMessage(EventType::MouseRButtonDown, 109, shiftDown_, controlDown_, 0, x_, y_) {}
};

struct MouseRButtonUp : MouseMessage {
  MouseRButtonUp(bool shiftDown_, bool controlDown_, int16_t x_, int16_t y_)
      : MouseMessage(EventType::MouseRButtonUp, 109, shiftDown_, controlDown_, 0, x_, y_) {}
};

struct MouseMButtonDown : MouseMessage {
  MouseMButtonDown(bool shiftDown_, bool controlDown_, int16_t x_, int16_t y_)
      : MouseMessage(EventType::MouseMButtonDown, 110, shiftDown_, controlDown_, 0, x_, y_) {}
};

struct MouseMButtonUp : MouseMessage {
  MouseMButtonUp(bool shiftDown_, bool controlDown_, int16_t x_, int16_t y_)
      : MouseMessage(EventType::MouseMButtonUp, 110, shiftDown_, controlDown_, 0, x_, y_) {}
};

struct MouseMove : MouseMessage {
  MouseMove(bool shiftDown_, bool controlDown_, int16_t x_, int16_t y_)
      : MouseMessage(EventType::MouseMove, -1, shiftDown_, controlDown_, 0, x_, y_) {}
};

// x and y are screen coordinates.
struct MouseWheel : MouseMessage {
  MouseWheel(bool shiftDown_, bool controlDown_, int16_t wheelDelta_, int16_t x_, int16_t y_)
      : MouseMessage(EventType::MouseWheel, -1, shiftDown_, controlDown_, wheelDelta_, x_, y_) {}
};

// The screen saver or a monitor power-down is about to start.
struct PowerSave : Event {
  PowerSave() : Event(EventType::PowerSave) {}
};

struct WindowMove : Event {
  WindowMove(int16_t x_, int16_t y_) : Event(EventType::WindowMove), x(x_), y(y_) {}
  int16_t x;
  int16_t y;
};

struct WindowResize : Event {
  WindowResize(int16_t width_, int16_t height_) : Event(EventType::WindowResize), width(width_), height(height_) {}
  int16_t width;
  int16_t height;
};

struct WindowEnterSizeMove : Event {
  WindowEnterSizeMove() : Event(EventType::WindowEnterSizeMove) {}
};

struct WindowExitSizeMove : Event {
  WindowExitSizeMove() : Event(EventType::WindowExitSizeMove) {}
};

// Input devices were added or removed.
struct DeviceChanged : Event {
  DeviceChanged() : Event(EventType::DeviceChanged) {}
};

struct RawKeyDown : KeyboardMessage {
  explicit RawKeyDown(int32_t keyCode_) : KeyboardMessage(EventType::RawKeyDown, keyCode_, 0, false) {}
};

struct RawKeyUp : KeyboardMessage {
  explicit RawKeyUp(int32_t keyCode_) : KeyboardMessage(EventType::RawKeyUp, keyCode_, 0, false) {}
};

struct RawMouseButtonDown : MouseMessage {
  explicit RawMouseButtonDown(int32_t button_)
      : MouseMessage(EventType::RawMouseButtonDown, button_, false, false, 0, 0, 0) {}
};

struct RawMouseButtonUp : MouseMessage {
  explicit RawMouseButtonUp(int32_t button_)
      : MouseMessage(EventType::RawMouseButtonUp, button_, false, false, 0, 0, 0) {}
};

// Relative motion of one raw report. Motion beyond the 16-bit range saturates
// rather than wrapping round into the opposite direction.
struct RawMouseMove : MouseMessage {
  RawMouseMove(int32_t dx, int32_t dy)
      : MouseMessage(EventType::RawMouseMove, -1, false, false, 0, saturate16(dx), saturate16(dy)) {}

  static int16_t saturate16(int32_t v) {
    return static_cast<int16_t>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
  }
};

struct RawMouseWheel : MouseMessage {
  explicit RawMouseWheel(int16_t wheelDelta_)
      : MouseMessage(EventType::RawMouseWheel, -1, false, false, wheelDelta_, 0, 0) {}
};

}  // namespace vx

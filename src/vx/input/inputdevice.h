#pragma once
// The one interface every input device presents: keys, analog axes,
// point-of-view hats and touch points by number. A plain InputDevice is the
// null device: connected, with nothing to report. Devices are event handlers
// of priority 0 and never consume an event.
#include <bitset>
#include <cstdint>
#include <memory>

#include "vx/input/keycodes.h"
#include "vx/system/eventhandler.h"

namespace vx {

// Indexes into the input manager's device table.
enum class InputDeviceType : int32_t {
  Keyboard = 0,
  Mouse = 1,
  Reserved = 2,  // always a null device
  GamePad1 = 3,
  GamePad2 = 4,
  GamePad3 = 5,
  GamePad4 = 6,
  Max = 7,
};

enum class TouchPhase : int32_t {
  Began = 0,
  Moved = 1,
  Stationary = 2,
  Ended = 3,
  None = 4,
};

struct TouchPoint {
  int32_t id;  // -1 for no point; the mouse's emulated touch is 1
  TouchPhase phase;
  float x;
  float y;
  float dx;  // change since the previous update
  float dy;
};
static_assert(sizeof(TouchPoint) == 24);

// What every query for a touch point that does not exist returns.
inline constexpr TouchPoint DefaultTouchPoint{-1, TouchPhase::None, 0.0f, 0.0f, 0.0f, 0.0f};

class InputDevice : public EventHandler {
 public:
  InputDevice() : EventHandler(0) {}
  ~InputDevice() override = default;

  // Devices buffer what they need here and change their queried state only in update.
  bool onEvent(std::shared_ptr<Window> window, std::shared_ptr<Event> event) override;

  // Down in this frame.
  virtual bool isDown(int keyCode) const;
  // Down in this frame and not in the previous one.
  virtual bool isPressed(int keyCode) const;
  // Down in the previous frame and not in this one.
  virtual bool isReleased(int keyCode) const;
  // Hat angle in radians, 0 up and growing clockwise; -1 when centred or absent.
  virtual float getPov(int index) const;
  virtual float getAnalog(int axis) const;
  virtual int getTouchCount() const;
  virtual const TouchPoint& getTouch(int index) const;
  // Clear for the rest of the frame.
  virtual void clearKey(int keyCode);
  virtual void clearPov(int index);
  virtual void clearAnalog(int axis);
  virtual void clearTouch();
  virtual int getKeyCount() const;
  virtual int getPovCount() const;
  virtual int getAnalogCount() const;
  virtual bool supportsTouch() const;
  // Once per frame, before anything else of the frame.
  virtual void update();
  virtual bool isConnected() const;
};

// The per-frame key state of one device over its own code range
// [firstCode, firstCode + count). Events or polls write the live state; flip,
// once per frame, makes the previous frame's half the old one and fills the
// new current half from the live state. Queries read the two halves only, so
// they stay stable for the whole frame.
//
// Event-driven devices change the live state through changeLive, which
// gives each change of a key a frame of its own and keeps every press down
// for two frames at least, however soon it is let go (before the next flip,
// or before the flip after): pressed in the first, down in the second (the
// frame a cursor that repeats moves on), released in the third; two taps in
// one frame read as two presses, one after the other.
class KeyStateBuffer {
 public:
  // Codes 0..145: the named codes and the joystick's unnamed buttons 20..31.
  static constexpr int CodeSpace = 146;

  // The range is cut to the code space.
  KeyStateBuffer(int firstCode, int count);

  int firstCode() const { return first_; }
  int count() const { return count_; }
  bool contains(int code) const { return code >= first_ && code < first_ + count_; }

  // Codes outside the range are ignored.
  void setLive(int code, bool down);
  // An event's change of the live state. False when the key has already
  // changed since the last flip, or is a release before the press's second
  // frame: the caller keeps this event (and, to keep their order, the ones
  // after it) for the next frame. An event that changes nothing (a key's
  // repeat, a code outside the range) is taken.
  bool changeLive(int code, bool down);
  bool isLiveDown(int code) const;
  // Everything up in the live state (focus lost, device gone).
  void releaseAllLive();

  void flip();

  // False for codes outside the range.
  bool isDown(int code) const;
  bool isPressed(int code) const;
  bool isReleased(int code) const;

  // Neither down, pressed nor released for the rest of the frame. The live
  // state is kept: a key still held is down, and newly pressed, after the next flip.
  void clearKey(int code);

 private:
  using Bits = std::bitset<CodeSpace>;

  int first_;
  int count_;
  int current_ = 0;
  Bits live_;
  Bits changed_;  // changed through changeLive since the last flip
  Bits halves_[2];
};

}  // namespace vx

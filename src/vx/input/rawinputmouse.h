#pragma once
// The mouse of the pad-slot input manager: fed by the raw mouse events the
// window procedure sends. Reports buttons 108..113, the frame's summed motion
// (axes 0, 1) and wheel (axis 2, 120 per notch), and emulates one touch point
// with the left button, in 0..1 of the letterboxed 16:9 view.
#include <cstdint>
#include <memory>

#include "vx/input/inputbackend.h"
#include "vx/input/inputdevice.h"
#include "vx/input/inputeventqueue.h"

namespace vx {

class RawInputMouse : public InputDevice {
 public:
  // The backend answers the cursor position and the client area.
  explicit RawInputMouse(std::shared_ptr<InputBackend> backend);
  ~RawInputMouse() override = default;

  // Asks the backend to deliver raw mouse events; on success the window is kept.
  bool initialize(NativeWindowHandle window);

  bool onEvent(std::shared_ptr<Window> window, std::shared_ptr<Event> event) override;
  bool isDown(int keyCode) const override { return buttons_.isDown(keyCode); }
  bool isPressed(int keyCode) const override { return buttons_.isPressed(keyCode); }
  bool isReleased(int keyCode) const override { return buttons_.isReleased(keyCode); }
  float getAnalog(int axis) const override;
  int getTouchCount() const override { return touchCount_; }
  const TouchPoint& getTouch(int index) const override;
  void clearKey(int keyCode) override { buttons_.clearKey(keyCode); }
  void clearAnalog(int axis) override;
  void clearTouch() override;
  int getKeyCount() const override { return KeyMouseCount; }
  int getAnalogCount() const override { return 3; }
  bool supportsTouch() const override { return true; }
  void update() override;

 private:
  struct QueuedEvent {
    uint8_t type;    // EventType::RawMouseButtonDown .. RawMouseWheel
    uint8_t button;  // key code of the button
    int16_t dx;
    int16_t dy;
    int16_t wheel;
  };

  // The cursor lies in the client area, edges included.
  bool cursorInside() const;
  void emulateTouch();

  std::shared_ptr<InputBackend> backend_;
  NativeWindowHandle window_ = nullptr;
  KeyStateBuffer buttons_;
  float analog_[3] = {0.0f, 0.0f, 0.0f};
  InputEventQueue<QueuedEvent> queue_;
  int32_t touchCount_ = 0;
  TouchPoint touch_ = DefaultTouchPoint;
};

}  // namespace vx

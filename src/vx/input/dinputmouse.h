#pragma once
// The mouse of the scan-code input manager: polled every frame. Buttons are
// key codes 108..113; axes 0 and 1 are the cursor position, -1..1 across the
// client area, axis 2 the wheel movement of the frame. One touch point is
// emulated with the left button, in client pixels.
#include <cstdint>
#include <memory>

#include "vx/input/inputbackend.h"
#include "vx/input/inputdevice.h"

namespace vx {

class DInputMouse : public InputDevice {
 public:
  explicit DInputMouse(std::shared_ptr<InputBackend> backend);
  ~DInputMouse() override = default;

  // Keeps the window, opens and acquires the mouse; false when it can't be opened.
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
  int getKeyCount() const override { return buttonCount_; }
  int getAnalogCount() const override { return axisCount_; }
  bool supportsTouch() const override { return true; }
  void update() override;

 private:
  void emulateTouch(float x, float y);

  std::shared_ptr<InputBackend> backend_;
  NativeWindowHandle window_ = nullptr;
  int32_t buttonCount_ = 0;
  int32_t axisCount_ = 0;
  int32_t touchCount_ = 0;
  TouchPoint touch_ = DefaultTouchPoint;
  KeyStateBuffer buttons_;
  float analog_[3] = {0.0f, 0.0f, 0.0f};
};

}  // namespace vx

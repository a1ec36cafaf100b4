#pragma once
// A game controller of the scan-code input manager that the pad slots can't
// read: polled every frame as a joystick with up to 32 buttons (key codes
// 114..145), 4 hats and 12 axes (-1..1, axis 1 positive up).
#include <cstdint>
#include <memory>

#include "vx/input/inputbackend.h"
#include "vx/input/inputdevice.h"

namespace vx {

class DInputJoystick : public InputDevice {
 public:
  static constexpr int ButtonCount = 32;
  static constexpr int PovCount = 4;
  static constexpr int AxisCount = 12;
  // Axes span -Range..Range with a quarter of the travel as dead zone.
  static constexpr int32_t Range = 65536;
  static constexpr uint32_t DeadZone = 2500;

  explicit DInputJoystick(std::shared_ptr<InputBackend> backend);
  // Closes the controller.
  ~DInputJoystick() override;

  // Opens the controller with the given id, sets up its axes and acquires it;
  // false when it can't be opened.
  bool initialize(int32_t controllerId, NativeWindowHandle window);

  bool onEvent(std::shared_ptr<Window> window, std::shared_ptr<Event> event) override;
  bool isDown(int keyCode) const override { return buttons_.isDown(keyCode); }
  bool isPressed(int keyCode) const override { return buttons_.isPressed(keyCode); }
  bool isReleased(int keyCode) const override { return buttons_.isReleased(keyCode); }
  float getPov(int index) const override;
  float getAnalog(int axis) const override;
  void clearKey(int keyCode) override;
  void clearPov(int index) override;
  void clearAnalog(int axis) override;
  int getKeyCount() const override { return caps_.buttonCount; }
  int getPovCount() const override { return caps_.povCount; }
  int getAnalogCount() const override { return caps_.axisCount; }
  void update() override;

 private:
  void clearState();

  std::shared_ptr<InputBackend> backend_;
  int handle_ = -1;
  JoystickCaps caps_;
  KeyStateBuffer buttons_;
  float pov_[PovCount] = {-1.0f, -1.0f, -1.0f, -1.0f};
  float analog_[AxisCount] = {};
  JoystickState state_;
};

}  // namespace vx

#pragma once
// One of the four pad slots of the pad-slot input manager, polled every
// frame: buttons as key codes 114..127, sticks (-1..1, Y up) and triggers
// (0..1) as axes 0..5, and whether a pad is connected in the slot.
#include <cstdint>
#include <memory>

#include "vx/input/inputdevice.h"
#include "vx/input/padreader.h"

namespace vx {

class InputBackend;

class XInputGamePad : public InputDevice {
 public:
  XInputGamePad(std::shared_ptr<InputBackend> backend, int userIndex);
  ~XInputGamePad() override = default;

  bool isDown(int keyCode) const override { return pad_.isDown(keyCode); }
  bool isPressed(int keyCode) const override { return pad_.isPressed(keyCode); }
  bool isReleased(int keyCode) const override { return pad_.isReleased(keyCode); }
  float getAnalog(int axis) const override { return pad_.getAnalog(axis); }
  void clearKey(int keyCode) override { pad_.clearKey(keyCode); }
  void clearAnalog(int axis) override { pad_.clearAnalog(axis); }
  int getKeyCount() const override { return PadKeyCount; }
  int getAnalogCount() const override { return PadReader::AnalogCount; }
  void update() override;
  bool isConnected() const override { return connected_; }

  int getUserIndex() const { return userIndex_; }

 private:
  std::shared_ptr<InputBackend> backend_;
  int32_t userIndex_;
  PadReader pad_;
  bool connected_ = false;
};

}  // namespace vx

#pragma once
// A standard pad found by the scan-code input manager's enumeration: read
// through its pad slot exactly as the pad-slot manager's pads are, but
// without a connected flag (it always reports itself connected).
#include <cstdint>
#include <memory>

#include "vx/input/inputdevice.h"
#include "vx/input/padreader.h"

namespace vx {

class InputBackend;

class DInputGamePad : public InputDevice {
 public:
  // padIndex: the table position minus 3. padSlot: the slot that reads the same controller.
  DInputGamePad(std::shared_ptr<InputBackend> backend, int padIndex, int padSlot);
  ~DInputGamePad() override = default;

  bool isDown(int keyCode) const override { return pad_.isDown(keyCode); }
  bool isPressed(int keyCode) const override { return pad_.isPressed(keyCode); }
  bool isReleased(int keyCode) const override { return pad_.isReleased(keyCode); }
  float getAnalog(int axis) const override { return pad_.getAnalog(axis); }
  void clearKey(int keyCode) override { pad_.clearKey(keyCode); }
  void clearAnalog(int axis) override { pad_.clearAnalog(axis); }
  int getKeyCount() const override { return PadKeyCount; }
  int getAnalogCount() const override { return PadReader::AnalogCount; }
  void update() override;

  int getPadIndex() const { return padIndex_; }
  int getPadSlot() const { return padSlot_; }

 private:
  std::shared_ptr<InputBackend> backend_;
  int32_t padIndex_;
  int32_t padSlot_;
  PadReader pad_;
};

}  // namespace vx

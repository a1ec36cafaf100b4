#pragma once
// The engine's mouse: the game reads no mouse, so the input system hands out
// a null device that reports nothing and is never polled.
#include "engine/input/inputdevice.h"

namespace Orrin::InputSystem {

class QzMouseDevice : public IOrrinInputDevice, public IOrrinKeyBase {
 public:
  DeviceKind getKind() const override { return DeviceKind::Mouse; }
};

class QzNullMouseDevice final : public QzMouseDevice {
 public:
  void detach() override {}
  DeviceStatus getStatus() const override { return DeviceStatus::Idle; }
  void setUseState(UseState) override {}
  int getIndex() const override { return 0; }
  void update() override {}
  bool isDown(int) const override { return false; }
};

}  // namespace Orrin::InputSystem

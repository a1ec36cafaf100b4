#pragma once
// The engine's keyboard. Every key argument is an engine key code
// (keynames.h), translated to the framework's code for each query; a key
// without a framework key is never down, pressed or released. The framework
// keyboard is fetched afresh by every update; before the first update (and
// after detach) the device holds none and reports nothing.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/input/inputdevice.h"

namespace vx {
class InputDevice;
}

namespace Orrin::InputSystem {

class QzKeyboardDevice : public IOrrinInputDevice, public IOrrinKeyBase {
 public:
  DeviceKind getKind() const override { return DeviceKind::Keyboard; }

  virtual bool isPressed(int key) const = 0;
  virtual bool isReleased(int key) const = 0;
  virtual bool isKeyDown(int key) const = 0;
  // A 256-byte table that is all zero and stays so.
  virtual const uint8_t* getKeyTable() const = 0;
  // Clears the key in the framework keyboard for the rest of the frame: it
  // then reads as not pressed. 0, or -1 when the key has no framework key or
  // there is no framework keyboard.
  virtual int clearKey(int key) = 0;
};

// The keyboard over the framework's keyboard device (device type 0).
class QzLmfKeyboardDevice final : public QzKeyboardDevice {
 public:
  QzLmfKeyboardDevice() = default;
  ~QzLmfKeyboardDevice() override = default;

  void detach() override { keyboard_.reset(); }
  DeviceStatus getStatus() const override { return DeviceStatus::Polled; }
  void setUseState(UseState) override {}
  int getIndex() const override { return 0; }
  // Takes the framework keyboard for the frame; while Alt is held, a Return
  // pressed this frame is cleared, so it never reaches the game.
  void update() override;

  bool isDown(int key) const override { return isKeyDown(key); }
  bool isPressed(int key) const override;
  bool isReleased(int key) const override;
  bool isKeyDown(int key) const override;
  const uint8_t* getKeyTable() const override { return keyTable_.data(); }
  int clearKey(int key) override;

 private:
  std::shared_ptr<vx::InputDevice> keyboard_;
  std::array<uint8_t, 256> keyTable_{};
};

}  // namespace Orrin::InputSystem

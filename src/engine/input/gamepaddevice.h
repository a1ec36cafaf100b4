#pragma once
// The engine's game pad: 24 buttons read through the framework's input map 0
// (the framework's first virtual pad), in the order of the pad-button names
// (keynames.h). Buttons 0..15 follow the bindings the device adds to the map
// when it is made; 16..19 and 20..23 are the four directions of the left and
// the right stick, worked out from the stick axes each frame. A stick's
// directions can also press other buttons ("extra buttons"), which is how the
// game lets the left stick press the direction buttons.
#include <array>
#include <cstdint>

#include "engine/input/inputdevice.h"
#include "engine/input/keynames.h"

namespace Orrin::InputSystem {

class QzGamePadDevice : public IOrrinInputDevice, public IOrrinKeyBase {
 public:
  // Which stick getStick reads.
  enum Stick : int { LeftStick = 0, RightStick = 1 };

  DeviceKind getKind() const override { return DeviceKind::GamePad; }

  virtual bool isTriggered() const = 0;
  // False for an index outside 0..23.
  virtual bool isButtonDown(int index) const = 0;
  // A direction is on when the stick is at least `radius` from the centre and
  // within `angle` radians of the direction's axis.
  virtual void setStickThresholds(float angle, float radius) = 0;
  // Whether the stick's four directions are written to its buttons.
  virtual void setRightStickButtons(bool on) = 0;
  virtual void setLeftStickButtons(bool on) = 0;
  // Buttons the stick's up, down, right and left also press; PadNoButton (24)
  // for none.
  virtual void setRightStickExtraButtons(int up, int down, int right, int left) = 0;
  virtual void setLeftStickExtraButtons(int up, int down, int right, int left) = 0;
  // The stick's axes from the input map; (0, 0) for any other stick number.
  virtual StickValue getStick(int which) const = 0;
};

class QzLmfGamePadDevice final : public QzGamePadDevice {
 public:
  static constexpr float DefaultStickAngle = 1.0472f;  // 60 degrees
  static constexpr float DefaultStickRadius = 0.7f;

  // Adds the pad's bindings to input map 0.
  explicit QzLmfGamePadDevice(int index);
  ~QzLmfGamePadDevice() override = default;

  // Adds the 20 named bindings of the buttons, the triggers and the stick
  // axes to input map 0; a name the map already holds keeps its binding.
  // False when there is no input map 0.
  static bool registerBindings();

  void detach() override {}
  DeviceStatus getStatus() const override { return DeviceStatus::Polled; }
  void setUseState(UseState) override {}
  int getIndex() const override { return index_; }
  void update() override;

  bool isDown(int index) const override { return isButtonDown(index); }
  bool isTriggered() const override { return false; }
  bool isButtonDown(int index) const override;
  void setStickThresholds(float angle, float radius) override;
  void setRightStickButtons(bool on) override { rightStickButtons_ = on; }
  void setLeftStickButtons(bool on) override { leftStickButtons_ = on; }
  void setRightStickExtraButtons(int up, int down, int right, int left) override;
  void setLeftStickExtraButtons(int up, int down, int right, int left) override;
  StickValue getStick(int which) const override;

 private:
  // Up, down, right, left.
  using Directions = std::array<bool, 4>;
  using ExtraButtons = std::array<int32_t, 4>;

  Directions directionsOf(StickValue stick) const;
  void applyStick(const Directions& on, bool writeOwnButtons, int firstButton, const ExtraButtons& extra);

  int32_t index_;
  std::array<uint8_t, 24> buttons_{};
  float stickAngle_ = DefaultStickAngle;
  float stickRadius_ = DefaultStickRadius;
  bool rightStickButtons_ = true;
  bool leftStickButtons_ = true;
  ExtraButtons rightExtra_;
  ExtraButtons leftExtra_;
};

}  // namespace Orrin::InputSystem

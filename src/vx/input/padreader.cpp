/*
 * Turns polled pad states into per-frame buttons and analog values. poll should run once per frame
 * before the queries: it flips between two button words, so that one holds this frame and the
 * other the last, and isPressed and isReleased compare them.
 */
#include "vx/input/padreader.h"

#include "vx/input/inputbackend.h"

namespace vx {

const uint16_t kPadButtonBits[PadKeyCount] = {
    PadButton::DPadUp,       PadButton::DPadDown,      PadButton::DPadLeft, PadButton::DPadRight,
    PadButton::Start,        PadButton::Back,          PadButton::LeftThumb, PadButton::RightThumb,
    PadButton::LeftShoulder, PadButton::RightShoulder, PadButton::A,         PadButton::B,
    PadButton::X,            PadButton::Y,
};

float padStickValue(int16_t value, int deadZone) {
  // -value - 1 maps -32768 to 32767, so both directions share one range. With a dead zone of 7849,
  // 20000 gives 12151 / 24919, about 0.49.
  const int magnitude = value >= 0 ? value : -value - 1;
  if (magnitude <= deadZone) return 0.0f;
  const float scaled = static_cast<float>(magnitude - deadZone) / static_cast<float>(32768 - deadZone);
  return value < 0 ? -scaled : scaled;
}

float padTriggerValue(uint8_t value) {
  constexpr int kThreshold = 30;
  // The factor is 1/225, for the travel left above the threshold: 255 gives 1 and 143 about 0.5.
  return value > kThreshold ? static_cast<float>(value - kThreshold) * 0.0044444446f : 0.0f;
}

bool PadReader::poll(InputBackend& backend, int slot) {
  current_ ^= 1;
  PadState state;
  if (!backend.readPad(slot, state)) {
    // Only the new word is zeroed, so buttons held when the pad went away report one release.
    buttons_[current_] = 0;
    for (float& value : analog_) value = 0.0f;
    return false;
  }
  if (state.packetNumber == lastPacket_) {
    // Equal words mean no press or release this frame.
    buttons_[current_] = buttons_[current_ ^ 1];
    return true;
  }
  lastPacket_ = state.packetNumber;
  buttons_[current_] = state.buttons;
  analog_[0] = padStickValue(state.thumbLX, LeftThumbDeadZone);
  analog_[1] = padStickValue(state.thumbLY, LeftThumbDeadZone);
  analog_[2] = padStickValue(state.thumbRX, RightThumbDeadZone);
  analog_[3] = padStickValue(state.thumbRY, RightThumbDeadZone);
  analog_[4] = padTriggerValue(state.leftTrigger);
  analog_[5] = padTriggerValue(state.rightTrigger);
  return true;
}

int PadReader::bitOf(int keyCode) {
  const int index = keyCode - KeyJoystickButton0;
  // A bit of 0 makes a foreign key code read as up and clearKey do nothing.
  return index >= 0 && index < PadKeyCount ? kPadButtonBits[index] : 0;
}

bool PadReader::isDown(int keyCode) const { return (buttons_[current_] & bitOf(keyCode)) != 0; }

bool PadReader::isPressed(int keyCode) const {
  const uint32_t bit = bitOf(keyCode);
  return (buttons_[current_] & bit) != 0 && (buttons_[current_ ^ 1] & bit) == 0;
}

bool PadReader::isReleased(int keyCode) const {
  const uint32_t bit = bitOf(keyCode);
  return (buttons_[current_] & bit) == 0 && (buttons_[current_ ^ 1] & bit) != 0;
}

void PadReader::clearKey(int keyCode) {
  const uint32_t bit = bitOf(keyCode);
  // Both words are cleared, since clearing just the current one would read as a release.
  buttons_[0] &= ~bit;
  buttons_[1] &= ~bit;
}

float PadReader::getAnalog(int axis) const { return axis >= 0 && axis < AnalogCount ? analog_[axis] : 0.0f; }

void PadReader::clearAnalog(int axis) {
  if (axis >= 0 && axis < AnalogCount) analog_[axis] = 0.0f;
}

}  // namespace vx

#pragma once
// The per-frame state of one pad slot, shared by the pad devices: button
// words of this and the previous frame, the six analog values and the packet
// number of the last state taken over. An unchanged packet number keeps the
// previous frame's words and values, so a cleared key or axis stays cleared
// until the pad's state next changes.
#include <cstdint>

#include "vx/input/inputdevice.h"

namespace vx {

class InputBackend;

// Key code i of 114..127 reads button bit kPadButtonBits[i - 114].
inline constexpr int PadKeyCount = 14;
extern const uint16_t kPadButtonBits[PadKeyCount];

// Stick value with a dead zone: 0 inside it, the rest of the travel scaled to
// just under 1, negative values mirrored (-32768 counts as -32767).
float padStickValue(int16_t value, int deadZone);
// Trigger value 0..255 past the threshold of 30, scaled to 0..1.
float padTriggerValue(uint8_t value);

class PadReader {
 public:
  static constexpr int AnalogCount = 6;
  static constexpr int LeftThumbDeadZone = 7849;
  static constexpr int RightThumbDeadZone = 8689;

  // Flips the halves and polls the slot; false when nothing is connected
  // there, and then the new frame is all zero.
  bool poll(InputBackend& backend, int slot);

  bool isDown(int keyCode) const;
  bool isPressed(int keyCode) const;
  bool isReleased(int keyCode) const;
  void clearKey(int keyCode);
  float getAnalog(int axis) const;
  void clearAnalog(int axis);

 private:
  static int bitOf(int keyCode);

  uint32_t lastPacket_ = 0xFFFFFFFFu;
  int32_t current_ = 0;
  uint32_t buttons_[2] = {0, 0};
  float analog_[AnalogCount] = {};
};

}  // namespace vx

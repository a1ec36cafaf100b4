/*
 * Gives the null device its answers and implements the key buffer that real devices can share. In
 * the buffer, changes gather in live_ and become visible only when flip copies them into the
 * current half; pressed and released come from comparing the two halves. changed_ limits
 * changeLive to one change per key between flips.
 */
#include "vx/input/inputdevice.h"

#include <algorithm>

namespace vx {

bool InputDevice::onEvent(std::shared_ptr<Window>, std::shared_ptr<Event>) { return false; }
bool InputDevice::isDown(int) const { return false; }
bool InputDevice::isPressed(int) const { return false; }
bool InputDevice::isReleased(int) const { return false; }
float InputDevice::getPov(int) const { return -1.0f; }
float InputDevice::getAnalog(int) const { return 0.0f; }
int InputDevice::getTouchCount() const { return 0; }
const TouchPoint& InputDevice::getTouch(int) const { return DefaultTouchPoint; }
void InputDevice::clearKey(int) {}
void InputDevice::clearPov(int) {}
void InputDevice::clearAnalog(int) {}
void InputDevice::clearTouch() {}
int InputDevice::getKeyCount() const { return 0; }
int InputDevice::getPovCount() const { return 0; }
int InputDevice::getAnalogCount() const { return 0; }
bool InputDevice::supportsTouch() const { return false; }
void InputDevice::update() {}
bool InputDevice::isConnected() const { return true; }

KeyStateBuffer::KeyStateBuffer(int firstCode, int count) {
  // The start is clamped first because the room left for the count depends on it: first code 140
  // with count 10 keeps six codes, 140 to 145.
  first_ = std::clamp(firstCode, 0, CodeSpace);
  count_ = std::clamp(count, 0, CodeSpace - first_);
}

void KeyStateBuffer::setLive(int code, bool down) {
  if (contains(code)) live_.set(static_cast<size_t>(code), down);
}

bool KeyStateBuffer::changeLive(int code, bool down) {
  if (!contains(code)) return true;
  const auto bit = static_cast<size_t>(code);
  if (live_.test(bit) == down) return true;
  // A press shown for one frame only is not let go yet: a cursor that
  // repeats moves on the press's second frame, and a press of one frame
  // (a tap across a slow frame's end) would never move it.
  if (changed_.test(bit) || (!down && isPressed(code))) return false;
  // Only a real change is marked; an event that repeats the present state returned earlier and
  // leaves the key free to change.
  changed_.set(bit);
  live_.set(bit, down);
  return true;
}

bool KeyStateBuffer::isLiveDown(int code) const { return contains(code) && live_.test(static_cast<size_t>(code)); }

// Bypasses the two-frame rule of changeLive: even a press shown for one frame only is up after the
// next flip.
void KeyStateBuffer::releaseAllLive() {
  live_.reset();
}

void KeyStateBuffer::flip() {
  // The half that was current becomes the previous one untouched, and the older half is
  // overwritten.
  current_ ^= 1;
  halves_[current_] = live_;
  changed_.reset();
}

bool KeyStateBuffer::isDown(int code) const {
  return contains(code) && halves_[current_].test(static_cast<size_t>(code));
}

bool KeyStateBuffer::isPressed(int code) const {
  return contains(code) && halves_[current_].test(static_cast<size_t>(code)) &&
         !halves_[current_ ^ 1].test(static_cast<size_t>(code));
}

bool KeyStateBuffer::isReleased(int code) const {
  return contains(code) && !halves_[current_].test(static_cast<size_t>(code)) &&
         halves_[current_ ^ 1].test(static_cast<size_t>(code));
}

void KeyStateBuffer::clearKey(int code) {
  if (!contains(code)) return;
  // Both halves are cleared because a key left set in the previous one would read as released.
  halves_[0].reset(static_cast<size_t>(code));
  halves_[1].reset(static_cast<size_t>(code));
}

}  // namespace vx

/*
 * Polls one controller through the input backend each frame and turns its raw state into key
 * states, hat angles in radians and scaled axes. A negative handle_ means no controller is open,
 * and update then reports the neutral state. Activation events acquire and give up the device
 * between updates, and update itself tries to acquire it again when a poll fails.
 */
#include "vx/input/dinputjoystick.h"

namespace vx {

namespace {

// Acquire attempts per update while the controller reports its input lost,
// so a controller that stays lost does not stall the frame.
constexpr int kAcquireAttempts = 4;

}  // namespace

DInputJoystick::DInputJoystick(std::shared_ptr<InputBackend> backend)
    : backend_(std::move(backend)), buttons_(KeyJoystickFirst, ButtonCount) {}

DInputJoystick::~DInputJoystick() {
  if (backend_ && handle_ >= 0) backend_->closeJoystick(handle_);
}

bool DInputJoystick::initialize(int32_t controllerId, NativeWindowHandle) {
  if (!backend_) return false;
  // update scales the axes by 1 / Range, so the span requested here and that scale have to change
  // together.
  const JoystickConfig config{-Range, Range, DeadZone};
  handle_ = backend_->openJoystick(controllerId, config, caps_);
  if (handle_ < 0) return false;
  backend_->acquireJoystick(handle_);  // may fail while the window is in the background
  return true;
}

bool DInputJoystick::onEvent(std::shared_ptr<Window>, std::shared_ptr<Event> event) {
  if (event && event->type == EventType::Activate && backend_ && handle_ >= 0) {
    if (static_cast<const Activate&>(*event).active) {
      backend_->acquireJoystick(handle_);
    } else {
      backend_->unacquireJoystick(handle_);
    }
  }
  return false;
}

// Hats go to -1 rather than 0, because 0 is a real direction.
void DInputJoystick::clearState() {
  buttons_.releaseAllLive();
  buttons_.flip();
  for (float& pov : pov_) pov = -1.0f;
  for (float& value : analog_) value = 0.0f;
}

void DInputJoystick::update() {
  if (!backend_ || handle_ < 0) {
    clearState();
    return;
  }
  // A failed poll costs this frame's input even if the controller is acquired at once: the neutral
  // state stays until a later update polls successfully. The loop repeats only on InputLost;
  // success or any other failure ends it.
  if (!backend_->pollJoystick(handle_)) {
    clearState();
    for (int attempt = 0; attempt < kAcquireAttempts; ++attempt) {
      if (backend_->acquireJoystick(handle_) != AcquireResult::InputLost) break;
    }
    return;
  }
  if (!backend_->readJoystick(handle_, state_)) {
    clearState();
    return;
  }

  // The loop below only ever sets buttons down, so the live state has to be emptied first or a
  // released button would stay held.
  buttons_.releaseAllLive();
  for (int b = 0; b < ButtonCount; ++b) {
    if (state_.buttons[static_cast<size_t>(b)] & 0x80) buttons_.setLive(KeyJoystickFirst + b, true);
  }
  buttons_.flip();

  for (int p = 0; p < PovCount; ++p) {
    // A low word of 0xFFFF marks a centred hat. Otherwise 9000 becomes 9000 * 0.01 * 0.017453292,
    // about 1.5708 or a quarter turn.
    const uint32_t value = state_.pov[static_cast<size_t>(p)];
    // Hundredths of a degree to radians.
    pov_[p] = (value & 0xFFFF) == 0xFFFF ? -1.0f : static_cast<float>(value) * 0.01f * 0.017453292f;
  }

  constexpr float kScale = 1.0f / static_cast<float>(Range);
  // Axes 1 and 5 are turned round, so stick up is positive.
  const int64_t sources[AxisCount] = {
      state_.x,  -int64_t{state_.y}, state_.rx, state_.ry,  state_.z,   -int64_t{state_.rz},
      state_.vx, state_.vy,          state_.vz, state_.vrx, state_.vry, state_.vrz,
  };
  // A raw x of 32768 gives 0.5, while the same raw y gives -0.5. The minus is applied to 64-bit
  // values, so negating the lowest 32-bit number can't overflow.
  for (int a = 0; a < AxisCount; ++a) analog_[a] = static_cast<float>(sources[a]) * kScale;
}

float DInputJoystick::getPov(int index) const { return index >= 0 && index < PovCount ? pov_[index] : -1.0f; }

float DInputJoystick::getAnalog(int axis) const { return axis >= 0 && axis < AxisCount ? analog_[axis] : 0.0f; }

void DInputJoystick::clearKey(int keyCode) {
  // Only the named buttons can be cleared.
  if (keyCode >= KeyJoystickFirst && keyCode < KeyJoystickFirst + KeyJoystickCount) buttons_.clearKey(keyCode);
}

void DInputJoystick::clearPov(int index) {
  if (index >= 0 && index < PovCount) pov_[index] = -1.0f;
}

void DInputJoystick::clearAnalog(int axis) {
  if (axis >= 0 && axis < AxisCount) analog_[axis] = 0.0f;
}

}  // namespace vx

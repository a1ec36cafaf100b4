/*
 * Samples the mouse once per frame and derives button states, a cursor position scaled to the
 * client area, the wheel movement and one emulated touch. The touch is worked out from the left
 * button's press and release states, so update flips the buttons before it calls emulateTouch.
 */
#include "vx/input/dinputmouse.h"

#include <cmath>

namespace vx {

namespace {

constexpr int kLeftButton = KeyMouseFirst;
// Movement in pixels within one frame above which a held touch counts as moved.
constexpr float kMoveThreshold = 5.0f;

}  // namespace

DInputMouse::DInputMouse(std::shared_ptr<InputBackend> backend)
    : backend_(std::move(backend)), buttons_(KeyMouseFirst, KeyMouseCount) {}

bool DInputMouse::initialize(NativeWindowHandle window) {
  window_ = window;
  int buttonCount = 0, axisCount = 0;
  if (!backend_ || !backend_->openMouse(buttonCount, axisCount)) return false;
  buttonCount_ = buttonCount;
  axisCount_ = axisCount;
  backend_->acquireMouse();  // may fail while the window is in the background
  return true;
}

bool DInputMouse::onEvent(std::shared_ptr<Window>, std::shared_ptr<Event> event) {
  if (event && event->type == EventType::Activate && backend_) {
    if (static_cast<const Activate&>(*event).active) {
      backend_->acquireMouse();
    } else {
      backend_->unacquireMouse();
    }
  }
  return false;
}

void DInputMouse::update() {
  if (!backend_) return;
  MouseState state;
  if (!backend_->readMouse(state)) {
    backend_->acquireMouse();
    if (!backend_->readMouse(state)) state = MouseState{};
  }

  buttons_.releaseAllLive();
  for (int b = 0; b < KeyMouseCount; ++b) {
    if (state.buttons[static_cast<size_t>(b)] & 0x80) buttons_.setLive(KeyMouseFirst + b, true);
  }
  buttons_.flip();

  // Preset to zero, so a backend call that writes nothing leaves defined values, and a size of 0
  // gives axis value 0.
  float x = 0.0f, y = 0.0f;
  int width = 0, height = 0;
  backend_->cursorClientPosition(window_, x, y);
  backend_->clientSize(window_, width, height);

  emulateTouch(x, y);

  // A client area without width or height (minimised) has no position to report.
  analog_[0] = width > 0 ? x / static_cast<float>(width) * 2.0f - 1.0f : 0.0f;
  // With a height of 600, a y of 150 gives 150 / 600 * 2 - 1 = -0.5; the top edge is -1.
  analog_[1] = height > 0 ? y / static_cast<float>(height) * 2.0f - 1.0f : 0.0f;
  analog_[2] = static_cast<float>(state.wheel);
}

// A touch begins in the frame of the press, is Moved or Stationary while held, and still counts as
// one touch, with phase Ended, in the frame of the release. The next update drops it if the button
// is still up.
void DInputMouse::emulateTouch(float x, float y) {
  const bool down = buttons_.isDown(kLeftButton);
  // Down in the previous frame: either still held without a new press, or released just now.
  const bool wasDown = (down && !buttons_.isPressed(kLeftButton)) || buttons_.isReleased(kLeftButton);

  if (touchCount_ == 0) {
    if (buttons_.isPressed(kLeftButton)) {
      touch_ = {1, TouchPhase::Began, x, y, 0.0f, 0.0f};
      touchCount_ = 1;
    }
    // A button that is merely held starts no touch, so after clearTouch a new press is needed.
    return;
  }
  if (!down && !wasDown) {
    touchCount_ = 0;
    return;
  }
  touch_.dx = x - touch_.x;
  touch_.dy = y - touch_.y;
  if (down) {
    // Each axis is tested alone and must exceed the threshold: a step of 5 by 5 pixels is still
    // Stationary.
    touch_.phase = std::fabs(touch_.dx) > kMoveThreshold || std::fabs(touch_.dy) > kMoveThreshold
                       ? TouchPhase::Moved
                       : TouchPhase::Stationary;
  } else {
    touch_.phase = TouchPhase::Ended;
  }
  // Stored after the deltas are taken, so each delta covers one update.
  touch_.x = x;
  touch_.y = y;
}

float DInputMouse::getAnalog(int axis) const { return axis >= 0 && axis < 3 ? analog_[axis] : 0.0f; }

void DInputMouse::clearAnalog(int axis) {
  if (axis >= 0 && axis < 3) analog_[axis] = 0.0f;
}

const TouchPoint& DInputMouse::getTouch(int index) const {
  return index >= 0 && index < touchCount_ ? touch_ : DefaultTouchPoint;
}

void DInputMouse::clearTouch() {
  touchCount_ = 0;
  touch_ = DefaultTouchPoint;
}

}  // namespace vx

/*
 * Collects raw mouse events between frames and turns them into button, motion and wheel state plus
 * one emulated touch. onEvent fills the queue; update drains it, flips the button state, stores
 * the sums and then runs emulateTouch, which reads the flipped buttons. A touch starts with a left
 * press inside the view, follows the cursor while the button is held, shows Ended in the release
 * frame and is gone in the next.
 */
#include "vx/input/rawinputmouse.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

constexpr int kLeftButton = KeyMouseFirst;

}  // namespace

RawInputMouse::RawInputMouse(std::shared_ptr<InputBackend> backend)
    : backend_(std::move(backend)), buttons_(KeyMouseFirst, KeyMouseCount) {}

bool RawInputMouse::initialize(NativeWindowHandle window) {
  if (!backend_ || !backend_->registerRawMouse()) return false;
  window_ = window;
  return true;
}

bool RawInputMouse::cursorInside() const {
  float x = 0.0f, y = 0.0f;
  int width = 0, height = 0;
  // A failed query counts as outside, so presses, motion and wheel are then dropped.
  if (!backend_ || !backend_->cursorClientPosition(window_, x, y) || !backend_->clientSize(window_, width, height)) {
    return false;
  }
  return x >= 0.0f && x <= static_cast<float>(width) && y >= 0.0f && y <= static_cast<float>(height);
}

bool RawInputMouse::onEvent(std::shared_ptr<Window>, std::shared_ptr<Event> event) {
  if (!event) return false;
  const auto type = static_cast<uint8_t>(event->type);
  const auto mouse = [&event]() -> const MouseMessage& { return static_cast<const MouseMessage&>(*event); };
  switch (event->type) {
    case EventType::Activate:
      if (!static_cast<const Activate&>(*event).active) {
        buttons_.releaseAllLive();
        // A button-down left in the queue would be applied by the next update and undo the release
        // above.
        queue_.clear();
      }
      break;
    case EventType::RawMouseButtonDown:
      if (cursorInside()) queue_.push({type, static_cast<uint8_t>(mouse().button & 0xFF), 0, 0, 0});
      break;
    case EventType::RawMouseButtonUp:
      // Always taken, so a press that began inside ends even outside.
      queue_.push({type, static_cast<uint8_t>(mouse().button & 0xFF), 0, 0, 0});
      break;
    case EventType::RawMouseMove:
      if (cursorInside()) queue_.push({type, 0, mouse().x, mouse().y, 0});
      break;
    case EventType::RawMouseWheel:
      if (cursorInside()) queue_.push({type, 0, 0, 0, mouse().wheelDelta});
      break;
    default:
      break;
  }
  return false;
}

void RawInputMouse::update() {
  float sumX = 0.0f, sumY = 0.0f, sumWheel = 0.0f;
  // A button's second change waits for the next frame (with the events
  // after it), so that a click shorter than a frame is still seen.
  queue_.drainWhile([&](const QueuedEvent& e) {
    switch (static_cast<EventType>(e.type)) {
      case EventType::RawMouseButtonDown:
        return buttons_.changeLive(e.button, true);
      case EventType::RawMouseButtonUp:
        return buttons_.changeLive(e.button, false);
      case EventType::RawMouseMove:
        sumX += static_cast<float>(e.dx);
        sumY += static_cast<float>(e.dy);
        break;
      case EventType::RawMouseWheel:
        sumWheel += static_cast<float>(e.wheel);
        break;
      default:
        break;
    }
    return true;
  });
  buttons_.flip();
  // Assigned, not added, so a frame without events reads 0.
  analog_[0] = sumX;
  analog_[1] = sumY;
  analog_[2] = sumWheel;
  emulateTouch();
}

float RawInputMouse::getAnalog(int axis) const { return axis >= 0 && axis < 3 ? analog_[axis] : 0.0f; }

void RawInputMouse::clearAnalog(int axis) {
  if (axis >= 0 && axis < 3) analog_[axis] = 0.0f;
}

const TouchPoint& RawInputMouse::getTouch(int index) const {
  return index >= 0 && index < touchCount_ ? touch_ : DefaultTouchPoint;
}

void RawInputMouse::clearTouch() {
  touchCount_ = 0;
  touch_ = DefaultTouchPoint;
}

void RawInputMouse::emulateTouch() {
  if (!backend_) return;
  const bool down = buttons_.isDown(kLeftButton);
  // Down in the previous frame.
  const bool wasDown = (down && !buttons_.isPressed(kLeftButton)) || buttons_.isReleased(kLeftButton);

  if (touchCount_ == 0) {
    // Only a fresh press starts a touch: after clearTouch, or a press outside the view, holding
    // the button on starts none.
    if (!buttons_.isPressed(kLeftButton)) return;
  } else if (!down && !wasDown) {
    touchCount_ = 0;
    return;
  }

  // The largest 16:9 rectangle centred in the client area: the game's view.
  int clientWidth = 0, clientHeight = 0;
  backend_->clientSize(window_, clientWidth, clientHeight);
  const float w = static_cast<float>(clientWidth);
  const float h = static_cast<float>(clientHeight);
  // Full width is tried first: 1600x1200 gives a 1600x900 view with top 150. For 2000x900 the
  // height of 1125 does not fit, so the view is 1600x900 with left 200.
  float vw = w;
  float vh = w * 0.5625f;
  if (vh > h) {
    vh = h;
    vw = h * 1.7777778f;
  }
  const float left = (w - vw) * 0.5f;
  const float top = (h - vh) * 0.5f;
  // With no client area (no window, minimised) there is no view to touch.
  const bool hasView = vw > 0.0f && vh > 0.0f;

  float cx = 0.0f, cy = 0.0f;
  const bool hasCursor = backend_->cursorClientPosition(window_, cx, cy);

  if (touchCount_ == 0) {
    if (!hasView || !hasCursor) return;
    if (cx < left || cx > left + vw || cy < top || cy > top + vh) return;
    // In a 1600x1200 client area a cursor at (1000, 375) becomes x 0.625 and y (375 - 150) / 900 =
    // 0.25.
    touch_ = {1, TouchPhase::Began, (cx - left) / vw, (cy - top) / vh, 0.0f, 0.0f};
    touchCount_ = 1;
    return;
  }

  if (down) {
    // The limit is two pixels in view units, 0.00125 across for a width of 1600. dx and dy here
    // are still those stored by the previous update; the new ones are set below.
    touch_.phase = hasView && (std::fabs(touch_.dx) > 2.0f / vw || std::fabs(touch_.dy) > 2.0f / vh)
                       ? TouchPhase::Moved
                       : TouchPhase::Stationary;
  } else {
    touch_.phase = TouchPhase::Ended;
  }
  if (hasView && hasCursor) {
    // A touch under way is clamped rather than dropped, so dragging into a bar holds it at 0 or 1.
    // hasView keeps the clamp bounds in order and the divisor above 0.
    const float nx = (std::clamp(cx, left, left + vw) - left) / vw;
    const float ny = (std::clamp(cy, top, top + vh) - top) / vh;
    touch_.dx = nx - touch_.x;
    touch_.dy = ny - touch_.y;
    touch_.x = nx;
    touch_.y = ny;
  } else {
    // Without a usable cursor or view the touch keeps its last position and reports no motion.
    touch_.dx = 0.0f;
    touch_.dy = 0.0f;
  }
}

}  // namespace vx

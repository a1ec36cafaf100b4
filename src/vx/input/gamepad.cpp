/*
 * Evaluates a table of key assignments once per frame and answers queries by id from the stored
 * results. keyAssignMap_ turns an id into a slot, and that slot indexes assigns_, down_, repeat_,
 * analog_ and axisValue_ alike; the slots in use are kept without gaps. update flips current_ so
 * the last frame's buttons stay readable in the other half of down_, evaluates the assignments
 * through isActive and analogOf, then derives repeats from the fresh buttons. Touch points are the
 * exception: one list serves the whole pad. Queries read no device.
 */
#include "vx/input/gamepad.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vx/input/inputglobals.h"
#include "vx/system/frametimer.h"
#include "vx/text/encoding.h"

namespace vx {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kFirstRepeatSeconds = 0.33333334f;
constexpr float kNextRepeatSeconds = 0.1f;

// The device a source byte names. Bytes above 6 name a null device, which
// never reports anything; they are answered here without making one.
std::shared_ptr<InputDevice> deviceOf(const InputGlobals* input, uint8_t device) {
  if (input == nullptr || device >= static_cast<uint8_t>(InputDeviceType::Max)) return nullptr;
  return input->getDevice(device);
}

bool isActive(const InputGlobals* input, const InputSource& source) {
  const std::shared_ptr<InputDevice> device = deviceOf(input, source.device);
  if (!device) return false;
  switch (static_cast<InputSourceType>(source.kind)) {
    case InputSourceType::Key:
      return device->isDown(source.key);
    case InputSourceType::PovDirection: {
      float angle = device->getPov(source.pov);
      // -1 has to be caught before the wrap below, which would turn it into 5.28 radians and so
      // into sector 7, up-left.
      if (angle == -1.0f || !std::isfinite(angle)) return false;
      // Far from zero a float is too coarse for a step of one turn to change it, and the loops
      // below would not end. fmod keeps the sign, so a negative angle still needs the first loop.
      if (std::fabs(angle) > 64.0f * kTwoPi) angle = std::fmod(angle, kTwoPi);
      while (angle < 0.0f) angle += kTwoPi;
      while (angle >= kTwoPi) angle -= kTwoPi;
      // Eight sectors of 45 degrees centred on the directions; an angle just
      // below a full turn lands in sector 8, which matches no direction.
      const int sector = static_cast<int>((angle + 0.3926991f) * 1.2732395f);
      // A quarter turn, 1.5708, gives (1.5708 + 0.3927) * 1.2732 = 2.5, so sector 2, which is
      // right.
      return sector == source.direction;
    }
    case InputSourceType::AnalogThreshold: {
      const float value = device->getAnalog(source.axis);
      // Keeps a threshold of 0 from firing on a reading that is barely off rest.
      if (std::fabs(value) < 0.001f) return false;
      const float threshold = static_cast<float>(source.threshold) / 127.0f;
      // The sign of the threshold picks the side: 64 needs a value above about 0.504, -64 one
      // below about -0.504.
      return threshold >= 0.0f ? value > threshold : value < threshold;
    }
  }
  return false;
}

float analogOf(const InputGlobals* input, uint8_t deviceType, uint8_t axis) {
  const std::shared_ptr<InputDevice> device = deviceOf(input, deviceType);
  return device ? device->getAnalog(axis) : 0.0f;
}

}  // namespace

GamePad::GamePad() {
  // The load factor comes first because reserve sizes the buckets by it; a full table then fits
  // without a rehash.
  keyAssignMap_.max_load_factor(1.0f);
  keyAssignMap_.reserve(MaxKeyAssigns);
  std::memset(static_cast<void*>(assigns_), 0, sizeof(assigns_));
  std::memset(down_, 0, sizeof(down_));
  std::memset(static_cast<void*>(repeat_), 0, sizeof(repeat_));
  std::fill(std::begin(analog_), std::end(analog_), 0.0f);
  std::fill(std::begin(axisValue_), std::end(axisValue_), 0.0f);
  std::fill(std::begin(touches_), std::end(touches_), DefaultTouchPoint);
}

bool GamePad::addKeyAssign(const KeyAssign& assign) {
  if (numKeyAssign_ >= MaxKeyAssigns || keyAssignMap_.count(assign.id) != 0) return false;
  std::memcpy(static_cast<void*>(&assigns_[numKeyAssign_]), &assign, sizeof(KeyAssign));
  keyAssignMap_.emplace(assign.id, numKeyAssign_);
  ++numKeyAssign_;
  return true;
}

void GamePad::removeKeyAssign(WStringView name) {
  const auto it = keyAssignMap_.find(makeStringId(name));
  if (it == keyAssignMap_.end()) return;
  // The slot is read before the erase, which invalidates the iterator.
  const int slot = it->second;
  keyAssignMap_.erase(it);
  --numKeyAssign_;
  // Filling the hole from the end keeps the slots gapless. With five assignments, removing slot 1
  // copies slot 4 into it and points that id at slot 1; removing slot 4 itself moves nothing.
  if (slot != numKeyAssign_) {
    std::memcpy(static_cast<void*>(&assigns_[slot]), &assigns_[numKeyAssign_], sizeof(KeyAssign));
    keyAssignMap_[assigns_[slot].id] = slot;
  }
}

void GamePad::clearKeyAssigns() {
  keyAssignMap_.clear();
  numKeyAssign_ = 0;
  clearState();
}

// Both halves of down_ are cleared, so a button still held reads as newly pressed, and repeats,
// after the next update. With touchCount_ at 0, getTouch answers DefaultTouchPoint and the zeroed
// records are not seen.
void GamePad::clearState() {
  current_ = 0;
  std::memset(down_, 0, sizeof(down_));
  std::memset(static_cast<void*>(repeat_), 0, sizeof(repeat_));
  std::fill(std::begin(analog_), std::end(analog_), 0.0f);
  std::fill(std::begin(axisValue_), std::end(axisValue_), 0.0f);
  touchCount_ = 0;
  std::memset(static_cast<void*>(touches_), 0, sizeof(touches_));
}

int GamePad::slotOf(uint32_t id) const {
  const auto it = keyAssignMap_.find(id);
  return it == keyAssignMap_.end() ? -1 : it->second;
}

bool GamePad::isDown(uint32_t id) const {
  const int slot = slotOf(id);
  return slot >= 0 && down_[current_][slot];
}

bool GamePad::isPressed(uint32_t id) const {
  const int slot = slotOf(id);
  return slot >= 0 && down_[current_][slot] && !down_[current_ ^ 1][slot];
}

bool GamePad::isReleased(uint32_t id) const {
  const int slot = slotOf(id);
  return slot >= 0 && !down_[current_][slot] && down_[current_ ^ 1][slot];
}

bool GamePad::isRepeat(uint32_t id) const {
  const int slot = slotOf(id);
  return slot >= 0 && repeat_[slot].repeating;
}

float GamePad::getAnalog(uint32_t id) const {
  const int slot = slotOf(id);
  return slot >= 0 ? analog_[slot] : 0.0f;
}

// The reference points into the pad's own list, which a later update overwrites; copy the point to
// keep it.
const TouchPoint& GamePad::getTouch(int index) const {
  return index >= 0 && index < touchCount_ ? touches_[index] : DefaultTouchPoint;
}

void GamePad::update() {
  const FrameTimer* timer = FrameTimer::get();
  // Without a timer no time passes: axes driven by buttons stand still and a held button does not
  // reach its next repeat.
  const float dt = timer ? timer->getDelta() : 0.0f;
  const InputGlobals* input = getInputDeviceManager();

  current_ ^= 1;
  bool* down = down_[current_];
  // This half still holds the frame before last. Axis, Touch and unknown types write nothing to it
  // below, so it must start out all up.
  std::fill(down, down + MaxKeyAssigns, false);

  for (int i = 0; i < numKeyAssign_; ++i) {
    const KeyAssign& assign = assigns_[i];
    switch (static_cast<KeyAssignType>(assign.type)) {
      case KeyAssignType::Button:
        down[i] = isActive(input, assign.button.a) || isActive(input, assign.button.b);
        break;
      case KeyAssignType::StickButton: {
        const KeyAssign::StickButtonFields& stick = assign.stickButton;
        const float x = analogOf(input, stick.xDevice, stick.xAxis);
        const float y = analogOf(input, stick.yDevice, stick.yAxis);
        // Comparing squares saves the root: x 0.6 and y 0.8 give 1.0, which passes a radius of 0.9
        // (0.81). A missing device reads as 0 on its axis.
        down[i] = x * x + y * y >= stick.radius * stick.radius;
        break;
      }
      case KeyAssignType::Axis: {
        const KeyAssign::AxisFields& axis = assign.axis;
        const float analog = analogOf(input, axis.device, axis.axis);
        const bool positiveA = isActive(input, axis.positiveA);
        const bool negativeA = isActive(input, axis.negativeA);
        const bool positive = positiveA || isActive(input, axis.positiveB);
        const bool negative = negativeA || isActive(input, axis.negativeB);
        float v = axisValue_[i];
        // With speed 4 and a frame of 0.05 s the value moves by 0.2, so full deflection takes five
        // frames. When both directions are held the two steps cancel and the value stays put,
        // since gravity acts only with neither held.
        if (positive) v += static_cast<float>(axis.speed) * dt;
        if (negative) v -= static_cast<float>(axis.speed) * dt;
        if (!positive && !negative) {
          const float gravity = static_cast<float>(axis.gravity) * dt;
          // A value smaller than one gravity step goes straight to 0; subtracting the step would
          // carry it past the centre and make it swing around 0.
          if (std::fabs(v) >= gravity) {
            v = v > 0.0f ? v - gravity : v + gravity;
          } else {
            v = 0.0f;
          }
        }
        v = std::clamp(v, -1.0f, 1.0f);
        if (std::fabs(v) <= 0.001f) v = 0.0f;
        axisValue_[i] = v;
        // The analog reading is added to the result only, not to axisValue_, so it does not build
        // up from frame to frame.
        analog_[i] = std::clamp(v + analog, -1.0f, 1.0f);
        break;
      }
      case KeyAssignType::Touch: {
        const std::shared_ptr<InputDevice> device = deviceOf(input, assign.touch.device);
        // The count is limited to the size of touches_. If several Touch assignments exist, the
        // last one in slot order decides the list.
        const int count = device ? std::clamp(device->getTouchCount(), 0, MaxTouches) : 0;
        for (int t = 0; t < count; ++t) touches_[t] = device->getTouch(t);
        touchCount_ = count;
        break;
      }
    }
  }

  for (int i = 0; i < numKeyAssign_; ++i) {
    // Only Button assignments repeat; a StickButton gives down, pressed and released alone.
    if (static_cast<KeyAssignType>(assigns_[i].type) != KeyAssignType::Button) continue;
    Repeat& repeat = repeat_[i];
    if (!down[i]) {
      // A count of 0 means the button is up, so the next press starts the sequence afresh.
      repeat = {false, 0, 0.0f};
    } else if (repeat.count == 0) {
      repeat = {true, 1, 0.0f};  // the first frame of a press repeats
    } else {
      repeat.elapsed += dt;
      // With frames of 0.1 s the second repeat comes when elapsed reaches 0.4; the 0.067 left over
      // counts towards the next interval, which keeps the average rate steady.
      const float limit = repeat.count == 1 ? kFirstRepeatSeconds : kNextRepeatSeconds;
      if (repeat.elapsed >= limit) {
        repeat.repeating = true;
        // A slow frame gives one repeat, not several. A very long frame is
        // reduced in one step rather than by counting down.
        if (repeat.elapsed >= 64.0f * limit) repeat.elapsed = std::fmod(repeat.elapsed, limit) + limit;
        // The body runs at least once, which is why the reduction above adds one limit back.
        // Afterwards elapsed is below limit.
        do {
          repeat.elapsed -= limit;
        } while (repeat.elapsed >= limit);
        // The count stops at its maximum because a wrapped value could reach 0 or 1 again and
        // restart the sequence; above 1 its exact value does not matter.
        if (repeat.count < INT16_MAX) ++repeat.count;
      } else {
        repeat.repeating = false;
      }
    }
  }
}

}  // namespace vx

/*
 * Turns the raw up or down of input devices into per-action state with edges, hold times and
 * double presses. Each update swaps the two state arrays and recomputes one of them from the
 * devices and the other array; the queries then read or compare the two. Edges such as isPressed
 * therefore last one update, and a second update in the same frame would lose them. Suspension and
 * hold-over mask answers while the state beneath is still tracked.
 */
#include "engine/input/virtualkey.h"

#include <algorithm>
#include <limits>

#include "engine/input/gamepaddevice.h"

namespace Orrin::InputSystem {

QzVirtualKey::QzVirtualKey() = default;

QzVirtualKey::~QzVirtualKey() = default;

bool QzVirtualKey::isDown(int action) const { return answers(action) && written(action).down; }

void QzVirtualKey::reset() {
  devices_.clear();
  pads_.clear();
  clearActions();
  anyDown_ = false;
}

bool QzVirtualKey::addDevice(std::shared_ptr<IOrrinKeyBase> source) {
  if (!source) return false;
  QzGamePadDevice* pad = nullptr;
  // A key source need not be an input device; one that is not gets a null pad. The pad pointer
  // must be taken before the source is moved into the list.
  if (const auto* device = dynamic_cast<const IOrrinInputDevice*>(source.get());
      device != nullptr && device->getKind() == DeviceKind::GamePad) {
    pad = dynamic_cast<QzGamePadDevice*>(source.get());
  }
  devices_.push_back(std::move(source));
  pads_.push_back(pad);
  return true;
}

IOrrinKeyBase* QzVirtualKey::getDevice(int index) const {
  return hasDevice(index) ? devices_[static_cast<size_t>(index)].get() : nullptr;
}

uint64_t QzVirtualKey::setDeviceDisabled(int index, bool disabled) {
  // Devices 64 apart share a bit: index 65 also disables device 1. The 64-bit one keeps shifts
  // above 31 defined.
  const uint64_t bit = uint64_t{1} << (static_cast<uint32_t>(index) % 64u);
  disabledDevices_ = disabled ? disabledDevices_ | bit : disabledDevices_ & ~bit;
  return disabledDevices_;
}

bool QzVirtualKey::isDeviceEnabled(int device) const {
  return ((disabledDevices_ >> (static_cast<uint32_t>(device) % 64u)) & 1u) == 0;
}

void QzVirtualKey::clearActions() {
  states_[0].clear();
  states_[1].clear();
  heldOver_.reset();
  releaseSwallowed_.reset();
}

// Both arrays grow together because hasAction checks the size of the first alone. The limit also
// keeps every action index inside the bitsets, and the cast refuses negative ones.
bool QzVirtualKey::growTo(int action) {
  if (static_cast<unsigned>(action) >= static_cast<unsigned>(MaxActions)) return false;
  const auto length = static_cast<size_t>(action) + 1;
  if (states_[0].size() < length) {
    states_[0].resize(length);
    states_[1].resize(length);
  }
  return true;
}

// Stored in both arrays, since update reads the chords from the array it is writing; in one alone,
// the action would follow its keys on every second update only.
void QzVirtualKey::addChord(int action, const Chord& chord) {
  states_[0][static_cast<size_t>(action)].chords.push_back(chord);
  states_[1][static_cast<size_t>(action)].chords.push_back(chord);
}

bool QzVirtualKey::bind(int action, const Chord& chord) {
  if (!growTo(action)) return false;
  for (const KeyBinding& entry : chord) {
    if (!hasDevice(entry.device) || entry.analog) return false;
  }
  addChord(action, chord);
  return true;
}

bool QzVirtualKey::bindKey(int action, int device, int code) {
  if (!growTo(action) || !hasDevice(device)) return false;
  addChord(action, Chord{KeyBinding{device, code, false}});
  return true;
}

bool QzVirtualKey::bindAxis(int action, int device, int stick) {
  if (!growTo(action) || !hasDevice(device)) return false;
  addChord(action, Chord{KeyBinding{device, stick, true}});
  return true;
}

int QzVirtualKey::getHoldCount(int action) const { return hasAction(action) ? written(action).holdCount : 0; }

void QzVirtualKey::setHoldCount(int action, int value) {
  if (hasAction(action)) states_[current_][static_cast<size_t>(action)].holdCount = value;
}

void QzVirtualKey::setDown(int action, bool value) {
  if (hasAction(action)) states_[current_][static_cast<size_t>(action)].down = value;
}

void QzVirtualKey::setRepeatInterval(int value) {
  if (value != 0) repeatInterval_ = static_cast<uint32_t>(value);
}

bool QzVirtualKey::isRepeat(int action) const {
  if (!answers(action)) return false;
  const auto held = static_cast<uint32_t>(written(action).holdCount);
  // With the defaults of 20 and 6 this is true at counts 1, 24, 30 and 36: multiples are counted
  // from the press, not from the delay. The zero test keeps the press itself out when the delay is
  // 0.
  return held == 1 || (held != 0 && held >= repeatDelay_ && held % repeatInterval_ == 0);
}

void QzVirtualKey::resetAllStates() {
  for (int action = getActionCount() - 1; action >= 0; --action) resetState(action);
  flags_ = 0;
}

void QzVirtualKey::holdOver(int first, int last) {
  for (int action = std::max(first, 0); action <= last && hasAction(action); ++action) {
    if (written(action).down) heldOver_.set(static_cast<size_t>(action));
  }
}

void QzVirtualKey::resetState(int action) {
  if (!hasAction(action)) return;
  heldOver_.reset(static_cast<size_t>(action));
  releaseSwallowed_.reset(static_cast<size_t>(action));
  // Clearing down in both arrays leaves no difference between them, so the reset is not seen as a
  // release. The chords stay bound.
  for (std::vector<ActionState>& states : states_) {
    ActionState& state = states[static_cast<size_t>(action)];
    state.down = false;
    state.holdCount = 0;
    state.releaseCounter = 0;
  }
}

bool QzVirtualKey::isPressed(int action) const {
  return answers(action) && written(action).down && !previous(action).down;
}

bool QzVirtualKey::isReleased(int action) const {
  // On the update that finds a held-over action up, its heldOver_ bit is already cleared, so
  // releaseSwallowed_ is what hides the release.
  return answers(action) && !releaseSwallowed_.test(static_cast<size_t>(action)) && previous(action).down &&
         !written(action).down;
}

bool QzVirtualKey::isDownSoonAfterRelease(int action) const {
  return answers(action) && written(action).down && previous(action).releaseCounter < ReleaseCounterMax;
}

bool QzVirtualKey::isDoublePressed(int action) const {
  return isPressed(action) && previous(action).releaseCounter < ReleaseCounterMax;
}

StickValue QzVirtualKey::getAnalog(int action) const {
  return !isSuspended() && hasAction(action) ? written(action).analog : StickValue{};
}

bool QzVirtualKey::chordHolds(const Chord& chord) const {
  // all_of is true for an empty range, so without this test an empty chord would keep its action
  // down for good.
  if (chord.empty()) return false;
  return std::all_of(chord.begin(), chord.end(), [this](const KeyBinding& entry) {
    return !entry.analog && hasDevice(entry.device) && isDeviceEnabled(entry.device) &&
           devices_[static_cast<size_t>(entry.device)]->isDown(entry.code);
  });
}

void QzVirtualKey::update() {
  swapBuffers();
  if (states_[0].empty()) return;

  anyDown_ = false;
  releaseSwallowed_.reset();
  bool noAnalog = true;
  std::vector<ActionState>& written = states_[current_];
  const std::vector<ActionState>& previous = states_[1 - current_];
  for (size_t action = 0; action < written.size(); ++action) {
    ActionState& w = written[action];
    const ActionState& p = previous[action];
    if (w.chords.empty()) continue;  // keeps whatever setDown wrote

    w.analog = {};
    const bool down = std::any_of(w.chords.begin(), w.chords.end(), [this](const Chord& c) { return chordHolds(c); });
    if (down) {
      w.down = true;
      // Counts on from the previous array, as w's own count is two updates old: 0 on the press,
      // then 1, 2 and so on, stopping at the int32_t maximum instead of overflowing.
      w.holdCount = !p.down ? 0 : p.holdCount < std::numeric_limits<int32_t>::max() ? p.holdCount + 1 : p.holdCount;
      anyDown_ = true;
    } else {
      // A release right after a quick second press starts the count at 7, so
      // a third quick press is not a second double press.
      if (p.down) {
        // Holding does not write this counter, so w still has a value from before the press: 7
        // restarts the count at 0, while 2, left by a recent release, gives 7.
        w.releaseCounter = w.releaseCounter < ReleaseCounterMax ? ReleaseCounterMax : 0;
      } else {
        // If a release at update 10 set 0, update 11 gives 1 and update 16 gives 6. A press at 17
        // reads that 6 and is a double press; one at 18 reads 7 and is not.
        w.releaseCounter = std::min(p.releaseCounter + 1, ReleaseCounterMax);
      }
      w.down = false;
      w.holdCount = 0;
      if (heldOver_.test(action)) {
        heldOver_.reset(action);
        releaseSwallowed_.set(action);
      }
    }

    for (const Chord& chord : w.chords) {
      if (chord.size() != 1 || !chord[0].analog) continue;
      const KeyBinding& entry = chord[0];
      if (!hasDevice(entry.device) || !isDeviceEnabled(entry.device)) continue;
      const QzGamePadDevice* pad = pads_[static_cast<size_t>(entry.device)];
      if (pad == nullptr) continue;
      w.analog = pad->getStick(entry.code);  // the last such chord wins
      noAnalog = false;
    }
  }

  if (isSuspended() && !anyDown_ && noAnalog) flags_ &= ~SuspendedFlag;
}

}  // namespace Orrin::InputSystem

#pragma once
// The game's action keys. The virtual keys hold a list of key sources (the
// input devices, keyboard first) and up to 128 actions; each action has any
// number of chords, a chord being keys that must all be down at once. Once per
// frame, after the input system's update, `update` works out for every action
// whether it is down, how many updates it has been held and how long ago it
// was released, and reads the stick of an action bound to one. The game asks
// by action index whether an action was pressed, released, is repeating or
// was pressed twice in quick succession.
//
// Two state arrays take turns: W, written by the last update, and P, the one
// before. An action or device index outside the arrays, and a repeat interval
// of 0, are refused (false, 0 or nothing changed). While suspended every query
// answers false or 0, until an update finds nothing held. An action held over
// (holdOver) answers as up, its release too, until an update finds it up:
// a menu that opens under a held key takes that key only once it has been
// let go, while the other keys act at once. Main thread only.
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/inputdevice.h"

namespace Orrin::InputSystem {

class QzGamePadDevice;

struct KeyBinding {
  int32_t device = 0;  // position in the device list
  int32_t code = 0;    // engine key code, pad button index, or stick number for an analog binding
  bool analog = false;
};

using Chord = std::vector<KeyBinding>;

class QzVirtualKey : public IOrrinKeyBase {
 public:
  static constexpr int MaxActions = 128;
  static constexpr uint32_t DefaultRepeatDelay = 20;
  static constexpr uint32_t DefaultRepeatInterval = 6;

  QzVirtualKey();
  ~QzVirtualKey() override;

  // The action is down; false while suspended.
  bool isDown(int action) const override;
  void update();
  // Removes every device and action.
  void reset();

  // False for null. The source is expected to be a device of the input system;
  // a game pad among them also gives stick values.
  bool addDevice(std::shared_ptr<IOrrinKeyBase> source);
  // Null for an index outside the list.
  IOrrinKeyBase* getDevice(int index) const;
  int getDeviceCount() const { return static_cast<int>(devices_.size()); }
  // Sets or clears bit (index mod 64) of the disabled-device mask; returns the new mask.
  uint64_t setDeviceDisabled(int index, bool disabled);
  // Removes every action; the devices stay.
  void clearActions();

  // Adds a chord of digital keys to the action, growing the arrays up to the
  // action. False for an action above 127, or (after growing) for a chord with
  // an analog entry or a device outside the list.
  bool bind(int action, const Chord& chord);
  bool bindKey(int action, int device, int code);
  // Binds the action to stick 0 (left) or 1 (right) of a game pad.
  bool bindAxis(int action, int device, int stick);

  // The number of updates the action has been held since the one it went down
  // in (0 there), also while suspended.
  int getHoldCount(int action) const;
  void setHoldCount(int action, int value);
  void setDown(int action, bool value);
  int getRepeatDelay() const { return static_cast<int>(repeatDelay_); }
  void setRepeatDelay(int value) { repeatDelay_ = static_cast<uint32_t>(value); }
  int getRepeatInterval() const { return static_cast<int>(repeatInterval_); }
  // A value of 0 is refused.
  void setRepeatInterval(int value);
  // True on the second update of holding, then from the repeat delay on every
  // repeat interval.
  bool isRepeat(int action) const;
  // Every action's state back to up and never released, and ends a suspension.
  void resetAllStates();
  void resetState(int action);
  bool isPressed(int action) const;
  bool isReleased(int action) const;
  // Down, and released fewer than seven updates before.
  bool isDownSoonAfterRelease(int action) const;
  // Pressed now, and released fewer than seven updates before.
  bool isDoublePressed(int action) const;
  int getActionCount() const { return static_cast<int>(states_[0].size()); }
  // The stick value of the action's analog binding; (0, 0) while suspended.
  StickValue getAnalog(int action) const;
  // Whether any action was down at the last update.
  bool isAnyDown() const { return anyDown_; }
  // Swallows input until every key has been let go.
  void suspend() { flags_ |= SuspendedFlag; }
  // The actions first..last that are down now read as up until each has been
  // let go; the others are untouched. Indices outside the arrays are skipped.
  void holdOver(int first, int last);
  bool isHeldOver(int action) const { return hasAction(action) && heldOver_.test(static_cast<size_t>(action)); }
  bool isSuspended() const { return (flags_ & SuspendedFlag) != 0; }
  void swapBuffers() { current_ = 1 - current_; }

 private:
  static constexpr uint32_t SuspendedFlag = 0x1;
  static constexpr int32_t ReleaseCounterMax = 7;

  struct ActionState {
    std::vector<Chord> chords;
    bool down = false;
    int32_t holdCount = 0;
    int32_t releaseCounter = ReleaseCounterMax;
    StickValue analog;
  };

  bool hasAction(int action) const { return static_cast<unsigned>(action) < states_[0].size(); }
  // Neither suspended nor held over: the action's state may be answered.
  bool answers(int action) const { return !isSuspended() && hasAction(action) && !isHeldOver(action); }
  const ActionState& written(int action) const { return states_[current_][static_cast<size_t>(action)]; }
  const ActionState& previous(int action) const { return states_[1 - current_][static_cast<size_t>(action)]; }
  bool isDeviceEnabled(int device) const;
  bool chordHolds(const Chord& chord) const;
  // Grows both arrays to hold the action; false for an action outside 0..127.
  bool growTo(int action);
  bool hasDevice(int device) const { return static_cast<unsigned>(device) < devices_.size(); }
  void addChord(int action, const Chord& chord);

  std::vector<std::shared_ptr<IOrrinKeyBase>> devices_;
  std::vector<QzGamePadDevice*> pads_;  // parallel to devices_: the pad behind a device of kind GamePad
  std::vector<ActionState> states_[2];
  int32_t current_ = 0;
  uint64_t disabledDevices_ = 0;
  uint32_t repeatDelay_ = DefaultRepeatDelay;
  uint32_t repeatInterval_ = DefaultRepeatInterval;
  bool anyDown_ = false;
  uint32_t flags_ = 0;
  std::bitset<MaxActions> heldOver_;
  // Held over until the last update, which found them let go: their release is swallowed too.
  std::bitset<MaxActions> releaseSwallowed_;
};

}  // namespace Orrin::InputSystem

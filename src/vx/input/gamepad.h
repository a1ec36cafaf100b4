#pragma once
// The virtual pad: up to 64 key assignments, each giving one logical input (a
// button, an axis, or the forwarding of touch points) an id and naming the
// physical inputs that drive it. Every frame, right after the devices, the
// pad evaluates the assignments against the input manager's devices; callers
// then ask by id whether an input is down, pressed, released or repeating, or
// what its axis value is.
#include <cstdint>
#include <unordered_map>

#include "vx/input/inputdevice.h"
#include "vx/text/wstring.h"

namespace vx {

enum class KeyAssignType : uint32_t {
  Button = 1,
  StickButton = 2,
  Axis = 3,
  Touch = 4,
};

enum class InputSourceType : uint8_t {
  Key = 1,
  PovDirection = 2,
  AnalogThreshold = 3,
};

// One physical input. A device byte above 6 reads as a null device, so the
// source is never active: the usual way to leave a source empty.
struct InputSource {
  uint8_t device;     // InputDeviceType
  uint8_t kind;       // InputSourceType; other values are never active
  uint8_t key;        // key code, for Key
  uint8_t pov;        // hat index, for PovDirection
  uint8_t direction;  // 0 up, then clockwise in 45-degree steps, for PovDirection
  uint8_t axis;       // for AnalogThreshold
  int8_t threshold;   // for AnalogThreshold: threshold / 127; negative means below
};
static_assert(sizeof(InputSource) == 7);

// One assignment: a plain record the caller fills and the pad copies.
struct KeyAssign {
  struct ButtonFields {
    InputSource a;  // B counts only while A is inactive
    InputSource b;
  };
  struct StickButtonFields {
    uint8_t xDevice;
    uint8_t xAxis;
    uint8_t yDevice;
    uint8_t yAxis;
    float radius;  // down when the stick is at least this far from the centre
  };
  struct AxisFields {
    uint8_t device;   // the analog input
    uint8_t axis;
    uint8_t speed;    // axis units per second while a button is held
    uint8_t gravity;  // axis units per second back to 0 while none is
    InputSource positiveA;
    InputSource negativeA;
    InputSource positiveB;
    InputSource negativeB;
  };
  struct TouchFields {
    uint8_t device;
  };

  uint32_t id;    // makeStringId of the assignment's name
  uint32_t type;  // KeyAssignType; any other value is kept but produces nothing
  union {
    ButtonFields button;
    StickButtonFields stickButton;
    AxisFields axis;
    TouchFields touch;
    uint8_t bytes[32];
  };
};
static_assert(sizeof(KeyAssign) == 40);

class GamePad {
 public:
  static constexpr int MaxKeyAssigns = 64;
  static constexpr int MaxTouches = 16;

  GamePad();

  // False when 64 assignments exist or the id is already taken (the first record stays).
  bool addKeyAssign(const KeyAssign& assign);
  // Removes the assignment of makeStringId(name). The last assignment moves
  // into the freed slot and carries on with the state that slot held.
  void removeKeyAssign(WStringView name);
  // Removes every assignment and clears the state.
  void clearKeyAssigns();
  // Clears the state; the assignments stay.
  void clearState();

  // An id never added answers false, or 0 from getAnalog.
  bool isDown(uint32_t id) const;
  bool isPressed(uint32_t id) const;
  bool isReleased(uint32_t id) const;
  // True in the first frame of a press, after a third of a second of holding,
  // then every tenth of a second.
  bool isRepeat(uint32_t id) const;
  float getAnalog(uint32_t id) const;

  int getTouchCount() const { return touchCount_; }
  const TouchPoint& getTouch(int index) const;

  int getKeyAssignCount() const { return numKeyAssign_; }

  // Once per frame, after the input manager's update. The frame time is the
  // frame timer's last frame.
  void update();

 private:
  struct Repeat {
    bool repeating;
    int16_t count;
    float elapsed;
  };

  int slotOf(uint32_t id) const;

  std::unordered_map<uint32_t, int> keyAssignMap_;
  int32_t numKeyAssign_ = 0;
  KeyAssign assigns_[MaxKeyAssigns];
  int32_t current_ = 0;
  bool down_[2][MaxKeyAssigns];
  Repeat repeat_[MaxKeyAssigns];
  float analog_[MaxKeyAssigns];
  float axisValue_[MaxKeyAssigns];
  int32_t touchCount_ = 0;
  TouchPoint touches_[MaxTouches];
};

}  // namespace vx

/*
 * Binds the pad's buttons, triggers and stick axes to names in the framework's input map, then
 * turns that map into 24 button bytes at each update. The constructor registers the bindings.
 * After that, update asks the map for buttons 0..15 by name id, reads both sticks through
 * getStick, has directionsOf judge them and lets applyStick write the outcome. isButtonDown
 * answers from the stored bytes and so tells the state at the last update, while getStick reads
 * the map at the moment of the call.
 */
#include "engine/input/gamepaddevice.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/input/keynames.h"
#include "vx/input/gamepad.h"
#include "vx/input/inputglobals.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace Orrin::InputSystem {

namespace {

// The framework's input map the pad reads: its first virtual pad.
constexpr int kInputMap = 0;
constexpr uint8_t kPadDevice = static_cast<uint8_t>(vx::InputDeviceType::GamePad1);
constexpr int kMappedButtons = 16;  // buttons 0..15 come from named bindings

// The framework's analog axes of the first pad.
enum PadAxis : uint8_t { LeftX = 0, LeftY = 1, RightX = 2, RightY = 3, LeftTrigger = 4, RightTrigger = 5 };
// A trigger counts as a button beyond 14/127 of its travel.
constexpr int8_t kTriggerThreshold = 14;

constexpr int joystickButton(int n) { return vx::KeyJoystickButton0 + n; }

struct ButtonBinding {
  PadButtonIndex button;
  int code;  // framework key code
};
// PadR2 and PadL2 are not listed because they are analog; kTriggerBindings supplies them.
constexpr ButtonBinding kButtonBindings[] = {
    {PadUp, joystickButton(0)},       {PadDown, joystickButton(1)},   {PadRight, joystickButton(3)},
    {PadLeft, joystickButton(2)},     {PadCircle, joystickButton(11)}, {PadCross, joystickButton(10)},
    {PadTriangle, joystickButton(13)}, {PadSquare, joystickButton(12)}, {PadStart, joystickButton(4)},
    {PadSelect, joystickButton(5)},   {PadR1, joystickButton(9)},     {PadL1, joystickButton(8)},
    {PadR3, joystickButton(7)},       {PadL3, joystickButton(6)},
};

struct AxisBinding {
  int nameIndex;  // into the pad-button names
  PadAxis axis;
};
// Name indices 24..27 lie past the 24 buttons and only name axes; as a button number, 24 means
// PadNoButton. nameIds takes its axis ids from the same indices, so the two must change together.
constexpr AxisBinding kAxisBindings[] = {{24, LeftX}, {25, LeftY}, {26, RightX}, {27, RightY}};

struct TriggerBinding {
  PadButtonIndex button;
  PadAxis axis;
};
constexpr TriggerBinding kTriggerBindings[] = {{PadR2, RightTrigger}, {PadL2, LeftTrigger}};

uint32_t nameId(int index) { return vx::makeStringId(getPadButtonName(index)); }

// The name ids of buttons 0..15 and of the four axes, computed once.
struct NameIds {
  std::array<uint32_t, kMappedButtons> buttons;
  std::array<uint32_t, 4> axes;
};
// Filled on the first call, so the names are not hashed again every frame. getStick relies on the
// axis order: left x, left y, right x, right y.
const NameIds& nameIds() {
  static const NameIds ids = [] {
    NameIds out{};
    for (int i = 0; i < kMappedButtons; ++i) out.buttons[static_cast<size_t>(i)] = nameId(i);
    for (int i = 0; i < 4; ++i) out.axes[static_cast<size_t>(i)] = nameId(24 + i);
    return out;
  }();
  return ids;
}

// Callers fill in only the fields their kind of binding uses; the memset makes the rest zero
// instead of indeterminate.
vx::KeyAssign blankAssign(uint32_t id, vx::KeyAssignType type) {
  vx::KeyAssign assign;
  std::memset(static_cast<void*>(&assign), 0, sizeof(assign));
  assign.id = id;
  assign.type = static_cast<uint32_t>(type);
  return assign;
}

}  // namespace

QzLmfGamePadDevice::QzLmfGamePadDevice(int index) : index_(index) {
  // The extra arrays have no initialiser in the class, and a 0 there would name a real button, so
  // they are set to "none" before an update can read them.
  rightExtra_.fill(PadNoButton);
  leftExtra_.fill(PadNoButton);
  // A missing map is only logged. The device is still made, and its updates then find buttons
  // 0..15 up and both sticks centred.
  if (!registerBindings()) VX_LOG_WARNING << "Game pad: there is no input map " << kInputMap << " to bind its buttons in";
}

bool QzLmfGamePadDevice::registerBindings() {
  const std::shared_ptr<vx::GamePad> map = vx::getGamePad(kInputMap);
  if (!map) return false;
  for (const ButtonBinding& binding : kButtonBindings) {
    vx::KeyAssign assign = blankAssign(nameId(binding.button), vx::KeyAssignType::Button);
    assign.button.a.device = kPadDevice;
    assign.button.a.kind = static_cast<uint8_t>(vx::InputSourceType::Key);
    // The key code has to fit in eight bits, since the cast drops anything above them.
    assign.button.a.key = static_cast<uint8_t>(binding.code);
    map->addKeyAssign(assign);  // false for a name already bound: that binding stays
  }
  for (const AxisBinding& binding : kAxisBindings) {
    vx::KeyAssign assign = blankAssign(nameId(binding.nameIndex), vx::KeyAssignType::Axis);
    assign.axis.device = kPadDevice;
    assign.axis.axis = binding.axis;
    map->addKeyAssign(assign);
  }
  for (const TriggerBinding& binding : kTriggerBindings) {
    vx::KeyAssign assign = blankAssign(nameId(binding.button), vx::KeyAssignType::Button);
    assign.button.a.device = kPadDevice;
    assign.button.a.kind = static_cast<uint8_t>(vx::InputSourceType::AnalogThreshold);
    assign.button.a.axis = binding.axis;
    assign.button.a.threshold = kTriggerThreshold;
    map->addKeyAssign(assign);
  }
  return true;
}

bool QzLmfGamePadDevice::isButtonDown(int index) const {
  // A negative index turns into a huge unsigned number, so the one comparison rejects both ends:
  // -1 and 24 both give false.
  return static_cast<unsigned>(index) < buttons_.size() && buttons_[static_cast<size_t>(index)] != 0;
}

void QzLmfGamePadDevice::setStickThresholds(float angle, float radius) {
  stickAngle_ = angle;
  stickRadius_ = radius;
}

void QzLmfGamePadDevice::setRightStickExtraButtons(int up, int down, int right, int left) {
  rightExtra_ = {up, down, right, left};
}

void QzLmfGamePadDevice::setLeftStickExtraButtons(int up, int down, int right, int left) {
  leftExtra_ = {up, down, right, left};
}

StickValue QzLmfGamePadDevice::getStick(int which) const {
  if (which != LeftStick && which != RightStick) return {};
  const std::shared_ptr<vx::GamePad> map = vx::getGamePad(kInputMap);
  if (!map) return {};
  const size_t first = which == LeftStick ? 0 : 2;
  return {map->getAnalog(nameIds().axes[first]), map->getAnalog(nameIds().axes[first + 1])};
}

// Turns the stick's plane so that one test serves all four directions. Sectors wider than 45
// degrees either side overlap, so a diagonal presses two directions: with the defaults, (0.6, 0.6)
// has squared length 0.72 against 0.49 and lies 0.785 radians from both up and right, so both are
// on. (0.5, 0.4) reaches only 0.41 and gives none.
QzLmfGamePadDevice::Directions QzLmfGamePadDevice::directionsOf(StickValue stick) const {
  const float x = stick.x;
  const float y = stick.y;
  // Each direction as (u, v) with the direction itself along +u.
  const float forms[4][2] = {{y, -x}, {-y, x}, {x, y}, {-x, y}};
  Directions on{};
  for (size_t i = 0; i < 4; ++i) {
    const float u = forms[i][0];
    const float v = forms[i][1];
    const float angle = std::atan2(v, u);
    // Squared lengths are compared, which needs no root. The radius test also keeps a centred
    // stick off, because atan2 of two zeros can be 0 and would pass the angle test.
    on[i] = u * u + v * v >= stickRadius_ * stickRadius_ && angle >= -stickAngle_ && angle <= stickAngle_;
  }
  return on;
}

// The directions, the extra buttons and the four buttons from firstButton share one order: up,
// down, right, left. Own buttons are written as 1 or 0, but extra buttons are only ever set, so a
// direction that is off cannot release a button held on the pad itself.
void QzLmfGamePadDevice::applyStick(const Directions& on, bool writeOwnButtons, int firstButton,
                                    const ExtraButtons& extra) {
  if (writeOwnButtons) {
    for (size_t i = 0; i < 4; ++i) buttons_[static_cast<size_t>(firstButton) + i] = on[i] ? 1 : 0;
  }
  // The extra buttons are pressed whether or not the stick's own buttons are
  // written. Only real buttons: an index outside 0..23 presses nothing.
  for (size_t i = 0; i < 4; ++i) {
    const int button = extra[i];
    if (on[i] && static_cast<unsigned>(button) < buttons_.size()) buttons_[static_cast<size_t>(button)] = 1;
  }
}

void QzLmfGamePadDevice::update() {
  const std::shared_ptr<vx::GamePad> map = vx::getGamePad(kInputMap);
  // This loop has to come before the sticks. It rewrites buttons 0..15 from the map, which drops
  // the extra presses the sticks added there last time; run afterwards, it would wipe out the new
  // ones.
  for (int i = 0; i < kMappedButtons; ++i) {
    buttons_[static_cast<size_t>(i)] = map && map->isDown(nameIds().buttons[static_cast<size_t>(i)]) ? 1 : 0;
  }
  const Directions right = directionsOf(getStick(RightStick));
  const Directions left = directionsOf(getStick(LeftStick));
  applyStick(right, rightStickButtons_, PadRightStickUp, rightExtra_);
  applyStick(left, leftStickButtons_, PadLeftStickUp, leftExtra_);
}

}  // namespace Orrin::InputSystem

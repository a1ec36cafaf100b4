#pragma once
// The engine layer's input devices: its own objects over the framework's
// devices and input map, owned by the input system and handed to the virtual
// keys. Every device presents two faces: IOrrinInputDevice, through which the
// input system acquires, polls and detaches it, and IOrrinKeyBase, the one
// question the virtual keys ask of a key source ("is this code down?").
// Main thread only.
#include <memory>

namespace Orrin::InputSystem {

// What acquire asks for and getKind reports.
enum class DeviceKind : int {
  Keyboard = 1,
  Mouse = 2,  // a null device that reports nothing
  GamePad = 3,
};

// What getStatus reports. The input system polls a device whose status is
// Polled or PolledInUse every frame; no device here reports PolledInUse.
enum class DeviceStatus : int {
  Polled = 1,
  Idle = 2,
  PolledInUse = 3,
};

// What the input system passes to setUseState.
enum class UseState : int {
  Acquired = 1,
  Released = 2,
};

// A stick's deflection, -1..1 on each axis, y positive up.
struct StickValue {
  float x = 0.0f;
  float y = 0.0f;
};

// A source of keys for the virtual keys. What a code means is the source's
// own: an engine key code for a keyboard, a button index for a pad, an action
// index for the virtual keys themselves.
class IOrrinKeyBase {
 public:
  virtual ~IOrrinKeyBase() = default;
  virtual bool isDown(int code) const = 0;
};

class IOrrinInputDevice {
 public:
  virtual ~IOrrinInputDevice() = default;
  // Drops the framework device the engine device holds, if any.
  virtual void detach() = 0;
  virtual DeviceKind getKind() const = 0;
  virtual DeviceStatus getStatus() const = 0;
  virtual void setUseState(UseState state) = 0;
  // The number the input system's search for a free device compares with 0.
  virtual int getIndex() const = 0;
  // The per-frame poll.
  virtual void update() = 0;
};

// The key-source face of a device made by the input system; null for null.
std::shared_ptr<IOrrinKeyBase> asKeySource(const std::shared_ptr<IOrrinInputDevice>& device);

}  // namespace Orrin::InputSystem

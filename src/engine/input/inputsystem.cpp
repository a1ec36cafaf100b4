/*
 * Keeps one list of engine devices, which acquire fills on demand and update polls. Both acquire
 * and the public finders go through findFree, so they agree on which device stands for a kind.
 */
#include "engine/input/inputsystem.h"

#include "engine/input/gamepaddevice.h"
#include "engine/input/keyboarddevice.h"
#include "engine/input/mousedevice.h"

namespace Orrin::InputSystem {

namespace {

// Checked on the plain number, before acquire casts it to DeviceKind.
bool isDeviceKind(int kind) {
  return kind == static_cast<int>(DeviceKind::Keyboard) || kind == static_cast<int>(DeviceKind::Mouse) ||
         kind == static_cast<int>(DeviceKind::GamePad);
}

std::shared_ptr<IOrrinInputDevice> makeDevice(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::Keyboard:
      return std::make_shared<QzLmfKeyboardDevice>();
    case DeviceKind::Mouse:
      return std::make_shared<QzNullMouseDevice>();
    case DeviceKind::GamePad:
      return std::make_shared<QzLmfGamePadDevice>(0);
  }
  return nullptr;
}

}  // namespace

// The two faces are unrelated base classes, so only a dynamic cast can cross between them. The
// result shares ownership with the device.
std::shared_ptr<IOrrinKeyBase> asKeySource(const std::shared_ptr<IOrrinInputDevice>& device) {
  return std::dynamic_pointer_cast<IOrrinKeyBase>(device);
}

std::shared_ptr<IOrrinInputDevice> QzInputSystem::findFree(DeviceKind kind) const {
  for (const std::shared_ptr<IOrrinInputDevice>& device : devices_) {
    if (device->getKind() == kind && device->getIndex() == 0) return device;
  }
  return nullptr;
}

std::shared_ptr<IOrrinInputDevice> QzInputSystem::acquire(int kind) {
  if (!isDeviceKind(kind)) return nullptr;
  const auto deviceKind = static_cast<DeviceKind>(kind);
  std::shared_ptr<IOrrinInputDevice> device = findFree(deviceKind);
  if (!device) {
    devices_.push_back(makeDevice(deviceKind));
    // The new device is searched for rather than returned directly, so it must report index 0 to
    // be handed out; the pad is made with 0 for this.
    device = findFree(deviceKind);
  }
  if (device) device->setUseState(UseState::Acquired);
  return device;
}

void QzInputSystem::release(const std::shared_ptr<IOrrinInputDevice>& device) {
  if (device) device->setUseState(UseState::Released);
}

void QzInputSystem::detachAll() {
  // The devices stay in the list, and a later update lets the keyboard fetch its framework device
  // again.
  for (const std::shared_ptr<IOrrinInputDevice>& device : devices_) device->detach();
}

void QzInputSystem::update() {
  // A device's update must not acquire a new kind, as growing the list would invalidate this loop.
  for (const std::shared_ptr<IOrrinInputDevice>& device : devices_) {
    const DeviceStatus status = device->getStatus();
    if (status == DeviceStatus::Polled || status == DeviceStatus::PolledInUse) device->update();
  }
}

}  // namespace Orrin::InputSystem

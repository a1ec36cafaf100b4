/*
 * Answers whether a keyboard or pad is connected and whether one of its codes is held, from two
 * different sources. The connection comes from the framework's device table, the held codes from
 * the engine devices in the input system, so a connected device can still report nothing held.
 */
#include "engine/input/heldcodes.h"

#include <memory>

#include "engine/input/inputsystem.h"
#include "engine/system/singleton.h"
#include "vx/input/inputdevice.h"
#include "vx/input/inputglobals.h"

namespace Orrin::InputSystem {

namespace {

class GameHeldCodes final : public IHeldCodes {
 public:
  bool isConnected(DeviceKind kind) const override {
    vx::InputGlobals* input = vx::getInputDeviceManager();
    if (input == nullptr) return false;
    vx::InputDeviceType type;
    if (kind == DeviceKind::Keyboard) {
      type = vx::InputDeviceType::Keyboard;
    } else if (kind == DeviceKind::GamePad) {
      type = vx::InputDeviceType::GamePad1;
    } else {
      return false;
    }
    const std::shared_ptr<vx::InputDevice> device = input->getDevice(static_cast<int>(type));
    return device != nullptr && device->isConnected();
  }

  bool isHeld(DeviceKind kind, int code) const override {
    // The lookup makes no device: until one of the kind has been acquired, the answer is false.
    const QzInputSystem* system = System::singleton<QzInputSystem>::findInstance();
    if (system == nullptr) return false;
    std::shared_ptr<IOrrinInputDevice> device;
    if (kind == DeviceKind::Keyboard) {
      device = system->findFreeKeyboard();
    } else if (kind == DeviceKind::GamePad) {
      device = system->findFreeGamePad();
    }
    // For any other kind the device is still null here, and asKeySource passes the null on.
    const std::shared_ptr<IOrrinKeyBase> keys = asKeySource(device);
    return keys != nullptr && keys->isDown(code);
  }
};

}  // namespace

const IHeldCodes& gameHeldCodes() {
  static const GameHeldCodes instance;
  return instance;
}

}  // namespace Orrin::InputSystem

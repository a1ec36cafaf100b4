/*
 * Builds the table of input devices and updates it once per frame, in a plain version with null
 * devices only and in two versions that read hardware through a backend. A device's position in
 * the table is its InputDeviceType, so devices are added in that order and one that fails to
 * initialize is replaced by a null device to keep the later ones in place. The backend is updated
 * before the devices, which read from it. Only the DInput version rebuilds its table while
 * running, when a device change was reported.
 */
#include "vx/input/inputdevicemanager.h"

#include "vx/input/dinputgamepad.h"
#include "vx/input/dinputjoystick.h"
#include "vx/input/dinputkeyboard.h"
#include "vx/input/dinputmouse.h"
#include "vx/input/rawinputkeyboard.h"
#include "vx/input/rawinputmouse.h"
#include "vx/input/xinputgamepad.h"

namespace vx {

// ---- InputDeviceManager --------------------------------------------------

InputDeviceManager::~InputDeviceManager() { devices_.clear(); }

bool InputDeviceManager::onEvent(std::shared_ptr<Window>, std::shared_ptr<Event>) { return false; }

bool InputDeviceManager::initialize() {
  // Devices are appended, so the table has to be empty here; call finalize before initializing
  // again.
  for (size_t i = 0; i < kDeviceCount; ++i) devices_.push_back(std::make_shared<InputDevice>());
  return true;
}

void InputDeviceManager::finalize() { devices_.clear(); }

void InputDeviceManager::update() {
  for (const std::shared_ptr<InputDevice>& device : devices_) device->update();
}

std::shared_ptr<InputDevice> InputDeviceManager::getDevice(int type) const {
  // A type outside the table gets a fresh null device, but a valid type gets null while the table
  // is empty, before initialize or after finalize. Callers must check for that.
  if (type < 0 || type >= static_cast<int>(kDeviceCount)) return std::make_shared<InputDevice>();
  const auto index = static_cast<size_t>(type);
  return index < devices_.size() ? devices_[index] : nullptr;
}

// ---- XInputDeviceManager -------------------------------------------------

XInputDeviceManager::XInputDeviceManager(std::shared_ptr<InputBackend> backend, NativeWindowHandle window)
    : InputDeviceManager(window), backend_(std::move(backend)) {}

// devices_ belongs to the base class and would outlive backend_, so the devices are let go while
// this class still holds the backend.
XInputDeviceManager::~XInputDeviceManager() { devices_.clear(); }

bool XInputDeviceManager::initialize() {
  if (!backend_) return false;

  auto keyboard = std::make_shared<RawInputKeyboard>();
  if (keyboard->initialize(*backend_)) {
    devices_.push_back(std::move(keyboard));
  } else {
    devices_.push_back(std::make_shared<InputDevice>());
  }

  auto mouse = std::make_shared<RawInputMouse>(backend_);
  if (mouse->initialize(window_)) {
    devices_.push_back(std::move(mouse));
  } else {
    devices_.push_back(std::make_shared<InputDevice>());
  }

  devices_.push_back(std::make_shared<InputDevice>());  // Reserved

  // All four pads are made whether or not anything is connected, so this table needs no rebuild
  // when controllers come and go.
  for (int userIndex = 0; userIndex < PadSlotCount; ++userIndex) {
    devices_.push_back(std::make_shared<XInputGamePad>(backend_, userIndex));
  }
  return true;
}

void XInputDeviceManager::finalize() { devices_.clear(); }

void XInputDeviceManager::update() {
  // Controllers that came or went are noted first, so the pads read the slots as they are in this
  // frame.
  if (backend_) backend_->update();
  InputDeviceManager::update();
}

// ---- DInputDeviceManager -------------------------------------------------

DInputDeviceManager::DInputDeviceManager(std::shared_ptr<InputBackend> backend, NativeWindowHandle window)
    : InputDeviceManager(window), backend_(std::move(backend)) {}

DInputDeviceManager::~DInputDeviceManager() { devices_.clear(); }

bool DInputDeviceManager::onEvent(std::shared_ptr<Window>, std::shared_ptr<Event> event) {
  // The event only leaves a request. The rebuild waits for update, so devices are not swapped in
  // the middle of a frame, and several events before it cost one rebuild.
  if (event && event->type == EventType::DeviceChanged) rescanRequested_ = true;
  return false;
}

bool DInputDeviceManager::initialize() {
  if (!backend_) return false;
  // Gives attached controllers their pad slots before rebuild enumerates them and passes padSlot
  // on.
  backend_->update();
  rebuild();
  return true;
}

void DInputDeviceManager::finalize() { devices_.clear(); }

void DInputDeviceManager::update() {
  if (!backend_) return;
  backend_->update();
  // Runs after the backend's update, so the enumeration is current, and before the devices'
  // update, so new devices are read in this same frame.
  if (rescanRequested_) {
    rescanRequested_ = false;
    rebuild();
  }
  InputDeviceManager::update();
}

// Replaces the keyboard and mouse as well as the controllers, so key state held in the old devices
// is lost. A pointer kept from getDevice would hold an old device alive past the clear and delay
// its closing; fetch devices anew each frame.
void DInputDeviceManager::rebuild() {
  // The old devices go first, so their controllers are closed before they
  // are opened again.
  devices_.clear();

  auto keyboard = std::make_shared<DInputKeyboard>(backend_);
  if (keyboard->initialize(window_)) {
    devices_.push_back(std::move(keyboard));
  } else {
    devices_.push_back(std::make_shared<InputDevice>());
  }

  auto mouse = std::make_shared<DInputMouse>(backend_);
  if (mouse->initialize(window_)) {
    devices_.push_back(std::move(mouse));
  } else {
    devices_.push_back(std::make_shared<InputDevice>());
  }

  devices_.push_back(std::make_shared<InputDevice>());  // Reserved

  for (const GameControllerInfo& controller : backend_->enumerateGameControllers()) {
    if (devices_.size() >= kDeviceCount) break;  // controllers beyond the fourth are not read
    if (controller.xinputCapable) {
      // The index counts the table places after the first three, joysticks included: a standard
      // pad listed after one joystick gets padIndex 1, whatever its padSlot is.
      const int padIndex = static_cast<int>(devices_.size()) - static_cast<int>(InputDeviceType::GamePad1);
      devices_.push_back(std::make_shared<DInputGamePad>(backend_, padIndex, controller.padSlot));
    } else {
      auto joystick = std::make_shared<DInputJoystick>(backend_);
      if (joystick->initialize(controller.id, window_)) {
        devices_.push_back(std::move(joystick));
      } else {
        // A joystick that can't be opened still takes its place, so the controllers after it keep
        // their enumeration order.
        devices_.push_back(std::make_shared<InputDevice>());
      }
    }
  }

  while (devices_.size() < kDeviceCount) devices_.push_back(std::make_shared<InputDevice>());
}

}  // namespace vx

#pragma once
// The process-wide input state: the input backend, the one input device
// manager chosen from the settings and the two virtual pads. Start-up creates
// the globals and selects the manager; every frame begins with updateInput;
// shutdown destroys them.
#include <memory>
#include <vector>

#include "vx/input/gamepad.h"
#include "vx/input/inputbackend.h"
#include "vx/input/inputdevicemanager.h"
#include "vx/text/wstring.h"

namespace vx {

struct InputGlobals {
  // The hardware, made by backends().createInputBackend when a manager needs it.
  std::shared_ptr<InputBackend> backend;
  // The one manager (sole owner); null before the choice.
  std::unique_ptr<InputDeviceManager> manager;
  // The virtual pads; two after selectInputDeviceManager.
  std::vector<std::shared_ptr<GamePad>> pads;

  // The manager's getDevice; without a manager a null device for a type
  // outside 0..6 and an empty pointer otherwise.
  std::shared_ptr<InputDevice> getDevice(int type) const;
};

// Creates the empty globals when there are none.
bool createInputGlobals();
// Releases the pads, the manager and the backend, then the globals.
void destroyInputGlobals();
// The globals, or null outside createInputGlobals .. destroyInputGlobals.
InputGlobals* getInputDeviceManager();

// Chooses the manager by the input setting, compared exactly: "Auto" and
// "XInput" select the pad-slot manager, "DInput" the scan-code manager. Any
// other value, a missing backend or a manager that fails to initialize leaves
// the base manager with seven null devices. Then two cleared virtual pads are
// added. False only without the globals.
bool selectInputDeviceManager(WStringView apiName, NativeWindowHandle window);

// Virtual pad index, or an empty pointer when there is no such pad.
std::shared_ptr<GamePad> getGamePad(int index);

// The per-frame input step: the manager's update, then every virtual pad's.
void updateInput();

}  // namespace vx

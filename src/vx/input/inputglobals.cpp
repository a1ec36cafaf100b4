/*
 * Keeps the process-wide input state behind one pointer, which is null before createInputGlobals
 * and after destroyInputGlobals. selectInputDeviceManager needs those globals; it puts one device
 * manager in place and adds the virtual pads. updateInput then steps both, while getDevice and
 * getGamePad hand out shared pointers. Nothing here locks, so callers must keep these calls from
 * overlapping across threads.
 */
#include "vx/input/inputglobals.h"

#include "vx/platform/backends.h"

namespace vx {

namespace {

InputGlobals* g_input = nullptr;

}  // namespace

std::shared_ptr<InputDevice> InputGlobals::getDevice(int type) const {
  if (manager) return manager->getDevice(type);
  if (type < 0 || type >= static_cast<int>(InputDeviceType::Max)) return std::make_shared<InputDevice>();
  return nullptr;
}

bool createInputGlobals() {
  if (g_input == nullptr) g_input = new InputGlobals();
  return true;
}

void destroyInputGlobals() {
  // g_input stays set while the pads, manager and backend go, so code run by their destructors can
  // still reach the globals.
  InputGlobals* input = g_input;
  if (input == nullptr) return;
  input->pads.clear();
  input->manager.reset();
  input->backend.reset();
  g_input = nullptr;
  delete input;
}

InputGlobals* getInputDeviceManager() { return g_input; }

bool selectInputDeviceManager(WStringView apiName, NativeWindowHandle window) {
  InputGlobals* input = g_input;
  if (input == nullptr) return false;

  const bool slots = apiName == u"Auto" || apiName == u"XInput";
  const bool scanCodes = apiName == u"DInput";
  bool ready = input->manager != nullptr;  // any other value keeps a manager chosen before
  if (slots || scanCodes) {
    // The backend is made once and reused by later choices. An empty one is still passed on; the
    // manager's initialize then fails, which leads to the fallback below.
    if (!input->backend && backends().createInputBackend) input->backend = backends().createInputBackend();
    // The old manager goes before the new one is made, so two managers never
    // hold the same devices.
    input->manager.reset();
    if (slots) {
      input->manager = std::make_unique<XInputDeviceManager>(input->backend, window);
    } else {
      input->manager = std::make_unique<DInputDeviceManager>(input->backend, window);
    }
    ready = input->manager->initialize();
  }
  if (!ready) {
    input->manager.reset();
    input->manager = std::make_unique<InputDeviceManager>(window);
    input->manager->initialize();
  }

  for (int i = 0; i < 2; ++i) {
    auto pad = std::make_shared<GamePad>();
    pad->clearKeyAssigns();
    input->pads.push_back(std::move(pad));
  }
  return true;
}

std::shared_ptr<GamePad> getGamePad(int index) {
  if (g_input == nullptr || index < 0 || index >= static_cast<int>(g_input->pads.size())) return nullptr;
  return g_input->pads[static_cast<size_t>(index)];
}

void updateInput() {
  InputGlobals* input = g_input;
  if (input == nullptr) return;
  if (input->manager) input->manager->update();
  for (const std::shared_ptr<GamePad>& pad : input->pads) pad->update();
}

}  // namespace vx

/*
 * Answers input queries from fields a test sets. Keyboard and mouse reads succeed only while the
 * device is acquired. A joystick is opened, acquired, then polled or read; its handle is an index
 * into joysticks, and each acquire, poll or read looks its controller up again by id, so taking
 * one out of controllers makes its open handles fail.
 */
#include "platform/null/fakeinputbackend.h"

namespace vx::null {

bool FakeInputBackend::cursorClientPosition(NativeWindowHandle, float& x, float& y) {
  if (!hasWindow) return false;
  x = cursorX;
  y = cursorY;
  return true;
}

bool FakeInputBackend::clientSize(NativeWindowHandle, int& width, int& height) {
  if (!hasWindow) {
    width = 0;
    height = 0;
    return false;
  }
  width = clientWidth;
  height = clientHeight;
  return true;
}

// The slot must be within 0 to PadSlotCount - 1. The caller's packet number is overwritten.
void FakeInputBackend::setPad(int slot, const PadState& state) {
  const auto s = static_cast<size_t>(slot);
  PadState next = state;
  const PadState& last = pads[s];
  // A pad that was disconnected never counts as the same. With last number 4, repeating the state
  // keeps 4, but repeating it after disconnectPad gives 5.
  const bool same = padConnected[s] && last.buttons == next.buttons && last.leftTrigger == next.leftTrigger &&
                    last.rightTrigger == next.rightTrigger && last.thumbLX == next.thumbLX &&
                    last.thumbLY == next.thumbLY && last.thumbRX == next.thumbRX && last.thumbRY == next.thumbRY;
  next.packetNumber = same ? last.packetNumber : last.packetNumber + 1;
  pads[s] = next;
  padConnected[s] = true;
}

bool FakeInputBackend::readPad(int slot, PadState& state) {
  if (slot < 0 || slot >= PadSlotCount) return false;
  const auto s = static_cast<size_t>(slot);
  // Counted before the connection check, so reads of an empty slot show up too.
  ++padReads[s];
  if (!padConnected[s]) return false;
  state = pads[s];
  return true;
}

bool FakeInputBackend::openKeyboard(int& keyCount) {
  if (!keyboardOpenable) return false;
  keyCount = keyboardKeyCount;
  return true;
}

bool FakeInputBackend::acquireKeyboard() {
  ++keyboardAcquireCalls;
  if (keyboardAcquireFails) return false;
  keyboardAcquired = true;
  return true;
}

bool FakeInputBackend::readKeyboard(KeyboardState& state) {
  if (!keyboardAcquired) return false;
  state = keyboard;
  return true;
}

bool FakeInputBackend::openMouse(int& buttonCount, int& axisCount) {
  if (!mouseOpenable) return false;
  buttonCount = mouseButtonCount;
  axisCount = mouseAxisCount;
  return true;
}

bool FakeInputBackend::acquireMouse() {
  ++mouseAcquireCalls;
  if (mouseAcquireFails) return false;
  mouseAcquired = true;
  return true;
}

bool FakeInputBackend::readMouse(MouseState& state) {
  if (!mouseAcquired) return false;
  state = mouse;
  // Wheel movement is relative: a second read gives 0 unless the test sets it again, while buttons
  // persist.
  mouse.wheel = 0;
  return true;
}

std::vector<GameControllerInfo> FakeInputBackend::enumerateGameControllers() {
  std::vector<GameControllerInfo> list;
  for (const Controller& c : controllers) list.push_back({c.id, c.xinputCapable, c.padSlot});
  return list;
}

// The pointer goes into the controllers vector, so adding or removing controllers can invalidate
// it.
FakeInputBackend::Controller* FakeInputBackend::controller(int32_t id) {
  for (Controller& c : controllers) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

int FakeInputBackend::openJoystickCount() const {
  int count = 0;
  for (const OpenJoystick& j : joysticks) count += j.id >= 0 ? 1 : 0;
  return count;
}

int FakeInputBackend::openJoystick(int32_t id, const JoystickConfig& config, JoystickCaps& caps) {
  const Controller* c = controller(id);
  if (c == nullptr || !c->openable) return -1;
  caps = c->caps;
  // Opening the same id twice gives two independent handles. With two entries present, the new
  // handle is 2.
  joysticks.push_back({id, config, false, 0});
  return static_cast<int>(joysticks.size()) - 1;
}

void FakeInputBackend::closeJoystick(int handle) {
  // The entry stays, marked by id -1, because erasing it would shift the later handles.
  if (handle >= 0 && handle < static_cast<int>(joysticks.size())) joysticks[static_cast<size_t>(handle)].id = -1;
}

AcquireResult FakeInputBackend::acquireJoystick(int handle) {
  if (handle < 0 || handle >= static_cast<int>(joysticks.size())) return AcquireResult::Failed;
  OpenJoystick& joystick = joysticks[static_cast<size_t>(handle)];
  ++joystick.acquireCalls;
  Controller* c = joystick.id >= 0 ? controller(joystick.id) : nullptr;
  if (c == nullptr) return AcquireResult::Failed;
  // Scripted results go first: with {Failed, Ok} the first call fails, the second succeeds, and
  // later ones take the default below. A result other than Ok leaves the acquired flag as it was.
  if (!c->acquireResults.empty()) {
    const AcquireResult result = c->acquireResults.front();
    c->acquireResults.erase(c->acquireResults.begin());
    if (result == AcquireResult::Ok) joystick.acquired = true;
    return result;
  }
  joystick.acquired = true;
  return AcquireResult::Ok;
}

void FakeInputBackend::unacquireJoystick(int handle) {
  if (handle >= 0 && handle < static_cast<int>(joysticks.size())) {
    joysticks[static_cast<size_t>(handle)].acquired = false;
  }
}

bool FakeInputBackend::pollJoystick(int handle) {
  if (handle < 0 || handle >= static_cast<int>(joysticks.size())) return false;
  const OpenJoystick& joystick = joysticks[static_cast<size_t>(handle)];
  const Controller* c = joystick.id >= 0 ? controller(joystick.id) : nullptr;
  return c != nullptr && joystick.acquired && !c->pollFails;
}

bool FakeInputBackend::readJoystick(int handle, JoystickState& state) {
  if (!pollJoystick(handle)) return false;
  // The successful poll has already proved the handle in range and the controller present, so
  // neither is checked again.
  state = controller(joysticks[static_cast<size_t>(handle)].id)->state;
  return true;
}

}  // namespace vx::null

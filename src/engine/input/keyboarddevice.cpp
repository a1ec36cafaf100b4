/*
 * Answers key queries from the framework keyboard that the last update fetched. Each query
 * translates the engine key code first and gives up on KeyNone or a missing keyboard, so update
 * has to run before the frame's readers.
 */
#include "engine/input/keyboarddevice.h"

#include "engine/input/keynames.h"
#include "vx/input/inputglobals.h"

namespace Orrin::InputSystem {

void QzLmfKeyboardDevice::update() {
  const vx::InputGlobals* input = vx::getInputDeviceManager();
  keyboard_ = input != nullptr ? input->getDevice(static_cast<int>(vx::InputDeviceType::Keyboard)) : nullptr;
  if (!keyboard_) return;
  if (!keyboard_->isDown(vx::KeyLAlt) && !keyboard_->isDown(vx::KeyRAlt)) return;
  // Alt+Return belongs to the window (full screen), not to the game.
  if (keyboard_->isPressed(vx::KeyReturn)) keyboard_->clearKey(vx::KeyReturn);
}

bool QzLmfKeyboardDevice::isPressed(int key) const {
  const int code = lookupKeyCode(key);
  return code != vx::KeyNone && keyboard_ && keyboard_->isPressed(code);
}

bool QzLmfKeyboardDevice::isReleased(int key) const {
  const int code = lookupKeyCode(key);
  return code != vx::KeyNone && keyboard_ && keyboard_->isReleased(code);
}

bool QzLmfKeyboardDevice::isKeyDown(int key) const {
  const int code = lookupKeyCode(key);
  return code != vx::KeyNone && keyboard_ && keyboard_->isDown(code);
}

int QzLmfKeyboardDevice::clearKey(int key) {
  const int code = lookupKeyCode(key);
  // Unlike the queries, a failure here is told apart from success by the return value.
  if (code == vx::KeyNone || !keyboard_) return -1;
  keyboard_->clearKey(code);
  return 0;
}

}  // namespace Orrin::InputSystem

#pragma once
// The keyboard of the pad-slot input manager: fed by the raw key events the
// window procedure sends, folded into its per-frame state in update.
#include <cstdint>
#include <memory>

#include "vx/input/inputdevice.h"
#include "vx/input/inputeventqueue.h"

namespace vx {

class InputBackend;

class RawInputKeyboard : public InputDevice {
 public:
  RawInputKeyboard() : keys_(KeyKeyboardFirst, KeyKeyboardCount) {}
  ~RawInputKeyboard() override = default;

  // Asks the backend to deliver raw keyboard events; false when it refuses.
  bool initialize(InputBackend& backend);

  // Queues raw key events; deactivation releases every held key.
  bool onEvent(std::shared_ptr<Window> window, std::shared_ptr<Event> event) override;
  bool isDown(int keyCode) const override { return keys_.isDown(keyCode); }
  bool isPressed(int keyCode) const override { return keys_.isPressed(keyCode); }
  bool isReleased(int keyCode) const override { return keys_.isReleased(keyCode); }
  void clearKey(int keyCode) override { keys_.clearKey(keyCode); }
  int getKeyCount() const override { return KeyKeyboardCount; }
  void update() override;

 private:
  struct QueuedKey {
    uint8_t type;  // EventType::RawKeyDown or RawKeyUp
    uint8_t code;
  };

  KeyStateBuffer keys_;
  InputEventQueue<QueuedKey> queue_;
};

}  // namespace vx

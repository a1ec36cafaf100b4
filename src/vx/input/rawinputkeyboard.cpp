#include "vx/input/rawinputkeyboard.h"

#include "vx/input/inputbackend.h"

namespace vx {

bool RawInputKeyboard::initialize(InputBackend& backend) { return backend.registerRawKeyboard(); }

bool RawInputKeyboard::onEvent(std::shared_ptr<Window>, std::shared_ptr<Event> event) {
  if (!event) return false;
  switch (event->type) {
    case EventType::Activate:
      // Keys held while the window loses activation must not stick: their
      // key-up events go to another window.
      if (!static_cast<const Activate&>(*event).active) {
        keys_.releaseAllLive();
        queue_.clear();
      }
      break;
    case EventType::RawKeyDown:
    case EventType::RawKeyUp:
      queue_.push({static_cast<uint8_t>(event->type),
                   static_cast<uint8_t>(static_cast<const KeyboardMessage&>(*event).keyCode & 0xFF)});
      break;
    default:
      break;
  }
  return false;
}

void RawInputKeyboard::update() {
  // A key's second change waits for the next frame, so that a tap shorter
  // than a frame is still seen.
  queue_.drainWhile([this](const QueuedKey& key) {
    return keys_.changeLive(key.code, key.type == static_cast<uint8_t>(EventType::RawKeyDown));
  });
  keys_.flip();
}

}  // namespace vx

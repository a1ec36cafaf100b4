#pragma once
// The engine layer's input system: it makes and owns the engine's input
// devices (keyboard, null mouse, game pad) and hands them out by kind. The
// game manager acquires one keyboard and one pad at start-up, attaches them
// to its virtual keys, and updates the input system once per frame before the
// virtual keys. Since no device records that it is in use, acquiring a kind
// twice gives the same device. The game's one input system is held by the
// engine's singleton holder, Orrin::System::singleton<QzInputSystem>, which
// deletes it at exit. Main thread only.
#include <memory>
#include <vector>

#include "engine/input/inputdevice.h"

namespace Orrin::InputSystem {

class QzInputSystem {
 public:
  QzInputSystem() = default;
  QzInputSystem(const QzInputSystem&) = delete;
  QzInputSystem& operator=(const QzInputSystem&) = delete;
  virtual ~QzInputSystem() = default;

  // The first free device of the kind, made and kept when there is none;
  // null for a kind other than Keyboard, Mouse or GamePad.
  std::shared_ptr<IOrrinInputDevice> acquire(int kind);
  // Tells the device it is released; it stays in the list.
  void release(const std::shared_ptr<IOrrinInputDevice>& device);

  // The first device of the kind whose index is 0, or null.
  std::shared_ptr<IOrrinInputDevice> findFreeKeyboard() const { return findFree(DeviceKind::Keyboard); }
  std::shared_ptr<IOrrinInputDevice> findFreeGamePad() const { return findFree(DeviceKind::GamePad); }

  // Detaches every device from the framework (at shutdown of input).
  void detachAll();
  // Polls every device whose status asks for it, in creation order.
  void update();

 private:
  std::shared_ptr<IOrrinInputDevice> findFree(DeviceKind kind) const;

  std::vector<std::shared_ptr<IOrrinInputDevice>> devices_;
};

}  // namespace Orrin::InputSystem

#pragma once
// The keyboard of the scan-code input manager: polled every frame as 256
// scan-code bytes, of which the 102 keys of its table become key codes.
#include <cstdint>
#include <memory>

#include "vx/input/inputbackend.h"
#include "vx/input/inputdevice.h"

namespace vx {

// Scan code and the key code of the same key.
struct ScanCodeKey {
  uint8_t scanCode;
  uint8_t keyCode;
};
inline constexpr int ScanCodeKeyCount = 102;
extern const ScanCodeKey kDInputKeyboardKeys[ScanCodeKeyCount];

class DInputKeyboard : public InputDevice {
 public:
  explicit DInputKeyboard(std::shared_ptr<InputBackend> backend);
  ~DInputKeyboard() override = default;

  // Opens and acquires the keyboard; false when it can't be opened.
  bool initialize(NativeWindowHandle window);

  // Acquires on activation, gives the keyboard up on deactivation.
  bool onEvent(std::shared_ptr<Window> window, std::shared_ptr<Event> event) override;
  bool isDown(int keyCode) const override { return keys_.isDown(keyCode); }
  bool isPressed(int keyCode) const override { return keys_.isPressed(keyCode); }
  bool isReleased(int keyCode) const override { return keys_.isReleased(keyCode); }
  void clearKey(int keyCode) override { keys_.clearKey(keyCode); }
  int getKeyCount() const override { return keyCount_; }
  void update() override;

 private:
  std::shared_ptr<InputBackend> backend_;
  int16_t keyCount_ = 0;
  KeyStateBuffer keys_;
  KeyboardState state_{};
};

}  // namespace vx

#pragma once
// A controller attached through SDL's virtual joystick driver, for tests that
// drive the SDL input backend headless. Needs SDL's joystick subsystem.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace orrin::test {

constexpr uint16_t kMicrosoft = 0x045e;
constexpr uint16_t kXbox360Pad = 0x028e;

// A controller attached through SDL's virtual joystick driver.
class VirtualDevice {
 public:
  // A game controller; an Xbox vendor and product make it a standard pad.
  static std::unique_ptr<VirtualDevice> pad(bool standard = true) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = standard ? kMicrosoft : 0;
    desc.product_id = standard ? kXbox360Pad : 0;
    desc.name = standard ? "Test standard pad" : "Test other pad";
    auto device = std::unique_ptr<VirtualDevice>(new VirtualDevice(desc));
    device->trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    device->trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    return device;
  }

  // A plain joystick with six axes, twelve buttons and one hat.
  static std::unique_ptr<VirtualDevice> joystick() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    desc.naxes = 6;
    desc.nbuttons = 12;
    desc.nhats = 1;
    desc.name = "Test joystick";
    return std::unique_ptr<VirtualDevice>(new VirtualDevice(desc));
  }

  ~VirtualDevice() { detach(); }

  void detach() {
    if (joystick_ == nullptr) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id_) {
        SDL_JoystickDetachVirtual(i);
        break;
      }
    }
  }

  bool attached() const { return joystick_ != nullptr; }
  SDL_JoystickID id() const { return id_; }
  void button(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
  void axis(int axis, int16_t value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
  void hat(int hat, uint8_t value) { SDL_JoystickSetVirtualHat(joystick_, hat, value); }
  // A game controller's trigger spans the joystick axis' whole range, so
  // trigger value t (0..32767) is the raw value 2t - 32768.
  void trigger(int axis, int value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<int16_t>(2 * value - 32768));
  }

 private:
  explicit VirtualDevice(const SDL_VirtualJoystickDesc& desc) {
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    if (index < 0) return;
    id_ = SDL_JoystickGetDeviceInstanceID(index);
    joystick_ = SDL_JoystickOpen(index);
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
  }

  SDL_JoystickID id_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace orrin::test

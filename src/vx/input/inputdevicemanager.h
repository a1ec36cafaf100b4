#pragma once
// The table of the seven input devices, indexed by InputDeviceType. This base
// manager holds only null devices; the pad-slot and scan-code managers fill
// the table with real ones. The manager updates every device once per frame
// and hands devices out by type.
#include <memory>
#include <vector>

#include "vx/input/inputbackend.h"
#include "vx/input/inputdevice.h"
#include "vx/system/eventhandler.h"

namespace vx {

class InputDeviceManager : public EventHandler {
 public:
  explicit InputDeviceManager(NativeWindowHandle window) : EventHandler(0), window_(window) {}
  // Empties the device table.
  ~InputDeviceManager() override;

  bool onEvent(std::shared_ptr<Window> window, std::shared_ptr<Event> event) override;
  // Fills the table; the base manager puts seven null devices there.
  virtual bool initialize();
  virtual void finalize();
  // Updates every device in table order.
  virtual void update();

  // A fresh null device for a type outside 0..6; otherwise the table entry,
  // which is empty before initialize and after finalize.
  std::shared_ptr<InputDevice> getDevice(int type) const;

  NativeWindowHandle getWindow() const { return window_; }

 protected:
  static constexpr size_t kDeviceCount = static_cast<size_t>(InputDeviceType::Max);

  NativeWindowHandle window_;
  std::vector<std::shared_ptr<InputDevice>> devices_;
};

// Event-driven keyboard and mouse and the four pad slots. The table never
// changes: pads report their own connection state every frame.
class XInputDeviceManager : public InputDeviceManager {
 public:
  XInputDeviceManager(std::shared_ptr<InputBackend> backend, NativeWindowHandle window);
  ~XInputDeviceManager() override;

  // False only without a backend.
  bool initialize() override;
  void finalize() override;
  void update() override;

 private:
  std::shared_ptr<InputBackend> backend_;
};

// Polled keyboard and mouse and the attached game controllers in enumeration
// order: standard pads as DInputGamePad, the others as DInputJoystick. A
// DeviceChanged event makes the next update rebuild the table before any
// device is updated.
class DInputDeviceManager : public InputDeviceManager {
 public:
  DInputDeviceManager(std::shared_ptr<InputBackend> backend, NativeWindowHandle window);
  ~DInputDeviceManager() override;

  bool onEvent(std::shared_ptr<Window> window, std::shared_ptr<Event> event) override;
  // False without a backend.
  bool initialize() override;
  void finalize() override;
  void update() override;

  bool isRescanRequested() const { return rescanRequested_; }

 private:
  void rebuild();

  std::shared_ptr<InputBackend> backend_;
  bool rescanRequested_ = false;
};

}  // namespace vx

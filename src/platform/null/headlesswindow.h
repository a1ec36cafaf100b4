#pragma once
// A window without a window system: its geometry lives in memory, placed by
// the framework's placement rules, and each placement sends its WM_MOVE and
// WM_SIZE through the window procedure at once, with the window list as the
// host, as a platform window does. Tests move and size it as a user would.
#include "vx/platform/window.h"

namespace vx::null {

class HeadlessWindow final : public Window {
 public:
  HeadlessWindow(WString title, int32_t id) : Window(std::move(title), id) {}

  // The client area starts at the desktop origin.
  bool create(int32_t width, int32_t height, uint8_t bufferCount, PixelFormat depthFormat) override;
  void destroy() override;
  void setFullscreen(int32_t x, int32_t y, int32_t width, int32_t height, bool fullscreen) override;
  void setClientSize(int32_t width, int32_t height) override;
  WindowPoint getPosition() const override { return windowedPosition_; }
  void setPosition(int32_t x, int32_t y) override { windowedPosition_ = {x, y}; }
  WindowSize measureClientSize() const override { return {geometry_.width, geometry_.height}; }
  WindowPoint measurePosition() const override { return {geometry_.x, geometry_.y}; }
  MonitorRect getClientRectOnDesktop() const override { return geometry_; }

  // Where the client area is now; whether the window was ever shown.
  const MonitorRect& getGeometry() const { return geometry_; }
  bool isShown() const { return shown_; }
  bool isCoveringMonitor() const { return coversMonitor_; }

  // The user drags the window or its border: the geometry changes and the
  // move and size messages follow (without the size-move brackets).
  void userPlace(const MonitorRect& geometry);

 private:
  void sendPlacementMessages();

  MonitorRect geometry_;
  WindowPoint windowedPosition_;
  bool shown_ = false;
  bool coversMonitor_ = false;
};

}  // namespace vx::null

/*
 * Keeps the client rectangle in geometry_ and reports changes to it as messages. setFullscreen()
 * and userPlace() first store the new geometry and then call sendPlacementMessages(), so a handler
 * that measures the window already sees the new values. create() has to come first, as
 * setFullscreen() does nothing without a native handle.
 */
#include "platform/null/headlesswindow.h"

#include "vx/platform/windowlist.h"
#include "vx/platform/windowprocedure.h"

namespace vx::null {

bool HeadlessWindow::create(int32_t width, int32_t height, uint8_t bufferCount, PixelFormat depthFormat) {
  // The object's own address serves as the handle: non-null, and distinct for each live window in
  // the messages.
  nativeHandle_ = this;
  bufferCount_ = bufferCount;
  depthFormat_ = depthFormat;
  geometry_ = MonitorRect{0, 0, width, height};
  windowedPosition_ = {0, 0};
  width_ = width;
  height_ = height;
  windowedWidth_ = width;
  windowedHeight_ = height;
  return createGraphicsResources(width, height);
}

void HeadlessWindow::destroy() {
  Window::destroy();
  shown_ = false;
}

void HeadlessWindow::setFullscreen(int32_t x, int32_t y, int32_t width, int32_t height, bool fullscreen) {
  if (nativeHandle_ == nullptr) return;
  fullscreen_ = fullscreen;
  MonitorRect monitor;
  const bool onMonitor = getMonitorRect(monitor) >= 0;
  const WindowPlacement plan =
      planPlacement(onMonitor ? &monitor : nullptr, x, y, width, height, fullscreen, getWindowedSize());
  geometry_ = plan.client;
  coversMonitor_ = plan.coversMonitor;
  // In fullscreen this keeps the planned windowed place, so getPosition() does not report the
  // monitor's corner.
  windowedPosition_ = fullscreen ? WindowPoint{plan.windowed.x, plan.windowed.y} : WindowPoint{geometry_.x, geometry_.y};
  shown_ = true;
  sendPlacementMessages();
}

void HeadlessWindow::setClientSize(int32_t width, int32_t height) {
  resizeGraphicsResources(width, height);
  storeClientSize(width, height);
}

void HeadlessWindow::userPlace(const MonitorRect& geometry) {
  geometry_ = geometry;
  sendPlacementMessages();
}

void HeadlessWindow::sendPlacementMessages() {
  WindowList* list = getWindowList();
  if (list == nullptr) return;
  windowProcedure(*list, makeWindowMessage(nativeHandle_, WM_MOVE, 0, makePointParam(geometry_.x, geometry_.y)));
  // geometry_ is read again here, so a change made while the move was handled shows in this size.
  windowProcedure(*list, makeWindowMessage(nativeHandle_, WM_SIZE, SIZE_RESTORED,
                                           makePointParam(geometry_.width, geometry_.height)));
}

}  // namespace vx::null

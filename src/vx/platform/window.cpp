/*
 * Works out where a window goes and gives the base window its swap chain and depth buffer. The
 * create call stores the buffer count and depth format that the graphics helpers read later, so it
 * has to come before a resize. Storing a client size only updates fields; the graphics resources
 * follow only through resizeGraphicsResources.
 */
#include "vx/platform/window.h"

#include <algorithm>

#include "vx/graphics/depthbuffer.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/swapchain.h"
#include "vx/platform/sysinfo.h"

namespace vx {

namespace {

// Null while there is no graphics system, so callers check the result before using it.
GraphicsDevice* graphicsDevice() {
  GraphicsSystem* system = GraphicsSystem::getInstance();
  return system ? system->getGraphicsDevice() : nullptr;
}

// A client area of at most the monitor's size centred on it; without a
// monitor, the size as it is at the desktop origin.
MonitorRect centreOn(const MonitorRect* monitor, int32_t width, int32_t height) {
  if (monitor == nullptr) return MonitorRect{0, 0, width, height};
  width = std::min(width, monitor->width);
  height = std::min(height, monitor->height);
  // The clamp above keeps both margins at 0 or more. On a 1920 x 1080 monitor at (1920, 0), a 1280
  // x 720 area lands at (2240, 180).
  return MonitorRect{monitor->x + (monitor->width - width) / 2, monitor->y + (monitor->height - height) / 2, width,
                     height};
}

}  // namespace

WindowPlacement planPlacement(const MonitorRect* monitor, int32_t x, int32_t y, int32_t width, int32_t height,
                              bool fullscreen, WindowSize windowedSize) {
  // One unset coordinate is enough to centre on both axes: with x = 100 and y unset, the 100 is
  // ignored.
  const bool positionNotSet = x == Window::PositionNotSet || y == Window::PositionNotSet;
  WindowPlacement plan;
  if (fullscreen) {
    plan.windowed = positionNotSet ? centreOn(monitor, windowedSize.width, windowedSize.height)
                                   : MonitorRect{x, y, windowedSize.width, windowedSize.height};
    plan.client = centreOn(monitor, width, height);
    // Tested after the clamp, so asking for 2560 x 1440 on a 1920 x 1080 monitor also covers it,
    // while 1280 x 720 does not.
    plan.coversMonitor =
        monitor != nullptr && plan.client.width == monitor->width && plan.client.height == monitor->height;
  } else {
    plan.client = positionNotSet ? centreOn(monitor, width, height) : MonitorRect{x, y, width, height};
  }
  return plan;
}

Window::Window(WString title, int32_t id) : title_(std::move(title)), id_(id) {}

Window::~Window() { releaseGraphicsResources(); }

bool Window::create(int32_t width, int32_t height, uint8_t bufferCount, PixelFormat depthFormat) {
  bufferCount_ = bufferCount;
  depthFormat_ = depthFormat;
  // Set before the graphics resources are made, because createSwapChain receives this handle. An
  // object's address is never null and differs between live windows, so look-ups by handle work.
  nativeHandle_ = this;
  width_ = width;
  height_ = height;
  return createGraphicsResources(width, height);
}

void Window::destroy() {
  releaseGraphicsResources();
  nativeHandle_ = nullptr;
}

void Window::setIcon(uint32_t) {}

void Window::setFullscreen(int32_t, int32_t, int32_t, int32_t, bool fullscreen) { fullscreen_ = fullscreen; }

void Window::setClientSize(int32_t width, int32_t height) { storeClientSize(width, height); }

WindowPoint Window::getPosition() const { return {}; }

void Window::setPosition(int32_t, int32_t) {}

WindowSize Window::measureClientSize() const { return getClientSize(); }

WindowPoint Window::measurePosition() const { return getPosition(); }

MonitorRect Window::getClientRectOnDesktop() const {
  const WindowPoint position = getPosition();
  return MonitorRect{position.x, position.y, width_, height_};
}

// The vx:: is needed: inside the class the plain name finds this one-argument member and hides the
// free function.
int32_t Window::getMonitorRect(MonitorRect& out) const { return vx::getMonitorRect(getClientRectOnDesktop(), out); }

void Window::storeClientSize(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
  // Full-screen sizes must not overwrite the size to return to. Going from 1280 x 720 to a
  // full-screen 1920 x 1080 leaves the windowed size at 1280 x 720, provided the flag is set
  // before the size is stored.
  if (!fullscreen_) {
    windowedWidth_ = width;
    windowedHeight_ = height;
  }
}

bool Window::createGraphicsResources(int32_t width, int32_t height) {
  GraphicsDevice* device = graphicsDevice();
  if (device == nullptr) return false;
  // A negative size becomes 0 here, since the unsigned cast would turn -1 into 4294967295.
  swapChain_ = device->createSwapChain(nativeHandle_, static_cast<uint32_t>(std::max(width, 0)),
                                       static_cast<uint32_t>(std::max(height, 0)), bufferCount_);
  depthBuffer_ = device->createDepthBuffer(windowDepthBufferId(), width, height, depthFormat_);
  return swapChain_ != nullptr && depthBuffer_ != nullptr;
}

void Window::resizeGraphicsResources(int32_t width, int32_t height) {
  // The graphics context unbinds its targets here (frame hook, then clearState)
  // once it offers that; until then nothing keeps the back buffer between frames.
  depthBuffer_.reset();
  // A window shrunk to 0 x 0 still gets 1 x 1 buffers; width_ and height_ are not changed here.
  const int32_t w = std::max(width, 1);
  const int32_t h = std::max(height, 1);
  if (swapChain_) swapChain_->resize(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
  // Without a device the depth buffer stays empty after the reset above.
  if (GraphicsDevice* device = graphicsDevice()) {
    depthBuffer_ = device->createDepthBuffer(windowDepthBufferId(), w, h, depthFormat_);
  }
}

void Window::releaseGraphicsResources() {
  // Resetting an empty pointer does nothing, so destroy followed by the destructor is fine.
  // Callers that copied a shared pointer keep that object alive.
  depthBuffer_.reset();
  swapChain_.reset();
}

}  // namespace vx

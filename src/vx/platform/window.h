#pragma once
// A presentation surface: a native window (in this base class only an
// identity), its swap chain and depth buffer, its current and windowed client
// sizes and its full-screen state. The window list owns every window; the
// window with id 1 is the main window.
//
// Positions are client-area origins in desktop coordinates. Full screen is a
// borderless window over the monitor; the display mode never changes.
#include <cstdint>
#include <memory>

#include "vx/graphics/pixelformat.h"
#include "vx/platform/displays.h"
#include "vx/platform/windowmessage.h"
#include "vx/text/wstring.h"

namespace vx {

class DepthBuffer;
class SwapChain;

struct WindowPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const WindowPoint&) const = default;
};

struct WindowSize {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const WindowSize&) const = default;
};

// Where a placement puts a window's client area (desktop coordinates).
struct WindowPlacement {
  MonitorRect client;
  // Full screen over the whole monitor (the platform's own full screen).
  bool coversMonitor = false;
  // Full screen only: the windowed client area the window returns to.
  MonitorRect windowed;
};

// The placement rules. `monitor` is the monitor that shows most of the window
// (null when it is on none: the desktop origin then, and no size clamp).
// Full screen: the size is clamped to the monitor and centred on it; the
// windowed area remembered is `windowedSize` at (x, y), or centred on the
// monitor (at most its size) when x or y is PositionNotSet. Windowed: the
// size at (x, y), or centred on the monitor (at most its size) when x or y is
// not set.
WindowPlacement planPlacement(const MonitorRect* monitor, int32_t x, int32_t y, int32_t width, int32_t height,
                              bool fullscreen, WindowSize windowedSize);

class Window {
 public:
  // A position coordinate that is not set: the window is centred on its monitor.
  static constexpr int32_t PositionNotSet = 0x7FFFFFFF;
  // What the window list creates its windows with.
  static constexpr uint8_t ListBufferCount = 2;
  static constexpr PixelFormat ListDepthFormat = PixelFormat::D16_UNORM;

  Window(WString title, int32_t id);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  // Releases the depth buffer and the swap chain.
  virtual ~Window();

  // The base makes the graphics resources only: the native handle is the
  // window's own address and the client size the one asked for. True when the
  // swap chain and the depth buffer both exist.
  virtual bool create(int32_t width, int32_t height, uint8_t bufferCount, PixelFormat depthFormat);
  // Releases the depth buffer and the swap chain; the handle becomes null.
  virtual void destroy();
  // The base does nothing.
  virtual void setIcon(uint32_t iconId);
  // Places the window: full screen over its monitor, or windowed at (x, y)
  // with the given client size (PositionNotSet centres it). The base stores
  // the flag only.
  virtual void setFullscreen(int32_t x, int32_t y, int32_t width, int32_t height, bool fullscreen);
  // The client area changed size. The base stores the sizes only.
  virtual void setClientSize(int32_t width, int32_t height);
  // The windowed position; (0, 0) in the base.
  virtual WindowPoint getPosition() const;
  // Remembers the windowed position without moving anything; the base does nothing.
  virtual void setPosition(int32_t x, int32_t y);

  // What the system says about the window now: its client size, and the
  // position of its window rectangle. The base answers from its own fields.
  virtual WindowSize measureClientSize() const;
  virtual WindowPoint measurePosition() const;
  // The client area on the desktop, for the monitor rule.
  virtual MonitorRect getClientRectOnDesktop() const;

  // The monitor that shows most of the client area (its index, or -1 and the empty rectangle).
  int32_t getMonitorRect(MonitorRect& out) const;

  // Sets the client size and, unless full screen, the windowed size, without
  // resizing anything.
  void storeClientSize(int32_t width, int32_t height);

  const WString& getTitle() const { return title_; }
  int32_t getId() const { return id_; }
  NativeWindowHandle getNativeHandle() const { return nativeHandle_; }
  bool isFullscreen() const { return fullscreen_; }
  uint8_t getBufferCount() const { return bufferCount_; }
  PixelFormat getDepthFormat() const { return depthFormat_; }
  WindowSize getClientSize() const { return {width_, height_}; }
  WindowSize getWindowedSize() const { return {windowedWidth_, windowedHeight_}; }
  const std::shared_ptr<SwapChain>& getSwapChain() const { return swapChain_; }
  const std::shared_ptr<DepthBuffer>& getDepthBuffer() const { return depthBuffer_; }

 protected:
  // Swap chain and depth buffer of that size from the graphics device; true
  // when both exist.
  bool createGraphicsResources(int32_t width, int32_t height);
  // Lets go of the old depth buffer, resizes the swap chain to at least 1 x 1
  // and makes a depth buffer of the same size.
  void resizeGraphicsResources(int32_t width, int32_t height);
  void releaseGraphicsResources();

  WString title_;
  int32_t id_;
  NativeWindowHandle nativeHandle_ = nullptr;
  bool fullscreen_ = false;
  uint8_t bufferCount_ = 0;
  PixelFormat depthFormat_ = PixelFormat::UNKNOWN;
  int32_t width_ = 1280;
  int32_t height_ = 720;
  int32_t windowedWidth_ = 0;
  int32_t windowedHeight_ = 0;
  std::shared_ptr<SwapChain> swapChain_;
  std::shared_ptr<DepthBuffer> depthBuffer_;
};

}  // namespace vx

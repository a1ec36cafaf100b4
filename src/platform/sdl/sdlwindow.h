#pragma once
// The framework window as an SDL window with an OpenGL surface. It is created
// hidden and shown by its first placement. Windowed, it has a border and sits
// at a client-area origin; full screen, it covers its monitor (SDL's desktop
// full screen when the size is the monitor's, else a borderless window
// centred on it). The display mode never changes. Full screen that the
// window system does not carry out (no window manager to grant it) leaves the
// window as it was, so the picture is drawn for the size the window has.
//
// X11 reports geometry later than a placement, so each placement of the
// window's own sends its WM_MOVE and WM_SIZE at once, as nested messages, and
// announces the geometry so that SDL's echo of it is dropped.
#include <SDL.h>

#include <cstdint>
#include <optional>

#include "vx/platform/window.h"
#include "vx/platform/windowmessage.h"

namespace vx::sdl {

// What a window needs of the application around it.
class WindowSink {
 public:
  virtual ~WindowSink() = default;
  // Runs the window procedure on the message now.
  virtual void sendMessage(const WindowMessage& message) = 0;
  // The window placed itself there (SDL window coordinates).
  virtual void expectPlacement(SDL_Window* window, int x, int y, int width, int height) = 0;
  // The native window is about to go.
  virtual void forgetWindow(SDL_Window* window) = 0;
};

// The sink every window reports to: the initialized application, or null
// (then windows send nothing). A window may outlive the application.
WindowSink* getWindowSink();
void setWindowSink(WindowSink* sink);

class SdlWindow final : public Window {
 public:
  static constexpr uint32_t CreateFlags =
      SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

  // Left, top, right, bottom in desktop coordinates.
  struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const Rect&) const = default;
  };

  SdlWindow(WString title, int32_t id) : Window(std::move(title), id) {}
  ~SdlWindow() override;

  bool create(int32_t width, int32_t height, uint8_t bufferCount, PixelFormat depthFormat) override;
  void destroy() override;
  void setIcon(uint32_t iconId) override;
  void setFullscreen(int32_t x, int32_t y, int32_t width, int32_t height, bool fullscreen) override;
  void setClientSize(int32_t width, int32_t height) override;
  WindowPoint getPosition() const override;
  void setPosition(int32_t x, int32_t y) override;
  WindowSize measureClientSize() const override;
  WindowPoint measurePosition() const override;
  MonitorRect getClientRectOnDesktop() const override;

  SDL_Window* getSdlWindow() const { return static_cast<SDL_Window*>(nativeHandle_); }
  uint32_t getIconId() const { return iconId_; }
  // The windowed frame: the client area grown by the border.
  const Rect& getWindowedRect() const { return windowedRect_; }

 private:
  struct Borders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
  };

  // How long a full-screen request waits for the window system to resize
  // the window, and how often it asks.
  static constexpr uint64_t FullscreenGrantMilliseconds = 300;
  static constexpr uint32_t FullscreenPollMilliseconds = 10;

  void applyIcon();
  // A bordered window with this client area, and its placement announced.
  void placeWindowed(const MonitorRect& client);
  // The native client size once it is `asked` or when the wait is over; none
  // when the window system cannot be asked.
  std::optional<WindowSize> awaitNativeResize(WindowSize asked) const;
  void measureBorders();
  Rect frameAround(int32_t x, int32_t y, int32_t width, int32_t height) const;
  // Sends the moves and sizes of a placement of the window's own at once and
  // announces the geometry; returns the position SDL reports.
  WindowPoint announcePlacement();
  void send(uint32_t message, uint64_t wParam = 0, int64_t lParam = 0);

  uint32_t iconId_ = 0;
  Rect windowedRect_;
  Borders borders_;
};

}  // namespace vx::sdl

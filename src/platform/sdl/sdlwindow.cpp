#include "platform/sdl/sdlwindow.h"

#include <algorithm>

#include "platform/sdl/iconregistry.h"
#include "platform/sdl/nativewindowsize.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace vx::sdl {

namespace {

WindowSink* gSink = nullptr;

}  // namespace

WindowSink* getWindowSink() { return gSink; }
void setWindowSink(WindowSink* sink) { gSink = sink; }

SdlWindow::~SdlWindow() { destroy(); }

bool SdlWindow::create(int32_t width, int32_t height, uint8_t bufferCount, PixelFormat depthFormat) {
  if (getSdlWindow() != nullptr) destroy();
  SDL_Window* window = SDL_CreateWindow(wideToUtf8(title_).c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        std::max(width, 1), std::max(height, 1), CreateFlags);
  if (window == nullptr) {
    VX_LOG_ERROR << "Failed to create the window: " << SDL_GetError();
    return false;
  }
  nativeHandle_ = window;
  applyIcon();
  // The text-input editor takes the window; the window is in no list yet, so
  // no handler sees this.
  send(WM_CREATE);
  SDL_StartTextInput();

  // SDL made the client area the size asked for at its own position.
  measureBorders();
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  const WindowSize client = measureClientSize();
  width_ = client.width;
  height_ = client.height;
  windowedRect_ = frameAround(x, y, client.width, client.height);
  bufferCount_ = bufferCount;
  depthFormat_ = depthFormat;
  windowedWidth_ = width_;
  windowedHeight_ = height_;

  return createGraphicsResources(width, height);
}

void SdlWindow::destroy() {
  // The swap chain presents into the native window: it goes first.
  releaseGraphicsResources();
  if (SDL_Window* window = getSdlWindow()) {
    if (WindowSink* sink = getWindowSink()) sink->forgetWindow(window);
    SDL_DestroyWindow(window);
  }
  nativeHandle_ = nullptr;
}

void SdlWindow::setIcon(uint32_t iconId) {
  iconId_ = iconId;
  applyIcon();
}

void SdlWindow::applyIcon() {
  SDL_Window* window = getSdlWindow();
  // Id 0 keeps the system's default icon.
  if (window == nullptr || iconId_ == 0) return;
  if (SDL_Surface* surface = IconRegistry::instance().createSurface(iconId_ & 0xFFFF)) {
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
  }
}

void SdlWindow::setFullscreen(int32_t x, int32_t y, int32_t width, int32_t height, bool fullscreen) {
  SDL_Window* window = getSdlWindow();
  if (window == nullptr) return;
  fullscreen_ = fullscreen;

  MonitorRect monitor;
  const bool onMonitor = getMonitorRect(monitor) >= 0;
  const WindowPlacement plan =
      planPlacement(onMonitor ? &monitor : nullptr, x, y, width, height, fullscreen, getWindowedSize());
  if (!fullscreen) {
    placeWindowed(plan.client);
    return;
  }

  // Remember where the window goes back to.
  windowedRect_ = frameAround(plan.windowed.x, plan.windowed.y, plan.windowed.width, plan.windowed.height);
  const MonitorRect& client = plan.client;
  const std::optional<WindowSize> before = queryNativeClientSize(window);
  if (plan.coversMonitor) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowSize(window, std::max(client.width, 1), std::max(client.height, 1));
    SDL_SetWindowPosition(window, client.x, client.y);
  }
  SDL_ShowWindow(window);
  const WindowSize asked{std::max(client.width, 1), std::max(client.height, 1)};
  const std::optional<WindowSize> now = awaitNativeResize(asked);
  if (now && before && *now != asked && *now == *before) {
    // Without a window manager (or with one that says no) the window keeps
    // its size while SDL takes the monitor's: the picture would be drawn for
    // the monitor and cut off. It stays a window instead. (A window manager
    // that gives another size has had its say: SDL's events follow it.)
    VX_LOG_WARNING << "Full screen at " << asked.width << "x" << asked.height << " was not granted: the window system"
                   << " keeps the window at " << now->width << "x" << now->height << "; it stays a window";
    fullscreen_ = false;
    placeWindowed(plan.windowed);
    return;
  }
  announcePlacement();
}

void SdlWindow::placeWindowed(const MonitorRect& client) {
  SDL_Window* window = getSdlWindow();
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowSize(window, std::max(client.width, 1), std::max(client.height, 1));
  SDL_SetWindowPosition(window, client.x, client.y);
  SDL_ShowWindow(window);
  measureBorders();
  // Where the window really went (a window manager may have had its say).
  const WindowPoint placed = announcePlacement();
  windowedRect_ = frameAround(placed.x, placed.y, client.width, client.height);
}

std::optional<WindowSize> SdlWindow::awaitNativeResize(WindowSize asked) const {
  std::optional<WindowSize> now = queryNativeClientSize(getSdlWindow());
  const uint64_t deadline = SDL_GetTicks64() + FullscreenGrantMilliseconds;
  // A window manager answers a full-screen request a little later.
  while (now && *now != asked && SDL_GetTicks64() < deadline) {
    SDL_Delay(FullscreenPollMilliseconds);
    now = queryNativeClientSize(getSdlWindow());
  }
  return now;
}

void SdlWindow::setClientSize(int32_t width, int32_t height) {
  resizeGraphicsResources(width, height);
  storeClientSize(width, height);
}

WindowPoint SdlWindow::getPosition() const {
  return {windowedRect_.left + borders_.left, windowedRect_.top + borders_.top};
}

void SdlWindow::setPosition(int32_t x, int32_t y) {
  // Only the corner moves; right and bottom stay as they were.
  windowedRect_.left = x - borders_.left;
  windowedRect_.top = y - borders_.top;
}

WindowSize SdlWindow::measureClientSize() const {
  SDL_Window* window = getSdlWindow();
  if (window == nullptr) return getClientSize();
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  return {width, height};
}

WindowPoint SdlWindow::measurePosition() const {
  SDL_Window* window = getSdlWindow();
  if (window == nullptr) return getPosition();
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  return {x, y};
}

MonitorRect SdlWindow::getClientRectOnDesktop() const {
  SDL_Window* window = getSdlWindow();
  if (window == nullptr) return Window::getClientRectOnDesktop();
  MonitorRect rect;
  SDL_GetWindowPosition(window, &rect.x, &rect.y);
  SDL_GetWindowSize(window, &rect.width, &rect.height);
  return rect;
}

void SdlWindow::measureBorders() {
  // Only a bordered window has a frame to measure; without a window manager
  // (or before it has framed the window) there is none.
  Borders borders;
  SDL_Window* window = getSdlWindow();
  if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS) != 0) return;
  if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0) {
    borders = Borders{};
  }
  borders_ = borders;
}

SdlWindow::Rect SdlWindow::frameAround(int32_t x, int32_t y, int32_t width, int32_t height) const {
  return Rect{x - borders_.left, y - borders_.top, x + width + borders_.right, y + height + borders_.bottom};
}

WindowPoint SdlWindow::announcePlacement() {
  SDL_Window* window = getSdlWindow();
  int x = 0, y = 0, width = 0, height = 0;
  if (window == nullptr) return {};
  // What SDL now holds is what it will echo: a desktop full screen takes the
  // display's geometry, a window manager may adjust a request.
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &width, &height);
  if (WindowSink* sink = getWindowSink()) {
    sink->expectPlacement(window, x, y, width, height);
    send(WM_MOVE, 0, makePointParam(x, y));
    const WindowSize client = measureClientSize();
    send(WM_SIZE, SIZE_RESTORED, makePointParam(client.width, client.height));
  }
  return {x, y};
}

void SdlWindow::send(uint32_t message, uint64_t wParam, int64_t lParam) {
  if (WindowSink* sink = getWindowSink()) sink->sendMessage(makeWindowMessage(nativeHandle_, message, wParam, lParam));
}

}  // namespace vx::sdl

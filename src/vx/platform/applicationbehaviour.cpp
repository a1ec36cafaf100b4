/*
 * Turns window events into actions on the window, the cursor and the shared settings. onEvent
 * picks the action by event type, passing startup to restoreGeometry and key presses to
 * runShortcut. Moves and mode switches reach the window first and the settings after it, and the
 * next startup reads them back. onEvent restarts the cursor's idle countdown, and updateCursor
 * runs it down. The screenshot key only leaves a request with the framework; saveScreenshot builds
 * the path and passes the back buffer on to be captured and written.
 */
#include "vx/platform/applicationbehaviour.h"

#include <atomic>

#include <fmt/format.h>

#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/input/keycodes.h"
#include "vx/platform/cursor.h"
#include "vx/platform/fileutil.h"
#include "vx/rendering/screenshot.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/framework.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace vx {

bool ApplicationBehaviour::onEvent(const std::shared_ptr<Window>& window, const std::shared_ptr<Event>& event) {
  if (!window || !event) return false;
  ApplicationSettings& settings = ApplicationSettings::getInstance();
  switch (event->type) {
    case EventType::Startup:
      restoreGeometry(*window);
      return false;

    case EventType::KeyDown:
      return runShortcut(*window, static_cast<const KeyboardMessage&>(*event));

    case EventType::MouseMove: {
      // The old value tells whether the cursor was hidden. Showing it on every move would raise
      // the display counter each time, and the single hide in updateCursor could no longer bring
      // it below 0.
      const float old = cursorHideTimer_;
      cursorHideTimer_ = CursorHideSeconds;
      if (old <= 0.0f && cursor_ != nullptr) cursor_->showCursor(true);
      return true;
    }

    case EventType::PowerSave:
      return true;

    case EventType::WindowResize: {
      const WindowSize size = window->measureClientSize();
      window->setClientSize(size.width, size.height);
      return false;
    }

    case EventType::WindowExitSizeMove: {
      const WindowPoint measured = window->measurePosition();
      window->setPosition(measured.x, measured.y);
      // The settings get the values the window holds after the update, not the raw measurement.
      const WindowPoint position = window->getPosition();
      const WindowSize windowed = window->getWindowedSize();
      settings.setWindowPosition(position.x, position.y);
      settings.setWindowedSize(windowed.width, windowed.height);
      return false;
    }

    default:
      return false;
  }
}

void ApplicationBehaviour::updateCursor(float deltaSeconds) {
  // A countdown at 0 means the hide has already happened, so the counter drops only once per rest.
  // With 0.01 s left and a delta of 0.016 s the timer passes 0, is set to exactly 0 and the cursor
  // hides; later calls return here until a mouse move sets 3 s again.
  if (cursorHideTimer_ <= 0.0f) return;
  cursorHideTimer_ -= deltaSeconds;
  if (cursorHideTimer_ <= 0.0f) {
    cursorHideTimer_ = 0.0f;
    if (cursor_ != nullptr) cursor_->showCursor(false);
  }
}

WindowSize ApplicationBehaviour::fullscreenSize(const Window& window, const ApplicationSettings& settings) {
  MonitorRect monitor;
  // A negative result means the window is on no monitor, so the stored full-screen size is used.
  if (window.getMonitorRect(monitor) >= 0) return {monitor.width, monitor.height};
  const ApplicationSettings::Size size = settings.getWindowSize(true);
  return {size.width, size.height};
}

void ApplicationBehaviour::restoreGeometry(Window& window) {
  const ApplicationSettings& settings = ApplicationSettings::getInstance();
  const ApplicationSettings::Size windowed = settings.getWindowSize(false);
  // Stored before the mode is applied, so a start in full screen still has a windowed size for
  // Alt+Return to go back to.
  window.storeClientSize(windowed.width, windowed.height);
  const bool fullscreen = settings.isFullscreen();
  const WindowSize size = fullscreen ? fullscreenSize(window, settings) : WindowSize{windowed.width, windowed.height};
  const ApplicationSettings::Point position = settings.getWindowPosition();
  window.setFullscreen(position.x, position.y, size.width, size.height, fullscreen);
}

bool ApplicationBehaviour::runShortcut(Window& window, const KeyboardMessage& key) {
  const int32_t k = key.keyCode;
  // Without this test, an event carrying no key would match a shortcut whose setting is KeyNone.
  if (k == KeyNone) return false;
  ApplicationSettings& settings = ApplicationSettings::getInstance();
  const bool fullscreen = window.isFullscreen();
  const WindowPoint position = window.getPosition();

  // The first matching test decides, so a key bound twice only runs the first.
  if (k == settings.getScreenShotKey()) {
    if (Framework* framework = getFramework()) framework->requestScreenshot();
    return true;
  }
  if (k == settings.getWindowedSizeResetKey()) {
    // Reset keys do nothing in full screen, and the event stays unconsumed for other handlers.
    if (fullscreen) return false;
    window.setFullscreen(position.x, position.y, settings.normalModeSize.width, settings.normalModeSize.height, false);
    const WindowSize windowed = window.getWindowedSize();
    settings.setWindowedSize(windowed.width, windowed.height);
    return true;
  }
  if (k == settings.getWindowPositionResetKey()) {
    if (fullscreen) return false;
    const WindowSize windowed = window.getWindowedSize();
    window.setFullscreen(Window::PositionNotSet, Window::PositionNotSet, windowed.width, windowed.height, false);
    // PositionNotSet leaves the placement to the window, so the real position is read back before
    // it is saved.
    const WindowPoint centred = window.getPosition();
    settings.setWindowPosition(centred.x, centred.y);
    return true;
  }
  // Tested after the configurable keys, so a shortcut bound to Return takes precedence even with
  // Alt held.
  if (k == KeyReturn && key.altDown) {
    if (!fullscreen) {
      const WindowSize size = fullscreenSize(window, settings);
      window.setFullscreen(position.x, position.y, size.width, size.height, true);
      settings.setFullscreen(true);
    } else {
      // The windowed size does not change while full screen: it is the size from before.
      const WindowSize windowed = window.getWindowedSize();
      window.setFullscreen(position.x, position.y, windowed.width, windowed.height, false);
      settings.setFullscreen(false);
    }
    return true;
  }
  return false;
}

WString screenshotFileName(const DateTime& time) {
  // Zero-padded fields running from year to second make the names sort by time.
  return utf8ToWide(fmt::format("{:04d}-{:02d}-{:02d}_{:02d}{:02d}{:02d}.png", time.getYear(), time.getMonth(),
                                time.getDay(), time.getHour(), time.getMinute(), time.getSecond()));
}

WString screenshotPath(WStringView folder, WStringView fileName) {
  WString path(folder);
  // An empty folder gets no separator, which keeps the path relative: "" and "a.png" give "a.png",
  // not "/a.png".
  if (!path.empty() && path.back() != u'/') path += u'/';
  path += fileName;
  return path;
}

void saveScreenshot(RenderTarget* backBuffer, const DateTime& time) {
  const ApplicationSettings& settings = ApplicationSettings::getInstance();
  const WString fileName = screenshotFileName(time);
  const WString folder = settings.getScreenShotDir();
  // Runs before the image check, so the folder is made even when no picture follows.
  if (!isDirectory(folder)) createDirectories(folder);
  // Without an image there is nothing to write or copy.
  if (backBuffer == nullptr || backBuffer->getTexture() == nullptr) return;
  writeScreenshotImage(*backBuffer, screenshotPath(folder, fileName), settings.getCopyScreenShotToClipboard());
}

void writeScreenshotImage(RenderTarget& backBuffer, WStringView path, bool copyToClipboard) {
  const SharedImage image = captureBackBuffer(&backBuffer);
  // A failed capture leaves both the file and the clipboard untouched.
  if (!image) return;
  saveScreenshotPng(path, image);
  if (copyToClipboard) copyImageToClipboard(image);
}

}  // namespace vx

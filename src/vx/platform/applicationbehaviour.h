#pragma once
// The built-in behaviour the platform application gives the main window,
// kept apart from any platform so every application can share it: the saved
// geometry at start, the screenshot key, the size and position reset keys,
// Alt+Return for full screen, hiding the resting mouse cursor, refusing the
// screen saver, following size changes and remembering where the user left
// the window. Screenshots are named and written here too.
//
// Event table (the result is whether the event is consumed):
//   Startup             restore the saved geometry                      false
//   KeyDown             the shortcut keys                               true when one ran
//   MouseMove           restart the hide countdown, show a hidden cursor true
//   PowerSave           nothing: the screen saver is refused            true
//   WindowResize        the window's client size from the system        false
//   WindowExitSizeMove  remember position and windowed size             false
//   anything else                                                       false
#include <memory>

#include "vx/platform/window.h"
#include "vx/system/datetime.h"
#include "vx/system/event.h"
#include "vx/text/wstring.h"

namespace vx {

class ApplicationSettings;
class Cursor;
class RenderTarget;

class ApplicationBehaviour {
 public:
  // Seconds without a mouse move before the cursor hides.
  static constexpr float CursorHideSeconds = 3.0f;

  // The cursor may be null: nothing is shown or hidden then.
  explicit ApplicationBehaviour(Cursor* cursor = nullptr) : cursor_(cursor) {}

  void setCursor(Cursor* cursor) { cursor_ = cursor; }

  // The event table above; the window is the one the event came with.
  bool onEvent(const std::shared_ptr<Window>& window, const std::shared_ptr<Event>& event);

  // Once per pump: counts the idle time down and hides the cursor when it
  // runs out (once until the next mouse move).
  void updateCursor(float deltaSeconds);
  float getCursorHideTimer() const { return cursorHideTimer_; }

  // The size full screen takes on the window's display: the monitor that
  // shows most of it; the settings' full-screen size when it is on none.
  static WindowSize fullscreenSize(const Window& window, const ApplicationSettings& settings);

 private:
  void restoreGeometry(Window& window);
  bool runShortcut(Window& window, const KeyboardMessage& key);

  Cursor* cursor_;
  float cursorHideTimer_ = CursorHideSeconds;
};

// "2024-03-05_070809.png" for that local time.
WString screenshotFileName(const DateTime& time);
// The folder, '/' unless it is empty or ends with one, then the file name.
WString screenshotPath(WStringView folder, WStringView fileName);

// Writes the back buffer as a screenshot named after the time into the
// settings' screenshot folder (creating it level by level when missing), and
// onto the clipboard when the settings ask for it. Without a back buffer or
// its texture nothing is written.
void saveScreenshot(RenderTarget* backBuffer, const DateTime& time);

// Writes the back buffer's image to the path as a PNG file, and puts it on
// the clipboard as well when asked.
void writeScreenshotImage(RenderTarget& backBuffer, WStringView path, bool copyToClipboard);

}  // namespace vx

#pragma once
// The platform application on SDL: sets up what the process needs (the log
// file, the store services, SDL's video subsystem, the displays, the
// text-input editor and its clipboard, key state and input method), pumps
// SDL's events through the window procedure once per frame, and gives the
// main window its built-in behaviour (vx::ApplicationBehaviour). While it
// runs, a termination signal closes the main window (vx/platform/termination.h)
// and a lost X display ends the process (xdisplayloss.h).
//
// It is also what its windows report to: their own placements run the window
// procedure at once, and the translator learns to drop SDL's echo of them.
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/sdl/eventtranslator.h"
#include "platform/sdl/sdlclipboard.h"
#include "platform/sdl/sdldisplays.h"
#include "platform/sdl/sdlwindow.h"
#include "vx/platform/application.h"
#include "vx/platform/applicationbehaviour.h"
#include "vx/platform/cursor.h"

namespace vx::sdl {

// The mouse cursor through SDL_ShowCursor.
class SdlCursor final : public Cursor {
 protected:
  void setVisible(bool visible) override;
};

class SdlApplication final : public Application, public WindowSink {
 public:
  SdlApplication();
  ~SdlApplication() override;

  bool onEvent(std::shared_ptr<Window> window, std::shared_ptr<Event> event) override;
  // Log file on, store services, SDL video with the displays, text-input
  // editor. False when the store services or SDL video cannot start.
  bool initialize() override;
  // Text-input editor, store services, the log file of this run, SDL.
  void finalize() override;
  // True at once when quit was posted; else a termination request closes the
  // main window, and every pending SDL event is translated and dispatched,
  // one at a time, until one posts quit; then the cursor countdown, the
  // text-input editor and the store services run.
  bool pumpMessages() override;
  // Sends the main window a close message.
  void requestClose() override;
  void saveScreenshot(RenderTarget* backBuffer) override;

  // WindowSink
  void sendMessage(const WindowMessage& message) override;
  void expectPlacement(SDL_Window* window, int x, int y, int width, int height) override;
  void forgetWindow(SDL_Window* window) override;

  // The window list's factory: an SDL window (it reports to the initialized application).
  static std::shared_ptr<Window> createWindow(const WString& title, int32_t id);
  // The initialized application, or null.
  static SdlApplication* current();

  const ApplicationBehaviour& getBehaviour() const { return behaviour_; }
  Cursor& getCursor() { return cursor_; }

 private:
  // Runs the messages in order; true once one of them posted quit.
  bool dispatch(const std::vector<WindowMessage>& messages);
  bool isQuitPosted() const;

  SdlWindowQueries queries_;
  EventTranslator translator_;
  SdlClipboard clipboard_;
  SdlInputMethod inputMethod_;
  SdlDisplays displays_;
  SdlCursor cursor_;
  ApplicationBehaviour behaviour_;
  bool videoStarted_ = false;
  // SDL asked to quit while there was no window to close.
  bool quitPosted_ = false;
};

}  // namespace vx::sdl

#pragma once
// The framework's link to the host platform: sets up what the process needs,
// pumps the window messages once per frame and gives the main window its
// built-in behaviour. It is offered every event last (priority 2).
#include "vx/system/eventhandler.h"

namespace vx {

class RenderTarget;

class Application : public EventHandler {
 public:
  static constexpr int32_t Priority = 2;

  Application() : EventHandler(Priority) {}
  ~Application() override = default;

  // Called once before the command line and the engine components; false stops start-up.
  virtual bool initialize() = 0;
  // Called once by the exit sequence, after the engine components are gone.
  virtual void finalize() = 0;
  // Handles the pending messages; true when the process must quit.
  virtual bool pumpMessages() = 0;
  // Asks the main window to close (the loop ends when the quit message follows).
  virtual void requestClose() = 0;
  // Writes the back buffer of the frame just presented as a screenshot file.
  virtual void saveScreenshot(RenderTarget* backBuffer) = 0;
};

}  // namespace vx

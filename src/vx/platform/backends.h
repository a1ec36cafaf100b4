#pragma once
// The platform pieces the run function builds on, filled once by the
// program's main (or by a test fixture) before the framework starts.
#include <functional>
#include <memory>

#include "vx/platform/windowlist.h"

namespace vx {

class Application;
class AudioOutput;
class Clock;
class Framework;
class GraphicsDevice;
class InputBackend;
class Window;

struct Backends {
  // Makes the game's application object (a Framework subclass).
  std::function<std::unique_ptr<Framework>()> createFramework;
  // Makes the platform application.
  std::function<std::unique_ptr<Application>()> createApplication;
  // The main window (id 1), or empty when there is none: the window list's
  // unless a test stands in for it.
  std::function<std::shared_ptr<Window>()> mainWindow = getMainWindow;
  // Makes the platform's windows for the window list (plain vx::Window objects when null).
  WindowFactory createWindow;
  // Makes the input hardware for the input device managers; without it
  // every input device is a null device.
  std::function<std::unique_ptr<InputBackend>()> createInputBackend;
  // Makes the audio output the mixing audio device plays through; without
  // it, or when it can't be opened, audio is silent.
  std::function<std::unique_ptr<AudioOutput>()> createAudioOutput;
  // The clock the frame timer paces with; the system clock when null.
  Clock* clock = nullptr;
  // Makes the graphics device the graphics system initializes (the GL device,
  // or the null device for headless runs and tests).
  std::function<std::unique_ptr<GraphicsDevice>()> createGraphicsDevice;
};

Backends& backends();

}  // namespace vx

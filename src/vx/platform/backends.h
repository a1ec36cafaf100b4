#pragma once
// The platform pieces the run function builds on, filled once by the
// program's main (or by a test fixture) before the framework starts.
#include <functional>
#include <memory>

namespace vx {

class Application;
class AudioOutput;
class Clock;
class Framework;
class Window;

struct Backends {
  // Makes the game's application object (a Framework subclass).
  std::function<std::unique_ptr<Framework>()> createFramework;
  // Makes the platform application.
  std::function<std::unique_ptr<Application>()> createApplication;
  // The main window (id 1), or empty when there is none.
  std::function<std::shared_ptr<Window>()> mainWindow;
  // Makes the audio output the mixing audio device plays through; without
  // it, or when it can't be opened, audio is silent.
  std::function<std::unique_ptr<AudioOutput>()> createAudioOutput;
  // The clock the frame timer paces with; the system clock when null.
  Clock* clock = nullptr;
};

Backends& backends();

}  // namespace vx

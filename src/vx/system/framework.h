#pragma once
// The program's spine: start-up builds every engine component in a fixed
// order, the main loop runs the frames, and the exit sequence tears it all
// down in reverse. The game derives its application object from Framework.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "vx/system/eventhandler.h"
#include "vx/text/wstring.h"

namespace vx {

class Application;
class GraphicsContext;
class RenderTarget;
class DepthBuffer;

class Framework : public EventHandler {
 public:
  static constexpr int32_t Priority = 1;

  // storeApplicationId -1 runs without store services.
  explicit Framework(int32_t storeApplicationId);
  ~Framework() override;

  bool onEvent(std::shared_ptr<Window> window, std::shared_ptr<Event> event) override;
  virtual bool processCommandLine(int argc, const WString* argv);
  virtual bool initialize();
  virtual void finalize();
  // The frame time comes from the frame timer.
  virtual void update();
  virtual void render(GraphicsContext* context, RenderTarget* backBuffer, DepthBuffer* depthBuffer);

  int32_t getApplicationId() const { return storeApplicationId_; }
  Application* getApplication() const { return application_.get(); }
  void setApplication(std::unique_ptr<Application> application);
  std::unique_ptr<Application> takeApplication();

  // Asks the loop to close the main window at the end of the frame.
  void requestClose() { closeRequested_ = true; }
  bool isCloseRequested() const { return closeRequested_; }
  // Asks the loop to save a screenshot after the next present.
  void requestScreenshot() { screenshotRequested_ = true; }
  bool isScreenshotRequested() const { return screenshotRequested_; }
  // Asks the loop not to show this frame: the window keeps its last picture
  // and the loop goes on without the present's wait.
  void leaveFrameUnshown() { frameUnshown_ = true; }

 private:
  friend void runMainLoop();

  std::unique_ptr<Application> application_;
  int32_t storeApplicationId_;
  bool closeRequested_ = false;
  bool screenshotRequested_ = false;
  bool frameUnshown_ = false;
};

Framework* getFramework();

// What the process ends with.
enum ExitStatus : int {
  ExitClean = 0,        // started, ran and ended without a fault or a FATAL line
  ExitStartFailed = 2,  // start-up failed; the log says which step and why
  ExitCrashed = 3,      // a fault or a FATAL line wrote a crash report, or the process had to end at
                        // once (vx/system/processend.h) or when its exit did not finish in time
};

// After a fault the exit sequence gets this long before the process ends
// without it: the abandoned frames may hold locks it needs. A termination
// signal's exit gets as long.
constexpr int ExitWatchdogSeconds = 5;
// The heap reserved before the start-up (reserveHeap): about what the start
// and its first frame allocate, the graphics driver's textures included.
constexpr size_t StartHeapBytes = size_t{192} << 20;

// The whole process: start-up, the loop, the exit sequence. After a fault the
// preferences are written first and the rest of the exit sequence runs under
// the watchdog. Returns the ExitStatus.
int runProcess(int argc, const WString* argv);

// Start-up up to the Startup event; false after a FATAL start-up failure.
bool startFramework(int argc, const WString* argv);
bool configureEngineComponents();
// Runs frames until the application reports the quit message.
void runMainLoop();
// The exit sequence; runs after a failed start-up too.
void exitFramework();
void shutdownEngineComponents();

using ExitCallback = void (*)();
constexpr int MaxExitCallbacks = 256;
// Registered callbacks run once, last registered first, during the exit sequence.
// Registrations beyond MaxExitCallbacks are refused (false).
bool addExitCallback(ExitCallback callback);
void runExitCallbacks();

}  // namespace vx

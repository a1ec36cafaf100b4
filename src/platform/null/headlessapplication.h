#pragma once
// A platform application without a display: it pumps no real messages and
// reports the quit message after a set number of frames or a close request.
// Lets the whole start-up, loop and exit run in tests and headless runs; the
// main window gets the same built-in behaviour as on a display.
#include <cstdint>
#include <functional>

#include "vx/platform/application.h"
#include "vx/platform/applicationbehaviour.h"

namespace vx::null {

class HeadlessApplication : public Application {
 public:
  // frameLimit: frames to run before the quit message (-1: until closed).
  explicit HeadlessApplication(int64_t frameLimit = -1);
  ~HeadlessApplication() override;

  bool onEvent(std::shared_ptr<Window> window, std::shared_ptr<Event> event) override;
  bool initialize() override;
  void finalize() override;
  bool pumpMessages() override;
  void requestClose() override;
  void saveScreenshot(RenderTarget* backBuffer) override;

  // Test hooks.
  void setInitializeResult(bool result) { initializeResult_ = result; }
  void postQuit() { quitPosted_ = true; }
  // Runs inside every pump that does not meet the quit message.
  void setOnPump(std::function<void()> onPump) { onPump_ = std::move(onPump); }

  int64_t getPumpCount() const { return pumpCount_; }
  int getScreenshotCount() const { return screenshotCount_; }
  int getCloseRequestCount() const { return closeRequestCount_; }
  bool isInitialized() const { return initialized_; }
  bool isFinalized() const { return finalized_; }

 private:
  int64_t frameLimit_;
  int64_t pumpCount_ = 0;
  bool initializeResult_ = true;
  bool quitPosted_ = false;
  bool initialized_ = false;
  bool finalized_ = false;
  int screenshotCount_ = 0;
  int closeRequestCount_ = 0;
  std::function<void()> onPump_;
  // The window behaviour every application gives (no cursor to hide here).
  ApplicationBehaviour behaviour_;
};

}  // namespace vx::null

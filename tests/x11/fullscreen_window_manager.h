#pragma once
// A stand-in window manager for the X11 tests: the one thing it does is
// grant full screen. On its own connection and thread it watches the root
// window for a client's request to add the full-screen state (the message
// SDL sends for full screen) and moves and sizes that window over the whole
// screen, as a window manager does; it leaves every other request alone.
// Without it the tests' X server (Xvfb) has no window manager and nothing
// ever grants full screen.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace orrin::test {

class FullscreenWindowManager {
 public:
  FullscreenWindowManager();
  ~FullscreenWindowManager();
  FullscreenWindowManager(const FullscreenWindowManager&) = delete;
  FullscreenWindowManager& operator=(const FullscreenWindowManager&) = delete;

  // False when it could not connect to the X server ($DISPLAY).
  bool IsRunning() const { return display_ != nullptr; }
  // How many requests it has granted so far.
  int Granted() const { return granted_.load(); }

 private:
  void Serve();

  void* display_ = nullptr;  // the Xlib display, kept out of this header
  std::atomic<bool> stop_{false};
  std::atomic<int> granted_{0};
  std::thread thread_;
};

}  // namespace orrin::test

#pragma once
// The process-wide list of windows. It owns them (shared ownership); look-ups
// hand out weak references that callers lock for as long as they use the
// window. The window with id 1 is the main window. The run function creates
// the list empty and destroys it at shutdown.
//
// The list is also what the window procedure sees of the windows
// (vx::WindowHost): it finds a window by native handle, empties itself after
// an unconsumed Close, destroys the native window and records the quit
// message for the message pump.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vx/platform/windowhost.h"
#include "vx/text/wstring.h"

namespace vx {

class ApplicationSettings;
class Window;

// Makes a platform window (not yet created) with a title and an id.
using WindowFactory = std::function<std::shared_ptr<Window>(const WString& title, int32_t id)>;

class WindowList final : public WindowHost {
 public:
  // Without a factory the list makes plain vx::Window objects.
  explicit WindowList(WindowFactory factory = {});
  ~WindowList() override;
  WindowList(const WindowList&) = delete;
  WindowList& operator=(const WindowList&) = delete;

  // A window with the settings' title and the next id (count + 1), created
  // with that client size, two buffers and a 16-bit depth buffer. It joins
  // the list even when its creation failed. Empty only when the factory made
  // nothing.
  std::shared_ptr<Window> createWindow(const ApplicationSettings& settings, int32_t width, int32_t height);

  // The first window with id 1.
  std::weak_ptr<Window> getMainWindow() const;
  // The first window whose title has the same string id.
  std::weak_ptr<Window> findWindow(WStringView title) const;
  // The first window with the handle; empty for a null handle.
  std::weak_ptr<Window> findWindowByHandle(NativeWindowHandle handle) const;
  // Removes every window whose title has the same string id, keeping the others' order.
  void removeWindow(WStringView title);
  // Removes the first window with the handle.
  void removeWindowByHandle(NativeWindowHandle handle);
  // Releases every window.
  void clear();

  size_t size() const { return windows_.size(); }
  const std::vector<std::shared_ptr<Window>>& windows() const { return windows_; }

  // vx::WindowHost
  std::shared_ptr<Window> findWindow(NativeWindowHandle handle) override;
  void clearWindows() override;
  void destroyWindow(NativeWindowHandle handle, const std::shared_ptr<Window>& window) override;
  void postQuit(int exitCode) override;

  // The quit message the window procedure posted (a destroyed window), for the pump.
  bool isQuitPosted() const { return quitPosted_; }
  int getQuitCode() const { return quitCode_; }

 private:
  WindowFactory factory_;
  std::vector<std::shared_ptr<Window>> windows_;
  bool quitPosted_ = false;
  int quitCode_ = 0;
};

// The process-wide list: create makes an empty one when there is none (false
// when that fails); destroy releases every window and the list.
bool createWindowList(WindowFactory factory = {});
WindowList* getWindowList();
void destroyWindowList();

// The main window of the process-wide list, or empty.
std::shared_ptr<Window> getMainWindow();

}  // namespace vx

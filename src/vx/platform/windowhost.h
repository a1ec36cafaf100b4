#pragma once
// What the window procedure needs of the windows and the application around
// it. The platform's window list implements it; tests use a fake.
#include <memory>

#include "vx/platform/windowmessage.h"

namespace vx {

class Window;

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // The framework window that owns the native handle: empty for a null
  // handle, for a window not (or no longer) in the window list, or one that
  // no longer exists. Events of messages for such a window reach no handler.
  virtual std::shared_ptr<Window> findWindow(NativeWindowHandle handle) = 0;

  // Empties the window list after a Close that no handler consumed. The
  // windows themselves belong to their owners; only the list's references go.
  virtual void clearWindows() = 0;

  // Destroys the native window, the default handling of an unconsumed Close.
  // `window` is the framework window found for the Close (empty when there was
  // none); it stays alive until this returns, even when the list held the last
  // reference. The procedure sends WM_DESTROY for the handle afterwards, so this
  // need not. It may be called for a handle whose window already went.
  virtual void destroyWindow(NativeWindowHandle handle, const std::shared_ptr<Window>& window) = 0;

  // Posts the quit message: the message pump reports quit and dispatches no
  // further message in that pump.
  virtual void postQuit(int exitCode) = 0;
};

}  // namespace vx

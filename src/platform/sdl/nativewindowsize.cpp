#include "platform/sdl/nativewindowsize.h"

#include "vx/system/logging.h"

// Last: SDL's window-system header brings Xlib, whose macros (None, Status...)
// would clash with the framework's headers.
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace vx::sdl {

std::optional<WindowSize> queryNativeClientSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  Display* display = info.info.x11.display;
  // What was asked of the server (a resize, a full-screen message) is handled first.
  XSync(display, False);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) {
    VX_LOG_WARNING << "The X server gave no attributes of window " << info.info.x11.window
                   << "; its size is taken from SDL";
    return std::nullopt;
  }
  return WindowSize{attributes.width, attributes.height};
#else
  static_cast<void>(window);
  return std::nullopt;
#endif
}

}  // namespace vx::sdl

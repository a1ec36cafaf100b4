#pragma once
// The size the window system itself gives an SDL window. SDL records a
// full-screen request as granted at once (its window size becomes the
// monitor's); without a window manager nothing resizes the window, so only
// the window system can say what the picture must fit.
#include <SDL.h>

#include <optional>

#include "vx/platform/window.h"

namespace vx::sdl {

// The window's client size as the window system has it now, after every
// request sent to it has been handled; none when SDL's video driver offers no
// way to ask (then SDL's own size is the window's).
std::optional<WindowSize> queryNativeClientSize(SDL_Window* window);

}  // namespace vx::sdl

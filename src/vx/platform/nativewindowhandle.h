#pragma once
// The handle by which the framework names a platform window.

namespace vx {

// An SDL_Window* under SDL, any unique address in tests; null when there is
// no window.
using NativeWindowHandle = void*;

}  // namespace vx

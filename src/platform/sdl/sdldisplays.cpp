/*
 * Answers display queries from SDL, with one private read that both the rectangle and the mode
 * list go through. An empty mode list from that read marks a virtual desktop.
 */
#include "platform/sdl/sdldisplays.h"

#include <SDL.h>

#include <cstdlib>

#include "vx/platform/sysinfo.h"

namespace vx::sdl {

namespace {

bool hasSize(const DisplayMode& mode) { return mode.width > 0 && mode.height > 0; }

}  // namespace

int SdlDisplays::getDisplayCount() {
  // SDL reports failure as a negative count, which becomes no displays.
  const int count = SDL_GetNumVideoDisplays();
  return count < 0 ? 0 : count;
}

bool SdlDisplays::readDisplay(int index, DisplayMode& desktop, std::vector<DisplayMode>& modes) {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(index, &mode) != 0) return false;
  desktop = DisplayMode{mode.w, mode.h, mode.refresh_rate};
  modes.clear();
  const int count = SDL_GetNumDisplayModes(index);
  // A failed count is negative: the loop doesn't run, and the display is then treated as virtual.
  for (int i = 0; i < count; ++i) {
    if (SDL_GetDisplayMode(index, i, &mode) != 0) continue;
    const DisplayMode m{mode.w, mode.h, mode.refresh_rate};
    if (hasSize(m)) modes.push_back(m);
  }
  // The offscreen driver lists a single 0x0 mode: no real desktop behind it.
  if (!hasSize(desktop) || modes.empty()) {
    // Of the desktop mode only the refresh rate is kept. With VX_VIRTUAL_DISPLAY=1280x720 and a
    // 0x0 mode at 60 Hz, desktop becomes 1280x720 at 60 and modes is emptied, which tells
    // getDisplayRect to replace SDL's size.
    const DisplaySize size = parseVirtualDisplaySize(std::getenv("VX_VIRTUAL_DISPLAY"));
    desktop = DisplayMode{size.width, size.height, desktop.refreshRate};
    modes.clear();
  }
  return true;
}

bool SdlDisplays::getDisplayRect(int index, MonitorRect& out) {
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(index, &bounds) != 0) return false;
  DisplayMode desktop;
  std::vector<DisplayMode> modes;
  if (!readDisplay(index, desktop, modes)) return false;
  // A virtual desktop keeps the display's position with its own size.
  if (modes.empty()) {
    bounds.w = desktop.width;
    bounds.h = desktop.height;
  }
  out = MonitorRect{bounds.x, bounds.y, bounds.w, bounds.h};
  return true;
}

std::vector<DisplayMode> SdlDisplays::getDisplayModes(int index) {
  DisplayMode desktop;
  std::vector<DisplayMode> modes;
  if (!readDisplay(index, desktop, modes)) return {};
  return completeDisplayModes(std::move(modes), desktop);
}

}  // namespace vx::sdl

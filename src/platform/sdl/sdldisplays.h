#pragma once
// The desktop's displays as SDL's video subsystem reports them.
//
// Mode lists are ascending (SDL lists them the other way round) and include
// the standard sizes up to the desktop's, because compositors often list the
// desktop mode alone and the display mode is never switched. A display
// without a real size (the offscreen driver) gets a virtual desktop:
// VX_VIRTUAL_DISPLAY=WxH, else 1920x1080.
#include "vx/platform/displays.h"

namespace vx::sdl {

class SdlDisplays : public Displays {
 public:
  // SDL's video subsystem must be initialised while the object is used.
  int getDisplayCount() override;
  bool getDisplayRect(int index, MonitorRect& out) override;
  std::vector<DisplayMode> getDisplayModes(int index) override;

 private:
  // The desktop mode and the system's modes; false when the display can't be read.
  bool readDisplay(int index, DisplayMode& desktop, std::vector<DisplayMode>& modes);
};

}  // namespace vx::sdl

#pragma once
// The displays of the desktop as the framework sees them: their rectangles and
// the full-screen sizes each offers. The platform layer provides them (SDL in
// the program, a fake list in tests); nothing here touches a display itself.
#include <cstdint>
#include <vector>

namespace vx {

// (x, y, width, height) in desktop coordinates.
struct MonitorRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const MonitorRect&) const = default;
};

struct DisplaySize {
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const DisplaySize&) const = default;
};

struct DisplayMode {
  int32_t width = 0;
  int32_t height = 0;
  // Hz; 0 when unknown.
  int32_t refreshRate = 0;

  bool operator==(const DisplayMode&) const = default;
};

class Displays {
 public:
  virtual ~Displays() = default;

  // Number of display devices; indices run from 0.
  virtual int getDisplayCount() = 0;
  // The display's position and pixel size; false when it is not attached to the desktop.
  virtual bool getDisplayRect(int index, MonitorRect& out) = 0;
  // The display's modes in ascending order of width, height and refresh rate.
  virtual std::vector<DisplayMode> getDisplayModes(int index) = 0;
};

// The process's displays; null until the platform layer sets them (then there
// are no displays: no modes, no monitor, an empty screen size).
Displays* getDisplays();
void setDisplays(Displays* displays);

}  // namespace vx

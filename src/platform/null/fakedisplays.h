#pragma once
// Displays from a list given by the test: rectangles, attachment and modes.
#include <vector>

#include "vx/platform/displays.h"

namespace vx::null {

struct FakeDisplay {
  MonitorRect rect;
  // Modes as the display layer would give them (ascending).
  std::vector<DisplayMode> modes;
  bool attached = true;
};

class FakeDisplays : public Displays {
 public:
  FakeDisplays() = default;
  explicit FakeDisplays(std::vector<FakeDisplay> displays) : displays_(std::move(displays)) {}

  int getDisplayCount() override;
  bool getDisplayRect(int index, MonitorRect& out) override;
  std::vector<DisplayMode> getDisplayModes(int index) override;

  std::vector<FakeDisplay>& list() { return displays_; }

 private:
  std::vector<FakeDisplay> displays_;
};

}  // namespace vx::null

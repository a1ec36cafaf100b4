/*
 * Answers display queries from the test's list, refusing an index outside it.
 */
#include "platform/null/fakedisplays.h"

#include <cstddef>

namespace vx::null {

int FakeDisplays::getDisplayCount() { return static_cast<int>(displays_.size()); }

bool FakeDisplays::getDisplayRect(int index, MonitorRect& out) {
  if (index < 0 || index >= getDisplayCount() || !displays_[static_cast<size_t>(index)].attached) return false;
  out = displays_[static_cast<size_t>(index)].rect;
  return true;
}

// Attachment is not checked here: a detached display still gives its modes, though getDisplayRect
// fails for it.
std::vector<DisplayMode> FakeDisplays::getDisplayModes(int index) {
  if (index < 0 || index >= getDisplayCount()) return {};
  return displays_[static_cast<size_t>(index)].modes;
}

}  // namespace vx::null

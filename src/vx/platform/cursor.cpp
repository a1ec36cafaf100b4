/*
 * Updates the counter first, then notifies the platform only if visibility changed.
 */
#include "vx/platform/cursor.h"

namespace vx {

int Cursor::showCursor(bool show) {
  const bool wasVisible = isVisible();
  counter_ += show ? 1 : -1;
  if (isVisible() != wasVisible) setVisible(isVisible());
  return counter_;
}

}  // namespace vx

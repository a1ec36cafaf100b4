/*
 * Records each request before answering it, so moves without a context and queries for released
 * keys count too.
 */
#include "platform/null/recordinginputmethod.h"

namespace vx::null {

bool RecordingInputMethod::setCompositionWindowPosition(NativeWindowHandle window, int16_t x, int16_t y) {
  moves_.push_back(Move{window, x, y});
  return hasContext_;
}

bool RecordingKeyState::isKeyDown(uint16_t virtualKey) {
  ++queryCount_;
  return held_.count(virtualKey) != 0;
}

}  // namespace vx::null

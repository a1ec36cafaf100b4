// libFuzzer target: arbitrary bytes read as a sprite-sheet frame list.
#include <vector>

#include "game/resource/spritesheet.h"
#include "vx/system/logging.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (vx::Logging::setThreshold(vx::LogFatal), true);
  (void)quiet;
  std::vector<SpriteSheetFrame> frames;
  const bool read = ParseSpriteSheetFrames(data, size, frames, "fuzz");
  if (!read && !frames.empty()) __builtin_trap();
  return 0;
}

#pragma once
// The image clipboard under SDL. SDL2 moves text only, so a copied
// screenshot goes nowhere; the first copy of a run says so in the log.
#include "vx/rendering/screenshot.h"

namespace vx::sdl {

class SdlImageClipboard final : public ImageClipboard {
 public:
  // Drops the block; one INFO line per run.
  void putDib(std::vector<uint8_t> dib) override;
};

}  // namespace vx::sdl

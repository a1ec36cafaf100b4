#pragma once
// The image clipboard under SDL. SDL2 moves text only, so a copied
// screenshot goes nowhere; the first copy says so in the log. The program
// installs one instance for the whole run.
#include <atomic>

#include "vx/rendering/screenshot.h"

namespace vx::sdl {

class SdlImageClipboard final : public ImageClipboard {
 public:
  // Drops the block; one INFO line the first time.
  void putDib(std::vector<uint8_t> dib) override;

 private:
  std::atomic<bool> reported_{false};
};

}  // namespace vx::sdl

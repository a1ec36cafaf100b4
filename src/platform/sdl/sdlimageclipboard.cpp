/*
 * Discards the image data; the atomic exchange lets just one call log.
 */
#include "platform/sdl/sdlimageclipboard.h"

#include "vx/system/logging.h"

namespace vx::sdl {

void SdlImageClipboard::putDib(std::vector<uint8_t>) {
  if (!reported_.exchange(true)) VX_LOG_INFO << "image clipboard not supported";
}

}  // namespace vx::sdl

#include "platform/sdl/sdlimageclipboard.h"

#include <atomic>

#include "vx/system/logging.h"

namespace vx::sdl {

namespace {
std::atomic<bool> gReported{false};
}  // namespace

void SdlImageClipboard::putDib(std::vector<uint8_t>) {
  if (!gReported.exchange(true)) VX_LOG_INFO << "image clipboard not supported";
}

}  // namespace vx::sdl

/*
 * The base swap chain's fallbacks: resize reports failure and present does nothing.
 */
#include "vx/graphics/swapchain.h"

namespace vx {

bool SwapChain::resize(uint32_t, uint32_t) { return false; }
void SwapChain::present(uint32_t) {}

}  // namespace vx

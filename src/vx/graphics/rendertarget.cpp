/*
 * Combines three pixel-format predicates to decide which formats can back a colour target.
 */
#include "vx/graphics/rendertarget.h"

namespace vx {

bool isRenderTargetFormat(PixelFormat format) {
  return isTextureFormat(format) && !isCompressedFormat(format) && !isThreeChannel32DXGIFormat(toDXGIFormat(format));
}

}  // namespace vx

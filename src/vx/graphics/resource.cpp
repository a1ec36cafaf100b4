/*
 * Turns three fixed names into ids on first call and keeps each in a function-local static, so
 * later calls return the stored value.
 */
#include "vx/graphics/resource.h"

#include "vx/graphics/depthbuffer.h"
#include "vx/graphics/rendertarget.h"
#include "vx/text/encoding.h"

namespace vx {

uint32_t textureTypeId() {
  static const uint32_t id = makeStringId(u"Texture");
  return id;
}

uint32_t backBufferId() {
  static const uint32_t id = makeStringId(u"__SwapChain_BackBuffer");
  return id;
}

uint32_t windowDepthBufferId() {
  static const uint32_t id = makeStringId(u"depthbuffer");
  return id;
}

}  // namespace vx

#pragma once
// A depth (and, for D32_FLOAT_S8X24_UINT, stencil) draw destination, with
// textures over its planes for sampling.
#include <cstdint>
#include <memory>

#include "vx/graphics/texture.h"

namespace vx {

class DepthBuffer {
 public:
  explicit DepthBuffer(uint32_t id) : id_(id) {}
  DepthBuffer(const DepthBuffer&) = delete;
  DepthBuffer& operator=(const DepthBuffer&) = delete;
  virtual ~DepthBuffer() {
    stencilTexture_.reset();
    depthTexture_.reset();
  }

  uint32_t getId() const { return id_; }
  // The depth plane for sampling; owned by the buffer, may be null.
  Texture* getTexture() const { return depthTexture_.get(); }
  // The stencil plane for sampling: only for the format with stencil, and
  // only where the device can sample stencil; otherwise null.
  Texture* getStencilTexture() const { return stencilTexture_.get(); }

 protected:
  uint32_t id_;
  std::unique_ptr<Texture> depthTexture_;
  std::unique_ptr<Texture> stencilTexture_;
};

// makeStringId(u"depthbuffer"): the id of a window's depth buffer.
uint32_t windowDepthBufferId();

}  // namespace vx

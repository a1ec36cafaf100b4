#pragma once
// A colour draw destination: its texture can also be sampled.
#include <cstdint>
#include <memory>

#include "vx/graphics/texture.h"

namespace vx {

class RenderTarget {
 public:
  explicit RenderTarget(uint32_t id) : id_(id) {}
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  virtual ~RenderTarget() = default;

  uint32_t getId() const { return id_; }
  // The target's texture, owned by the target; may be null.
  Texture* getTexture() const { return texture_.get(); }

 protected:
  uint32_t id_;
  std::unique_ptr<Texture> texture_;
};

// makeStringId(u"__SwapChain_BackBuffer"): the id of every back buffer.
uint32_t backBufferId();

// Whether a colour render target of the format can exist: a texture format
// that is neither 96-bit nor block-compressed.
bool isRenderTargetFormat(PixelFormat format);

}  // namespace vx

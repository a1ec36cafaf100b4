#pragma once
// Render targets and depth buffers on GL: textures that FBOs attach (see
// FboCache); the context draws into them through the FBO of the set it binds.
#include <epoxy/gl.h>

#include <memory>

#include "platform/gl/gltexture.h"
#include "vx/graphics/depthbuffer.h"
#include "vx/graphics/rendertarget.h"

namespace vx::gl {

class GLRenderTarget final : public RenderTarget {
 public:
  explicit GLRenderTarget(uint32_t id) : RenderTarget(id) {}

  // Makes the colour texture (shader resource and render target, default
  // usage). False for a format that cannot be a render target here or an
  // attachment GL reports incomplete.
  bool create(int32_t width, int32_t height, PixelFormat format);

  // The colour texture's GL name (0 when there is none).
  GLuint getGLTexture() const;
  GLTexture* getGLTextureObject() const { return static_cast<GLTexture*>(texture_.get()); }
  int32_t getWidth() const;
  int32_t getHeight() const;
};

class GLDepthBuffer final : public DepthBuffer {
 public:
  explicit GLDepthBuffer(uint32_t id) : DepthBuffer(id) {}
  ~GLDepthBuffer() override;

  // Depth formats 45 (with stencil), 46 and 47; false for any other.
  bool initialize(int32_t width, int32_t height, PixelFormat format);

  // The depth texture's GL name (0 when there is none).
  GLuint getGLTexture() const { return storage_ ? storage_->getName() : 0; }
  bool hasStencil() const { return format_ == PixelFormat::D32_FLOAT_S8X24_UINT; }
  PixelFormat getFormat() const { return format_; }

 private:
  std::shared_ptr<GLTextureStorage> storage_;
  PixelFormat format_ = PixelFormat::UNKNOWN;
};

}  // namespace vx::gl

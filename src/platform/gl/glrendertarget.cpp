/*
 * Creates the colour and depth textures that get drawn into, and keeps them only once the device's
 * FBO cache has returned a framebuffer for them. Both creating methods need a current device and
 * its GL thread. They build into locals and assign members after the last check that can fail, so
 * a false return leaves the object as it was.
 */
#include "platform/gl/glrendertarget.h"

#include "platform/gl/glformats.h"
#include "platform/gl/glgraphicsdevice.h"

namespace vx::gl {

bool GLRenderTarget::create(int32_t width, int32_t height, PixelFormat format) {
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  if (device == nullptr || !device->isGLThread() || !isRenderTargetFormat(format)) return false;
  const TextureDesc desc = renderSurfaceDesc(TextureType::Texture2DTarget, format, width, height);
  auto texture = std::make_unique<GLTexture>(id_);
  if (!texture->create(desc)) return false;
  // Some formats can be sampled but not drawn into (GL asks less of them than DXGI did).
  FramebufferKey key;
  key.colors[0] = texture->getGLName();
  // A framebuffer name of 0 means the attachment cannot be drawn into; the local texture is then
  // dropped and texture_ stays untouched.
  if (device->getFboCache().get(key) == 0) return false;
  texture_ = std::move(texture);
  return true;
}

GLuint GLRenderTarget::getGLTexture() const {
  GLTexture* texture = getGLTextureObject();
  return texture ? texture->getGLName() : 0;
}

int32_t GLRenderTarget::getWidth() const { return texture_ ? texture_->getWidth() : 0; }
int32_t GLRenderTarget::getHeight() const { return texture_ ? texture_->getHeight() : 0; }

// Without the resets storage_, a member of this class, would be released before the base class's
// textures.
GLDepthBuffer::~GLDepthBuffer() {
  // The plane textures share the storage; they go first, as in the base.
  stencilTexture_.reset();
  depthTexture_.reset();
}

bool GLDepthBuffer::initialize(int32_t width, int32_t height, PixelFormat format) {
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  if (device == nullptr || !device->isGLThread() || !isDepthFormat(format)) return false;
  const GLFeatures& features = device->getFeatures();
  if (width < 1 || height < 1 || width > features.maxTextureSize || height > features.maxTextureSize) return false;
  const GLFormat gl = toGLFormat(format);

  // glGetError hands out one recorded error per call, so older ones are drained first; otherwise
  // the check after the allocation could blame this texture for them.
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  GLint previousUnit = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &previousUnit);
  // Binding on the scratch unit leaves the texture bindings of the other units alone, and the
  // active unit is put back afterwards.
  glActiveTexture(device->getScratchTextureUnit());
  glBindTexture(GL_TEXTURE_2D, name);
  if (features.textureStorage) {
    glTexStorage2D(GL_TEXTURE_2D, 1, gl.internalFormat, width, height);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(gl.internalFormat), width, height, 0, gl.format, gl.type, nullptr);
  }
  // The texture has one level. With the default maximum level, storage made by glTexImage2D would
  // count as incomplete under a mipmapped filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GLenum(previousUnit));
  if (glGetError() != GL_NO_ERROR) {
    // No storage object holds the name yet, so it is deleted by hand.
    glDeleteTextures(1, &name);
    return false;
  }

  const TextureDesc desc = renderSurfaceDesc(TextureType::Texture2D, format, width, height);
  auto storage = std::make_shared<GLTextureStorage>(name, GL_TEXTURE_2D, desc, true, device->getSerial());

  FramebufferKey key;
  key.depth = name;
  key.depthStencil = format == PixelFormat::D32_FLOAT_S8X24_UINT;
  if (device->getFboCache().get(key) == 0) return false;

  // Sampling the depth plane reads it as one red channel.
  TextureDesc depthView = desc;
  depthView.format = fromDXGIFormat(getDepthShaderViewFormat(format));
  depthTexture_ = std::make_unique<GLTexture>(id_, storage, depthView);

  // The stencil plane needs a view of its own, read as stencil indices.
  if (key.depthStencil && features.textureView && features.stencilTexturing && features.textureStorage) {
    GLuint view = 0;
    glGenTextures(1, &view);
    // The new name must not have been bound before this call, as GL refuses a view on a name that
    // already has a target.
    glTextureView(view, GL_TEXTURE_2D, name, gl.internalFormat, 0, 1, 0, 1);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &previousUnit);
    glActiveTexture(device->getScratchTextureUnit());
    glBindTexture(GL_TEXTURE_2D, view);
    // The mode belongs to the view's own texture object, so the original texture goes on reading
    // depth.
    glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_STENCIL_TEXTURE_MODE, GL_STENCIL_INDEX);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GLenum(previousUnit));
    if (glGetError() == GL_NO_ERROR) {
      auto stencilStorage = std::make_shared<GLTextureStorage>(view, GL_TEXTURE_2D, desc, true, device->getSerial());
      TextureDesc stencilView = desc;
      stencilView.format = fromDXGIFormat(getStencilShaderViewFormat(format));
      stencilTexture_ = std::make_unique<GLTexture>(id_, stencilStorage, stencilView);
    } else {
      // Failing here is not fatal: the view's name is deleted and initialize still returns true.
      glDeleteTextures(1, &view);
    }
  }
  storage_ = std::move(storage);
  format_ = format;
  return true;
}

}  // namespace vx::gl

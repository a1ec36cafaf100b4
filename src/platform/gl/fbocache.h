#pragma once
// Framebuffer objects by attachment set: render targets and depth buffers are
// GL textures, and the FBO that draws into a given set of them is made once
// and kept until one of its textures dies.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <map>

namespace vx::gl {

struct FramebufferKey {
  // Colour attachments 0..7 (GL texture names, 0 for none).
  std::array<GLuint, 8> colors{};
  // Depth texture name (0 for none); with stencil when depthStencil is set.
  GLuint depth = 0;
  bool depthStencil = false;

  auto operator<=>(const FramebufferKey&) const = default;
};

class FboCache {
 public:
  FboCache() = default;
  FboCache(const FboCache&) = delete;
  FboCache& operator=(const FboCache&) = delete;
  ~FboCache();

  // The FBO for the attachments, made on first use (with draw buffers for
  // every colour slot that has a texture). 0 for a key without attachments or
  // an FBO GL reports incomplete (the failure is cached too). Leaves the
  // GL_DRAW_FRAMEBUFFER and GL_READ_FRAMEBUFFER bindings as they were.
  GLuint get(const FramebufferKey& key);
  // Deletes every FBO that has the texture attached.
  void purgeTexture(GLuint texture);
  // Deletes every FBO (the context must still be current).
  void clear();
  // Forgets every FBO without deleting it (the context is gone).
  void abandon() { entries_.clear(); }

  size_t size() const { return entries_.size(); }

 private:
  std::map<FramebufferKey, GLuint> entries_;
};

}  // namespace vx::gl

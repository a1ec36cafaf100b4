/*
 * Builds a framebuffer on the first request for a set of texture names and answers later requests
 * from a map. Entries must be purged when a texture dies: GL may reuse its name, and a stale entry
 * would then match the new texture.
 */
#include "platform/gl/fbocache.h"

#include <vector>

namespace vx::gl {

namespace {

bool uses(const FramebufferKey& key, GLuint texture) {
  if (key.depth == texture) return true;
  for (GLuint color : key.colors) {
    if (color == texture) return true;
  }
  return false;
}

}  // namespace

// Makes no GL calls, so framebuffers still wanted deleted need clear() first, while the context is
// current.
FboCache::~FboCache() { abandon(); }

GLuint FboCache::get(const FramebufferKey& key) {
  if (key == FramebufferKey{}) return 0;
  const auto found = entries_.find(key);
  if (found != entries_.end()) return found->second;

  GLint draw = 0, read = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);

  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  GLenum drawBuffers[8];
  GLenum readBuffer = GL_NONE;
  for (GLuint i = 0; i < 8; ++i) {
    // Slot numbers are kept: textures in slots 0 and 2 give attachment 0, GL_NONE, attachment 2. A
    // depth-only key leaves readBuffer at GL_NONE.
    drawBuffers[i] = GL_NONE;
    if (key.colors[i] == 0) continue;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, key.colors[i], 0);
    drawBuffers[i] = GL_COLOR_ATTACHMENT0 + i;
    if (readBuffer == GL_NONE) readBuffer = drawBuffers[i];
  }
  if (key.depth != 0) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, key.depthStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                           GL_TEXTURE_2D, key.depth, 0);
  }
  glDrawBuffers(8, drawBuffers);
  glReadBuffer(readBuffer);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  // Binding GL_FRAMEBUFFER replaced both targets, so each is restored separately.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  if (!complete) {
    glDeleteFramebuffers(1, &fbo);
    fbo = 0;
  }
  entries_.emplace(key, fbo);
  return fbo;
}

void FboCache::purgeTexture(GLuint texture) {
  // Zero marks an empty slot and would match nearly every key.
  if (texture == 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (uses(it->first, texture)) {
      if (it->second != 0) glDeleteFramebuffers(1, &it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void FboCache::clear() {
  for (auto& [key, fbo] : entries_) {
    if (fbo != 0) glDeleteFramebuffers(1, &fbo);
  }
  entries_.clear();
}

}  // namespace vx::gl

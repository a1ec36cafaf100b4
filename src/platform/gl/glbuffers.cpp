/*
 * Creates, fills, maps and releases one GL buffer object on behalf of the engine's buffer classes.
 * On the GL thread create goes straight to realize; on another thread the bytes wait in
 * pendingData_ until getName runs on the GL thread. map hands out either GL's own mapping or a CPU
 * copy in staging_, and unmap finishes whichever path the flags set by map record.
 */
#include "platform/gl/glbuffers.h"

#include <cstring>

#include "platform/gl/glgraphicsdevice.h"

namespace vx::gl {

namespace {

GLenum usageHint(ResourceUsage usage) {
  return getUsageKind(usage) == UsageKind::Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
}

}  // namespace

GLBufferObject::~GLBufferObject() {
  if (name_ == 0) return;
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  // The serial has to match: under a later device the same number could name a different buffer.
  if (device != nullptr && device->getSerial() == serial_) device->deleteBuffer(name_);
}

bool GLBufferObject::create(ResourceUsage usage, uint64_t size, const void* data) {
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  // GL takes sizes as a signed GLsizeiptr, so a size above PTRDIFF_MAX would turn negative.
  if (device == nullptr || size == 0 || size > uint64_t(PTRDIFF_MAX) || !canCreateResource(usage, data != nullptr)) {
    return false;
  }
  usage_ = usage;
  size_ = size;
  pending_ = true;
  // On the GL thread the caller's bytes go straight to GL, without a copy.
  if (device->isGLThread()) return realize(data);
  if (data != nullptr) pendingData_.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
  return true;  // made on first use on the GL thread
}

bool GLBufferObject::realize() { return realize(pendingData_.empty() ? nullptr : pendingData_.data()); }

bool GLBufferObject::realize(const void* data) {
  if (!pending_) return name_ != 0;
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  if (device == nullptr || !device->isGLThread()) return false;
  // Cleared before the GL calls, so a failed creation is final: getName then returns 0 without
  // trying again.
  pending_ = false;
  serial_ = device->getSerial();
  // Drains errors left by earlier calls, so the check after glBufferData sees only those raised
  // here.
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenBuffers(1, &name_);
  device->countCreatedBuffer();
  // The copy target leaves vertex array state alone; a draw can get here while its vertex array is
  // bound.
  glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
  glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(size_), data, usageHint(usage_));
  glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
  pendingData_.clear();
  pendingData_.shrink_to_fit();
  if (glGetError() != GL_NO_ERROR) {
    glDeleteBuffers(1, &name_);
    name_ = 0;
    return false;
  }
  return true;
}

GLuint GLBufferObject::getName() {
  if (pending_) realize();
  return name_;
}

void* GLBufferObject::map(ResourceUsage usage, LockMode mode, uint64_t size, uint64_t& rowPitch) {
  const LockPlan plan = planLock(usage, mode);
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  if (plan.path == LockPath::Refused || device == nullptr || !device->isGLThread() || getName() == 0) return nullptr;
  void* address = nullptr;
  if (plan.path == LockPath::Direct) {
    glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
    // Invalidating discards the old contents, so the caller must write every byte that will be
    // read later.
    address = glMapBufferRange(GL_COPY_WRITE_BUFFER, 0, GLsizeiptr(size), GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    mappedDirect_ = address != nullptr;
  } else {
    // A copy of the buffer, as a staging resource would be; written back at unlock.
    staging_.assign(size_t(size), 0);
    // Without this read-back the copy starts as zeros, and if it is written back, bytes the caller
    // left alone reach GL as zeros.
    if (plan.fillStaging) {
      glBindBuffer(GL_COPY_READ_BUFFER, name_);
      glGetBufferSubData(GL_COPY_READ_BUFFER, 0, GLsizeiptr(size), staging_.data());
      glBindBuffer(GL_COPY_READ_BUFFER, 0);
    }
    stagingActive_ = true;
    writeBack_ = plan.writeBack;
    address = staging_.data();
  }
  if (address != nullptr) rowPitch = size;
  return address;
}

void GLBufferObject::unmap() {
  if (mappedDirect_) {
    glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
    glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    mappedDirect_ = false;
  }
  if (stagingActive_) {
    if (writeBack_) {
      glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
      glBufferSubData(GL_COPY_WRITE_BUFFER, 0, GLsizeiptr(staging_.size()), staging_.data());
      glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    }
    stagingActive_ = false;
    writeBack_ = false;
    staging_.clear();
    staging_.shrink_to_fit();
  }
}

}  // namespace vx::gl

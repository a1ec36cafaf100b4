#pragma once
// GL buffer objects behind the constant, vertex and index buffers.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "vx/graphics/resourcebuffer.h"

namespace vx::gl {

class GLGraphicsDevice;

// The GL side shared by the three buffer kinds: creation with the usage's
// rules and the lock paths of resourceusage.h.
class GLBufferObject {
 public:
  GLBufferObject() = default;
  GLBufferObject(const GLBufferObject&) = delete;
  GLBufferObject& operator=(const GLBufferObject&) = delete;
  ~GLBufferObject();

  // Creates the GL buffer of `size` bytes with the data (or none). False for
  // a usage that cannot be created (resourceusage.h) or when GL fails.
  bool create(ResourceUsage usage, uint64_t size, const void* data);
  // The GL buffer (0 when there is none).
  // The GL buffer, made first when it was created on another thread and
  // this is the GL thread; 0 when there is none.
  GLuint getName();

  void* map(ResourceUsage usage, LockMode mode, uint64_t size, uint64_t& rowPitch);
  void unmap();

 private:
  // Makes the GL buffer, with the waiting contents or with `data`.
  bool realize();
  bool realize(const void* data);

  GLuint name_ = 0;
  uint64_t serial_ = 0;
  uint64_t size_ = 0;
  ResourceUsage usage_ = ResourceUsage::None;
  // Created on another thread: the initial contents wait for the GL thread.
  bool pending_ = false;
  std::vector<uint8_t> pendingData_;
  // Set while a lock goes through a CPU copy.
  std::vector<uint8_t> staging_;
  bool mappedDirect_ = false;
  bool stagingActive_ = false;
  bool writeBack_ = false;
};

// A constant, vertex or index buffer backed by one GL buffer object.
template <class Base>
class GLBuffer final : public Base {
 public:
  using Base::Base;
  bool createBuffer(const void* data) { return buffer_.create(this->usage_, this->size_, data); }
  GLuint getGLBuffer() { return buffer_.getName(); }

 protected:
  void* mapPlatform(GraphicsContext*, uint64_t& rowPitch) override {
    return buffer_.map(this->usage_, this->lockMode_, this->size_, rowPitch);
  }
  void unmapPlatform(GraphicsContext*) override { buffer_.unmap(); }

 private:
  GLBufferObject buffer_;
};

using GLConstantBuffer = GLBuffer<ConstantBuffer>;
using GLVertexBuffer = GLBuffer<VertexBuffer>;
using GLIndexBuffer = GLBuffer<IndexBuffer>;

}  // namespace vx::gl

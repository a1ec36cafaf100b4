#pragma once
// Lockable buffers: constant, vertex and index buffers and the surfaces of a
// texture. A lock maps the buffer (or a copy of it, see resourceusage.h) for
// the CPU; unlock ends it. Buffers are used on the thread that owns the
// graphics context; none of them locks.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "vx/graphics/pixelformat.h"
#include "vx/graphics/resourceusage.h"

namespace vx {

class GraphicsContext;
enum class TextureType : uint32_t;

// One variable of a constant buffer, as shader reflection reports it.
struct ConstantBufferVariable {
  uint32_t offset = 0;        // bytes from the start of the buffer
  uint32_t size = 0;          // bytes
  uint32_t elementCount = 0;  // array elements; 0 when not an array

  friend bool operator==(const ConstantBufferVariable&, const ConstantBufferVariable&) = default;
};

// Name ids are hashes already: they serve as their own hash.
struct IdentityHash {
  size_t operator()(uint32_t id) const noexcept { return id; }
};

// A constant buffer's variables by name id (makeStringId of the UTF-16 name).
using ConstantBufferLayout = std::unordered_map<uint32_t, ConstantBufferVariable, IdentityHash>;

// The sum of the sizes of all the layout's variables.
uint64_t getLayoutSize(const ConstantBufferLayout& layout);

class ResourceBuffer {
 public:
  ResourceBuffer(ResourceUsage usage, uint64_t size) : usage_(usage), size_(size) {}
  ResourceBuffer(const ResourceBuffer&) = delete;
  ResourceBuffer& operator=(const ResourceBuffer&) = delete;
  virtual ~ResourceBuffer() = default;

  // The context performs the map on devices that need one; the GL and null
  // devices accept null.

  // lockRange over the whole buffer.
  virtual void* lock(GraphicsContext* context, LockMode mode);
  // The address of byte `offset` of the mapped memory, or null when the map
  // failed, the range does not lie within the buffer or the buffer is
  // already locked.
  virtual void* lockRange(GraphicsContext* context, uint64_t offset, uint64_t length, LockMode mode);
  // Ends the lock; nothing when not locked.
  virtual void unlock(GraphicsContext* context);
  // Copies min(size, source size) bytes from the start of the source (locked
  // for Read) to the start of this buffer (through writeRange). Nothing when
  // the source does not lock, or when the source is this buffer.
  virtual void copyFrom(GraphicsContext* context, ResourceBuffer& source);
  // Locks the range for Read and copies it out; nothing when the lock fails.
  virtual void readRange(GraphicsContext* context, uint64_t offset, uint64_t length, void* destination);
  // Locks the range for WriteDiscard and copies it in; nothing when the lock
  // fails. On a dynamic buffer the bytes outside the range are undefined afterwards.
  virtual void writeRange(GraphicsContext* context, uint64_t offset, uint64_t length, const void* source);

  ResourceUsage getUsage() const { return usage_; }
  uint64_t getSize() const { return size_; }
  bool isLocked() const { return locked_; }
  LockMode getLockMode() const { return lockMode_; }
  uint64_t getLockOffset() const { return lockOffset_; }
  uint64_t getLockLength() const { return lockLength_; }
  // The row pitch the current map reported (surfaces: bytes per row of texels or blocks).
  uint64_t getRowPitch() const { return rowPitch_; }

 protected:
  // Maps the whole resource with the current lock mode; the address of byte 0
  // or null. Only lockRange and unlock call these two.
  virtual void* mapPlatform(GraphicsContext* context, uint64_t& rowPitch);
  virtual void unmapPlatform(GraphicsContext* context);

  ResourceUsage usage_;
  uint64_t size_;
  uint64_t lockOffset_ = 0;
  uint64_t lockLength_ = 0;
  uint64_t rowPitch_ = 0;
  LockMode lockMode_ = LockMode::Read;
  bool locked_ = false;
};

class ConstantBuffer : public ResourceBuffer {
 public:
  ConstantBuffer(ResourceUsage usage, uint64_t size) : ResourceBuffer(usage, size) {}
  // The size is the sum of the layout's variable sizes. The layout is not
  // owned and must outlive the buffer.
  ConstantBuffer(ResourceUsage usage, const ConstantBufferLayout* layout)
      : ResourceBuffer(usage, layout ? getLayoutSize(*layout) : 0), layout_(layout) {}

  const ConstantBufferLayout* getLayout() const { return layout_; }
  // Writes one named variable (writeRange at its offset with its size);
  // nothing without a layout or for a name the layout lacks.
  void setValue(GraphicsContext* context, uint32_t nameId, const void* source);

 private:
  const ConstantBufferLayout* layout_ = nullptr;
};

class VertexBuffer : public ResourceBuffer {
 public:
  VertexBuffer(ResourceUsage usage, uint64_t stride, uint64_t vertexCount)
      : ResourceBuffer(usage, stride * vertexCount), stride_(stride), vertexCount_(vertexCount) {}

  uint64_t getStride() const { return stride_; }
  uint64_t getVertexCount() const { return vertexCount_; }

 private:
  uint64_t stride_;
  uint64_t vertexCount_;
};

class IndexBuffer : public ResourceBuffer {
 public:
  // Bytes per index = bits per pixel of the format / 8 (R16_UINT 2, R32_UINT 4).
  IndexBuffer(ResourceUsage usage, PixelFormat format, uint64_t indexCount)
      : ResourceBuffer(usage, indexCount * (getBitsPerPixel(format) / 8)),
        format_(format),
        indexCount_(indexCount),
        indexSize_(getBitsPerPixel(format) / 8) {}

  PixelFormat getFormat() const { return format_; }
  uint64_t getIndexCount() const { return indexCount_; }
  uint64_t getIndexSize() const { return indexSize_; }

 private:
  PixelFormat format_;
  uint64_t indexCount_;
  uint64_t indexSize_;
};

// One subresource (a mip level of one array slice) of a texture. Its size is
// getSurfaceSize of its format and dimensions; locks give tightly packed rows.
class SurfaceBuffer : public ResourceBuffer {
 public:
  SurfaceBuffer(TextureType type, ResourceUsage usage, PixelFormat format, uint32_t width, uint32_t height,
                uint32_t depth)
      : ResourceBuffer(usage, getSurfaceSize(format, width, height, depth)),
        type_(type),
        format_(format),
        width_(width),
        height_(height),
        depth_(depth) {}

  TextureType getType() const { return type_; }
  PixelFormat getFormat() const { return format_; }
  uint32_t getWidth() const { return width_; }
  uint32_t getHeight() const { return height_; }
  uint32_t getDepth() const { return depth_; }

 private:
  TextureType type_;
  PixelFormat format_;
  uint32_t width_;
  uint32_t height_;
  uint32_t depth_;
};

}  // namespace vx

/*
 * Funnels CPU access through lockRange, which checks the range, records the lock and asks
 * mapPlatform for the memory; unlock reverses this. The read, write and copy helpers are built as
 * lock, memcpy, unlock, and setValue turns a name into a range for writeRange. A buffer holds one
 * lock at a time, so these helpers do nothing on a buffer that is already locked.
 */
#include "vx/graphics/resourcebuffer.h"

#include <algorithm>
#include <cstring>

namespace vx {

uint64_t getLayoutSize(const ConstantBufferLayout& layout) {
  uint64_t size = 0;
  for (const auto& [id, variable] : layout) size += variable.size;
  return size;
}

void* ResourceBuffer::lock(GraphicsContext* context, LockMode mode) { return lockRange(context, 0, size_, mode); }

// Testing the offset first keeps size_ - offset from wrapping. With size 16, offset 12 and length
// 8 the lock is refused because 8 > 4, while offset 16 with length 0 passes.
void* ResourceBuffer::lockRange(GraphicsContext* context, uint64_t offset, uint64_t length, LockMode mode) {
  // A second lock, or a range reaching past the end, would hand out memory
  // that is not the buffer's.
  if (locked_ || offset > size_ || length > size_ - offset) return nullptr;
  // Stored before mapping because mapPlatform is not passed the mode; an override has to read it
  // from the member.
  lockMode_ = mode;
  lockOffset_ = offset;
  lockLength_ = length;
  void* base = mapPlatform(context, rowPitch_);
  locked_ = base != nullptr;
  if (!locked_) {
    lockOffset_ = 0;
    lockLength_ = 0;
    rowPitch_ = 0;
    return nullptr;
  }
  return static_cast<unsigned char*>(base) + offset;
}

void ResourceBuffer::unlock(GraphicsContext* context) {
  if (!locked_) return;
  unmapPlatform(context);
  lockOffset_ = 0;
  lockLength_ = 0;
  rowPitch_ = 0;
  locked_ = false;
}

void ResourceBuffer::copyFrom(GraphicsContext* context, ResourceBuffer& source) {
  if (&source == this) return;
  const uint64_t n = std::min(size_, source.size_);
  const void* from = source.lockRange(context, 0, n, LockMode::Read);
  if (from == nullptr) return;
  writeRange(context, 0, n, from);
  source.unlock(context);
}

void ResourceBuffer::readRange(GraphicsContext* context, uint64_t offset, uint64_t length, void* destination) {
  const void* from = lockRange(context, offset, length, LockMode::Read);
  if (from == nullptr) return;
  // memcpy requires valid pointers even for zero bytes, so an empty range skips it.
  if (length) std::memcpy(destination, from, length);
  unlock(context);
}

void ResourceBuffer::writeRange(GraphicsContext* context, uint64_t offset, uint64_t length, const void* source) {
  void* to = lockRange(context, offset, length, LockMode::WriteDiscard);
  if (to == nullptr) return;
  if (length) std::memcpy(to, source, length);
  unlock(context);
}

void* ResourceBuffer::mapPlatform(GraphicsContext*, uint64_t&) { return nullptr; }
void ResourceBuffer::unmapPlatform(GraphicsContext*) {}

void ConstantBuffer::setValue(GraphicsContext* context, uint32_t nameId, const void* source) {
  if (layout_ == nullptr) return;
  const auto it = layout_->find(nameId);
  if (it == layout_->end()) return;
  writeRange(context, it->second.offset, it->second.size, source);
}

}  // namespace vx

/*
 * Keeps a packet's byte buffer on the C heap, raising capacity only after an allocation succeeds,
 * so it never claims more than data holds.
 */
#include "vx/movie/avpacket.h"

#include <cstdlib>

namespace vx {

AvPacket::AvPacket(uint32_t initialCapacity) {
  if (initialCapacity == 0) return;
  data = static_cast<uint8_t*>(std::malloc(initialCapacity));
  if (data) capacity = initialCapacity;
}

AvPacket::~AvPacket() { std::free(data); }

bool AvPacket::reserve(uint32_t bytes) {
  if (bytes <= capacity) return true;
  void* grown = std::realloc(data, bytes);
  if (!grown) return false;
  data = static_cast<uint8_t*>(grown);
  capacity = bytes;
  return true;
}

}  // namespace vx

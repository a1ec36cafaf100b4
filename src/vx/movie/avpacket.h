#pragma once
// One compressed frame as the WebM demuxer hands it out: the bytes of the
// frame, its presentation time and its key flag. The decoder thread owns one
// packet per track and reuses it for every frame; the data only grows, to
// exactly the size of a larger frame.
#include <cstdint>

namespace vx {

struct AvPacket {
  uint32_t size = 0;      // bytes of the current frame; 0: no frame
  uint32_t capacity = 0;  // bytes allocated
  uint8_t* data = nullptr;
  int64_t time = 0;       // presentation time, microseconds
  uint8_t key = 0;        // 1 when the frame's block is a key frame

  AvPacket() = default;
  // Tries to allocate `initialCapacity` bytes; capacity stays 0 when that fails.
  explicit AvPacket(uint32_t initialCapacity);
  AvPacket(const AvPacket&) = delete;
  AvPacket& operator=(const AvPacket&) = delete;
  ~AvPacket();

  // Makes room for `bytes` bytes: grows the data to exactly that size when
  // the capacity is smaller. False when the allocation fails (the old data
  // stays).
  bool reserve(uint32_t bytes);
};

}  // namespace vx

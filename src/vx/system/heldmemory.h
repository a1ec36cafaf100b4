#pragma once
// Bytes held by the few owners of large buffers, counted where they take and
// give back their memory: the memory account of the benchmarks reads them
// beside what the system says the process holds. Any thread.
#include <cstdint>

namespace vx {

enum class HeldMemory : uint8_t {
  PixelBlocks,     // image files read whole and decoded pixels (PixelBytes), until uploaded or freed
  TextureStorage,  // GL textures made real (render targets aside), every level: a software driver
                   // keeps them in the process
  MovieBuffers,    // a playing movie's frame and sound queues
  SoundBuffers,    // the mixer's sound buffers
  RenderBuffers,   // the renderers' frame areas: command queues, vertex, index and constant scratch
  Count
};

// `bytes` more (or fewer, when negative) held by `owner`.
void countHeldMemory(HeldMemory owner, int64_t bytes);
// What `owner` holds now, and the most it held at once since the start.
int64_t getHeldMemory(HeldMemory owner);
int64_t getHeldMemoryPeak(HeldMemory owner);

}  // namespace vx

/*
 * Keeps a running total and a high-water mark for each owner in relaxed atomics, so threads can
 * count without a lock.
 */
#include "vx/system/heldmemory.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace vx {

namespace {

struct HeldMemoryCount {
  std::atomic<int64_t> now{0};
  std::atomic<int64_t> peak{0};
};

std::array<HeldMemoryCount, size_t(HeldMemory::Count)> gHeldMemory;

}  // namespace

void countHeldMemory(HeldMemory owner, int64_t bytes) {
  if (owner >= HeldMemory::Count || bytes == 0) return;
  HeldMemoryCount& count = gHeldMemory[size_t(owner)];
  const int64_t now = count.now.fetch_add(bytes, std::memory_order_relaxed) + bytes;
  int64_t peak = count.peak.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
  // has stored one as high. With a peak of 100, a total of 120 replaces it and 90 leaves it.
  while (now > peak && !count.peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

int64_t getHeldMemory(HeldMemory owner) {
  return owner < HeldMemory::Count ? gHeldMemory[size_t(owner)].now.load(std::memory_order_relaxed) : 0;
}

int64_t getHeldMemoryPeak(HeldMemory owner) {
  return owner < HeldMemory::Count ? gHeldMemory[size_t(owner)].peak.load(std::memory_order_relaxed) : 0;
}

}  // namespace vx

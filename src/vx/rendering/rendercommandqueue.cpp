/*
 * Gathers commands from several threads through an atomic counter, then sorts only their packed
 * 64-bit keys. The slot number a push claims is written into its key, which is how a sorted key
 * still finds its pointer. Nothing can be pushed until allocate succeeds, because the capacity
 * stays zero until then.
 */
#include "vx/rendering/rendercommandqueue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#include "vx/system/heldmemory.h"

namespace vx {

namespace {

constexpr size_t kBlockBytes = size_t{RenderCommandQueue::Capacity} * (sizeof(uint64_t) + sizeof(void*));
static_assert(kBlockBytes == 1u << 20);
constexpr size_t kScratchBytes = size_t{RenderCommandQueue::Capacity} * sizeof(uint64_t);

// Below this many keys a comparison sort is quicker than eight histograms.
constexpr uint32_t kRadixThreshold = 256;

}  // namespace

bool RenderCommandQueue::allocate() {
  free();
  void* block = std::aligned_alloc(64, kBlockBytes);
  void* scratch = std::aligned_alloc(64, kScratchBytes);
  if (!block || !scratch) {
    std::free(block);
    std::free(scratch);
    return false;
  }
  keys_ = static_cast<uint64_t*>(block);
  // The block is split in half: 65536 keys take the first 512 KiB and the pointers the rest.
  // Freeing keys_ therefore releases both arrays.
  commands_ = reinterpret_cast<void**>(keys_ + Capacity);
  sortScratch_ = static_cast<uint64_t*>(scratch);
  capacity_ = Capacity;
  count_.store(0, std::memory_order_release);
  countHeldMemory(HeldMemory::RenderBuffers, int64_t(kBlockBytes + kScratchBytes));
  return true;
}

void RenderCommandQueue::free() {
  if (keys_ != nullptr) countHeldMemory(HeldMemory::RenderBuffers, -int64_t(kBlockBytes + kScratchBytes));
  std::free(keys_);
  std::free(sortScratch_);
  keys_ = nullptr;
  commands_ = nullptr;
  sortScratch_ = nullptr;
  capacity_ = 0;
  count_.store(0, std::memory_order_release);
}

bool RenderCommandQueue::push(RenderSortKey description, void* command) {
  const uint32_t order = count_.fetch_add(1, std::memory_order_acq_rel);
  if (order >= capacity_) {
    // Pulls the counter back so that repeated failed pushes do not run it towards wrap-around.
    count_.store(capacity_, std::memory_order_release);
    return false;
  }
  description.order = order;
  keys_[order] = RenderSortKey::pack(description);
  commands_[order] = command;
  return true;
}

void RenderCommandQueue::sort() {
  const uint32_t n = getCount();
  if (n < kRadixThreshold) {
    std::sort(keys_, keys_ + n, std::greater<uint64_t>());
    return;
  }
  // Least-significant-digit radix sort on bytes, each digit inverted so the
  // result comes out descending. Digits equal in every key are skipped; the
  // low five bits are always zero and layers are usually few.
  uint32_t histogram[8][256];
  std::memset(histogram, 0, sizeof(histogram));
  for (uint32_t i = 0; i < n; ++i) {
    // Inverting sends byte 0xFF to bucket 0, so the largest keys come first.
    const uint64_t key = ~keys_[i];
    for (int d = 0; d < 8; ++d) ++histogram[d][(key >> (8 * d)) & 0xFF];
  }
  uint64_t* from = keys_;
  uint64_t* to = sortScratch_;
  for (int d = 0; d < 8; ++d) {
    uint32_t* counts = histogram[d];
    // If the first key's bucket holds all n keys, this pass would move nothing.
    if (counts[(~from[0] >> (8 * d)) & 0xFF] == n) continue;
    uint32_t offset = 0;
    for (int b = 0; b < 256; ++b) {
      const uint32_t k = counts[b];
      // Counts become start positions: 3, 0, 2 turns into 0, 3, 3.
      counts[b] = offset;
      offset += k;
    }
    for (uint32_t i = 0; i < n; ++i) {
      const uint64_t key = from[i];
      to[counts[(~key >> (8 * d)) & 0xFF]++] = key;
    }
    std::swap(from, to);
  }
  // An odd number of passes leaves the result in the scratch array.
  if (from != keys_) std::memcpy(keys_, from, size_t{n} * sizeof(uint64_t));
}

uint32_t RenderCommandQueue::reset() {
  const uint32_t old = count_.exchange(0, std::memory_order_acq_rel);
  return old < capacity_ ? old : capacity_;
}

}  // namespace vx

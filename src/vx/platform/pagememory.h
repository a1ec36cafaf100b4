#pragma once
// Large blocks of memory straight from the system, in whole pages. A block
// of half a megabyte or more is rounded up to whole large pages and may be
// backed by them, which makes touching a big buffer for the first time (a
// movie's frames, a picture's texels) much cheaper than page by page. For
// buffers written whole soon after; any thread.
#include <cstddef>

namespace vx {

// Null when the system refuses (or for 0 bytes). The block is zero-filled.
void* allocatePages(size_t bytes);
// `bytes` as given to allocatePages; nothing for null.
void freePages(void* block, size_t bytes);

// Grows the process heap by `bytes` (at most 32 MB less a page) and faults
// them all in at once, where the system can: the many small allocations of a
// start that follow then land in memory that is there already, instead of a
// fault for every 4 KiB page first touched. From then on the allocator keeps
// the thresholds it would move to itself after freeing such a block: blocks
// below that size come from its heaps, and each heap keeps up to twice that
// free before giving memory back. Main thread, before other threads start.
void prefaultHeap(size_t bytes);

}  // namespace vx

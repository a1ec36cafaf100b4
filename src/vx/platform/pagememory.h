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

// The most reserveHeap takes.
constexpr size_t kMostHeapReserve = size_t{1} << 30;

// Grows the main thread's heap by `bytes` at once, advised for large pages,
// and keeps it: the allocations of that thread that follow (a graphics
// driver's texture storage among them) land there and are faulted in a large
// page at a time instead of one fault each 4 KiB page first touched, which
// some virtual machines make very dear. The memory is taken as it is
// touched, 2 MB at a time. From then on blocks below 32 MB less a page come
// from the heaps, and they keep up to `bytes` and 32 MB more free before
// giving memory back, until endHeapReserve. Returns the bytes reserved: 0
// for 0 or more than kMostHeapReserve, or where the allocator takes no
// thresholds (a sanitizer's; logged), fewer when memory runs out (logged).
// Main thread, before other threads start.
size_t reserveHeap(size_t bytes);
// After the start: the heaps give free memory back above 64 MB again. Nothing
// without a reservation.
void endHeapReserve();

// Gives the system back what the allocator's heaps hold free, the wholly free
// pages inside them as well as their free tops, the threads' heaps included.
// For the moments after many large blocks were freed (the start's, a scene's
// or a floor's pictures and buffers), which the heaps would otherwise keep
// resident for later. A few milliseconds on a large heap; any thread.
void returnFreeHeap();

}  // namespace vx

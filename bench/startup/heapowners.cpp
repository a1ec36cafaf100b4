// The start-up probe's allocator entry points (heapowners.h): each call goes
// to glibc's own allocator; the blocks whose caller lies in the GL driver's
// libraries are kept in a table, by address, with their size.
#include "heapowners.h"

#include <dlfcn.h>
#include <sched.h>
#include <sys/mman.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

extern "C" {
// These names reach glibc's allocator directly; calling malloc here would come back into the
// replacement below.
void* __libc_malloc(size_t size);
void __libc_free(void* block);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<bool> gCounting{false};
// Set while dladdr runs, so that an allocation made inside it is passed over instead of having its
// own caller looked up in turn.
thread_local bool tInside = false;

// Which library a code page belongs to, looked up once a page: the page
// number shifted left by two, and 1 for the driver's, 2 for any other.
constexpr size_t kCachedPages = 4096;
// Page and answer share one word, so a relaxed load cannot see one without the other. Pages 4096
// apart share an entry and replace each other.
std::atomic<uintptr_t> gPages[kCachedPages];

bool driverCalled(const void* caller) {
  if (!gCounting.load(std::memory_order_relaxed) || tInside) return false;
  // A caller at 0x7f0000012345 lies in page 0x7f0000012 and uses entry 0x012; the driver's mark
  // there is 0x1fc0000049. Nonzero low bits tell a filled entry from an empty one.
  const uintptr_t page = reinterpret_cast<uintptr_t>(caller) >> 12;
  std::atomic<uintptr_t>& cached = gPages[page % kCachedPages];
  const uintptr_t seen = cached.load(std::memory_order_relaxed);
  if ((seen >> 2) == page && (seen & 3) != 0) return (seen & 3) == 1;
  tInside = true;
  Dl_info info{};
  const bool driver = ::dladdr(caller, &info) != 0 && info.dli_fname != nullptr && orrin::bench::isDriverLibrary(info.dli_fname);
  tInside = false;
  cached.store((page << 2) | (driver ? 1 : 2), std::memory_order_relaxed);
  return driver;
}

// The driver's blocks: open addressing, linear probing, removal by shifting
// back. Mapped from the system, not the heap it counts; its pages are
// reported as the probe's own.
struct Slot {
  uintptr_t block;
  size_t size;
};
constexpr size_t kSlots = size_t{1} << 18;
Slot* gSlots = nullptr;
size_t gUsed = 0;
std::atomic<int64_t> gDriverBytes{0};
std::atomic<int64_t> gMissed{0};
std::atomic_flag gLock = ATOMIC_FLAG_INIT;

// Spins on a flag, which needs no heap and so can be held inside malloc. It is not recursive:
// nothing under it may allocate or free.
struct Locked {
  Locked() {
    while (gLock.test_and_set(std::memory_order_acquire)) sched_yield();
  }
  ~Locked() { gLock.clear(std::memory_order_release); }
};

// Drops the four low bits, which are zero in 16-byte aligned blocks, then keeps the product's top
// 18 bits: an index from 0 to 262143. The 18 must agree with kSlots.
size_t slotOf(uintptr_t block) { return (block >> 4) * 0x9E3779B97F4A7C15ull >> (64 - 18); }

void remember(void* block, size_t size) {
  if (block == nullptr) return;
  Locked lock;
  // Stopping at three quarters, 196608 entries, leaves empty slots for the probe loops to end on.
  // A block turned away here adds no bytes, and forget will not find it later.
  if (gSlots == nullptr || gUsed >= kSlots / 4 * 3) {
    gMissed.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  const uintptr_t key = reinterpret_cast<uintptr_t>(block);
  size_t i = slotOf(key);
  while (gSlots[i].block != 0 && gSlots[i].block != key) i = (i + 1) & (kSlots - 1);
  if (gSlots[i].block == key) gDriverBytes.fetch_sub(int64_t(gSlots[i].size), std::memory_order_relaxed);
  else ++gUsed;
  gSlots[i] = {key, size};
  gDriverBytes.fetch_add(int64_t(size), std::memory_order_relaxed);
}

void forget(void* block) {
  if (block == nullptr || gDriverBytes.load(std::memory_order_relaxed) == 0) return;
  Locked lock;
  if (gSlots == nullptr) return;
  const uintptr_t key = reinterpret_cast<uintptr_t>(block);
  size_t i = slotOf(key);
  while (gSlots[i].block != key) {
    if (gSlots[i].block == 0) return;
    i = (i + 1) & (kSlots - 1);
  }
  gDriverBytes.fetch_sub(int64_t(gSlots[i].size), std::memory_order_relaxed);
  --gUsed;
  // Each later slot of the run moves into the hole if its home is not
  // between the hole and itself.
  size_t hole = i;
  // With the hole at 10, an entry at 11 whose home is 10 moves back and leaves the hole at 11; one
  // at 12 with home 12 stays. Just emptying the slot would cut the run, and lookups would stop
  // short of the entries behind it. The second form of the test covers runs that wrap past the
  // table's end.
  for (size_t j = (i + 1) & (kSlots - 1); gSlots[j].block != 0; j = (j + 1) & (kSlots - 1)) {
    const size_t home = slotOf(gSlots[j].block);
    const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (stays) continue;
    gSlots[hole] = gSlots[j];
    hole = j;
  }
  gSlots[hole] = {0, 0};
}

void* taken(void* block, size_t size, const void* caller) {
  if (block != nullptr && driverCalled(caller)) remember(block, size);
  return block;
}

// A zero size still asks for one byte, as operator new must return a non-null pointer; the table
// keeps the requested 0.
void* newBlock(size_t size, const void* caller) {
  void* block = __libc_malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  return taken(block, size, caller);
}

void* newAligned(size_t size, std::align_val_t alignment, const void* caller) {
  void* block = __libc_memalign(static_cast<size_t>(alignment), size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  return taken(block, size, caller);
}

// The entry goes first: once freed, the address can be handed to another thread and recorded anew,
// and a late forget would drop that new entry.
void freeBlock(void* block) {
  forget(block);
  __libc_free(block);
}

}  // namespace

namespace orrin::bench {

bool isDriverLibrary(const char* path) {
  for (const char* part : {"/dri/", "libgallium", "libLLVM", "libglapi", "libGLX_mesa", "libEGL_mesa", "libgbm"}) {
    if (std::strstr(path, part) != nullptr) return true;
  }
  return false;
}

void startCountingDriverHeap() {
  if (gSlots != nullptr) return;
  // Anonymous pages start as zeros, so each slot is empty. If the mapping fails, counting stays
  // off and the totals remain 0.
  void* table = ::mmap(nullptr, kSlots * sizeof(Slot), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (table == MAP_FAILED) return;
  {
    Locked lock;
    gSlots = static_cast<Slot*>(table);
  }
  gCounting.store(true, std::memory_order_relaxed);
}

int64_t driverHeapBytes() { return gDriverBytes.load(std::memory_order_relaxed); }
int64_t driverBlocksMissed() { return gMissed.load(std::memory_order_relaxed); }

size_t driverTableResidentBytes() {
  if (gSlots == nullptr) return 0;
  constexpr size_t kPage = 4096;
  // 4 MiB over 4 KiB pages gives 1024 entries; mincore sets the low bit of each for a page in
  // memory, so three such pages report 12288 bytes.
  constexpr size_t kPages = kSlots * sizeof(Slot) / kPage;
  static unsigned char pages[kPages];
  if (::mincore(gSlots, kSlots * sizeof(Slot), pages) != 0) return 0;
  size_t resident = 0;
  for (unsigned char page : pages) resident += (page & 1) ? kPage : 0;
  return resident;
}

}  // namespace orrin::bench

extern "C" {

// The return address must be read in the entry point itself, where it names the code that called
// malloc. Inlined, it would name the outer function's caller, hence noinline here and on the
// functions below that read it.
[[gnu::noinline]] void* malloc(size_t size) noexcept { return taken(__libc_malloc(size), size, __builtin_return_address(0)); }

[[gnu::noinline]] void free(void* block) noexcept { freeBlock(block); }

[[gnu::noinline]] void* calloc(size_t count, size_t size) noexcept {
  void* block = __libc_calloc(count, size);
  // The product cannot have overflowed when the block is non-null, as calloc fails on overflow,
  // and taken ignores null.
  return taken(block, count * size, __builtin_return_address(0));
}

[[gnu::noinline]] void* realloc(void* block, size_t size) noexcept {
  // Forgotten before the call, as realloc may free the old address for another thread to take. The
  // result belongs to whoever resized it, not to the first caller.
  forget(block);
  void* moved = __libc_realloc(block, size);
  // A failed realloc leaves the block as it was, no longer counted.
  return taken(moved, size, __builtin_return_address(0));
}

[[gnu::noinline]] void* reallocarray(void* block, size_t count, size_t size) noexcept {
  size_t bytes = 0;
  // Returns before forget: the old block is untouched and stays counted.
  if (__builtin_mul_overflow(count, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  forget(block);
  return taken(__libc_realloc(block, bytes), bytes, __builtin_return_address(0));
}

[[gnu::noinline]] void* memalign(size_t alignment, size_t size) noexcept {
  return taken(__libc_memalign(alignment, size), size, __builtin_return_address(0));
}

[[gnu::noinline]] void* aligned_alloc(size_t alignment, size_t size) noexcept {
  return taken(__libc_memalign(alignment, size), size, __builtin_return_address(0));
}

[[gnu::noinline]] int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
  // The second test lets only powers of two through: 32 & 31 is 0, but 24 & 23 is 16. On failure
  // the error is returned and *out is left alone.
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* block = __libc_memalign(alignment, size);
  if (block == nullptr) return ENOMEM;
  *out = taken(block, size, __builtin_return_address(0));
  return 0;
}

[[gnu::noinline]] void* valloc(size_t size) noexcept { return taken(__libc_memalign(4096, size), size, __builtin_return_address(0)); }

}  // extern "C"

// The C++ allocation functions too, so that a block the driver's C++ code
// asks for is seen as the driver's, not as the C++ library's.
[[gnu::noinline]] void* operator new(size_t size) { return newBlock(size, __builtin_return_address(0)); }
[[gnu::noinline]] void* operator new[](size_t size) { return newBlock(size, __builtin_return_address(0)); }
[[gnu::noinline]] void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return taken(__libc_malloc(size == 0 ? 1 : size), size, __builtin_return_address(0));
}
[[gnu::noinline]] void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return taken(__libc_malloc(size == 0 ? 1 : size), size, __builtin_return_address(0));
}
[[gnu::noinline]] void* operator new(size_t size, std::align_val_t alignment) {
  return newAligned(size, alignment, __builtin_return_address(0));
}
[[gnu::noinline]] void* operator new[](size_t size, std::align_val_t alignment) {
  return newAligned(size, alignment, __builtin_return_address(0));
}
// One path serves each form of delete, since the allocations above all come from glibc's allocator
// and the table holds the size itself.
void operator delete(void* block) noexcept { freeBlock(block); }
void operator delete[](void* block) noexcept { freeBlock(block); }
void operator delete(void* block, size_t) noexcept { freeBlock(block); }
void operator delete[](void* block, size_t) noexcept { freeBlock(block); }
void operator delete(void* block, std::align_val_t) noexcept { freeBlock(block); }
void operator delete[](void* block, std::align_val_t) noexcept { freeBlock(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { freeBlock(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { freeBlock(block); }

#pragma once
// Who asked for the heap's blocks. The start-up probe replaces the
// allocator's entry points (malloc and its kin, and the C++ allocation
// functions, so that a library's C++ code is seen as itself) with ones that
// hand each call to glibc's own allocator and keep the blocks whose caller
// lies in the GL driver's libraries (the DRI driver, gallium, LLVM, the GL
// dispatch, GLX), by address, with their size: the driver's heap, texture
// storage included, for the memory account (memoryaccount.h). A block asked
// for through a tail call (a wrapper that ends in malloc) is seen as its
// caller's. The table is mapped from the system, 4 MiB at most. Benchmark use
// only.
#include <cstddef>
#include <cstdint>

namespace orrin::bench {

// From now on the driver's blocks are counted (the driver is loaded later,
// when the window gets its GL context). Main thread, before other threads.
void startCountingDriverHeap();
// Bytes of the driver's blocks in use now.
int64_t driverHeapBytes();
// Blocks not counted because the table was full (0 in a sound account).
int64_t driverBlocksMissed();
// The table's own resident bytes.
size_t driverTableResidentBytes();
// The GL driver's libraries as the dynamic loader names them (a mapped file's path).
bool isDriverLibrary(const char* path);

}  // namespace orrin::bench

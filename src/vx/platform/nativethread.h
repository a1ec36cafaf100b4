#pragma once
// Thread creation and scheduling behind vx::Thread (vx/platform/thread.h),
// declared here so that src/vx never includes a system header;
// src/platform/posix/thread.cpp defines them.
#include <cstdint>
#include <string>

namespace vx::os {

struct ThreadConfig {
  uint32_t stackSize = 0;  // bytes; 0 = the system's default, else at least the system's minimum
  int priorityLevel = 0;   // -2..+2, see vx::Thread::priorityLevel
  uint64_t affinityMask = 0;
  std::string name;
};

// Starts a thread that calls entry(arg) once its priority, affinity and name
// have been applied. On failure the thread, if one was started, ends without
// calling entry, and false is returned.
bool startThread(const ThreadConfig& config, void (*entry)(void*), void* arg, uint32_t& id,
                 std::uintptr_t& handle);
// Waits for the thread to end and releases it.
bool joinNativeThread(std::uintptr_t handle);
// The same, waiting at most `milliseconds` (on the monotonic clock); false,
// with the thread left as it was, when it has not ended by then.
bool joinNativeThreadWithin(std::uintptr_t handle, uint32_t milliseconds);
std::uintptr_t currentNativeThread();

// Nice value of a thread with the given level, relative to the process's.
int niceForLevel(int level, int processNice);

// 0 only yields; 0xFFFFFFFF sleeps without end.
void sleepMilliseconds(uint32_t milliseconds);
void yieldThread();

}  // namespace vx::os

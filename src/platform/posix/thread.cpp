#include "vx/platform/nativethread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <ctime>
#include <mutex>

namespace vx::os {

static_assert(sizeof(pthread_t) <= sizeof(std::uintptr_t), "pthread_t must fit a thread handle");

namespace {

// Shared by the creator and the new thread until the thread passes its start
// gate; the thread deletes it then. When the thread could not be started at
// all, the creator deletes it.
struct StartContext {
  void (*entry)(void*) = nullptr;
  void* arg = nullptr;

  std::mutex mutex;
  std::condition_variable condition;
  pid_t tid = 0;  // set by the new thread
  enum class Gate { Closed, Run, Cancel } gate = Gate::Closed;
};

void* threadMain(void* p) {
  auto* context = static_cast<StartContext*>(p);
  bool run = false;
  void (*entry)(void*) = nullptr;
  void* arg = nullptr;
  {
    std::unique_lock<std::mutex> lock(context->mutex);
    context->tid = ::gettid();
    context->condition.notify_all();
    context->condition.wait(lock, [context] { return context->gate != StartContext::Gate::Closed; });
    run = context->gate == StartContext::Gate::Run;
    entry = context->entry;
    arg = context->arg;
  }
  delete context;
  if (run) entry(arg);
  return nullptr;
}

size_t pageSize() {
  const long size = ::sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<size_t>(size) : 4096;
}

size_t stackBytes(uint32_t requested) {
  size_t bytes = std::max<size_t>(requested, static_cast<size_t>(PTHREAD_STACK_MIN));
  const size_t page = pageSize();
  return (bytes + page - 1) / page * page;
}

// The process's nice value (that of its main thread).
bool processNice(int& nice) {
  errno = 0;
  const int value = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid()));
  if (value == -1 && errno != 0) return false;
  nice = value;
  return true;
}

bool applyPriority(pid_t tid, int level) {
  int base = 0;
  if (!processNice(base)) return false;
  const int nice = niceForLevel(level, base);
  if (::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) == 0) return true;
  // Raising the priority needs a privilege; without it the thread keeps the
  // level it inherited from its creator.
  return errno == EPERM || errno == EACCES;
}

// The mask's processors that this process may run on; an empty result leaves
// the thread's affinity as inherited.
bool applyAffinity(pthread_t thread, uint64_t mask) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(::getpid(), sizeof allowed, &allowed) != 0) return false;
  cpu_set_t wanted;
  CPU_ZERO(&wanted);
  for (int cpu = 0; cpu < 64; ++cpu) {
    if ((mask >> cpu) & 1u && CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &wanted);
  }
  if (CPU_COUNT(&wanted) == 0) return true;
  return ::pthread_setaffinity_np(thread, sizeof wanted, &wanted) == 0;
}

// The system keeps 15 bytes of a name; cut at a character boundary.
void applyName(pthread_t thread, const std::string& name) {
  std::string shortName = name.substr(0, 15);
  if (name.size() > 15) {
    while (!shortName.empty() && (static_cast<unsigned char>(name[shortName.size()]) & 0xC0) == 0x80) {
      shortName.pop_back();
    }
  }
  ::pthread_setname_np(thread, shortName.c_str());  // the name is cosmetic: a failure is ignored
}

}  // namespace

int niceForLevel(int level, int processNice) {
  static constexpr int kOffsets[] = {10, 5, 0, -5, -10};
  const int offset = kOffsets[std::clamp(level, -2, 2) + 2];
  return std::clamp(processNice + offset, -20, 19);
}

bool startThread(const ThreadConfig& config, void (*entry)(void*), void* arg, uint32_t& id,
                 std::uintptr_t& handle) {
  pthread_attr_t attr;
  if (::pthread_attr_init(&attr) != 0) return false;
  bool ok = config.stackSize == 0 || ::pthread_attr_setstacksize(&attr, stackBytes(config.stackSize)) == 0;

  auto* context = new StartContext;
  context->entry = entry;
  context->arg = arg;
  pthread_t thread{};
  ok = ok && ::pthread_create(&thread, &attr, &threadMain, context) == 0;
  ::pthread_attr_destroy(&attr);
  if (!ok) {
    delete context;
    return false;
  }

  pid_t tid = 0;
  {
    std::unique_lock<std::mutex> lock(context->mutex);
    context->condition.wait(lock, [context] { return context->tid != 0; });
    tid = context->tid;
  }
  ok = applyPriority(tid, config.priorityLevel) && applyAffinity(thread, config.affinityMask);
  applyName(thread, config.name);
  {
    // The context belongs to the thread once the gate is open.
    std::lock_guard<std::mutex> lock(context->mutex);
    context->gate = ok ? StartContext::Gate::Run : StartContext::Gate::Cancel;
    context->condition.notify_all();
  }
  if (!ok) {
    ::pthread_join(thread, nullptr);
    return false;
  }
  id = static_cast<uint32_t>(tid);
  handle = static_cast<std::uintptr_t>(thread);
  return true;
}

bool joinNativeThread(std::uintptr_t handle) {
  return ::pthread_join(static_cast<pthread_t>(handle), nullptr) == 0;
}

bool joinNativeThreadWithin(std::uintptr_t handle, uint32_t milliseconds) {
  timespec deadline{};
  ::clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += static_cast<time_t>(milliseconds / 1000);
  deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
  if (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000L;
  }
  return ::pthread_clockjoin_np(static_cast<pthread_t>(handle), nullptr, CLOCK_MONOTONIC, &deadline) == 0;
}

std::uintptr_t currentNativeThread() { return static_cast<std::uintptr_t>(::pthread_self()); }

void sleepMilliseconds(uint32_t milliseconds) {
  if (milliseconds == 0) {
    ::sched_yield();
    return;
  }
  if (milliseconds == 0xFFFFFFFFu) {
    for (;;) ::pause();
  }
  timespec left{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

void yieldThread() { ::sched_yield(); }

}  // namespace vx::os

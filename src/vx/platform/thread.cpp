#include "vx/platform/thread.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "vx/platform/nativethread.h"
#include "vx/platform/os.h"
#include "vx/system/framework.h"
#include "vx/system/logging.h"
#include "vx/system/processend.h"

namespace vx {

namespace {

void runBody(void* body) { static_cast<Thread::placeholder*>(body)->run(); }

// Held by startInto from before the thread exists until its slot holds it; the
// new thread passes through it before its body runs. A creator cut off while
// holding it leaves its thread waiting here for good, touching nothing else.
std::mutex& startGate() {
  static std::mutex gate;
  return gate;
}

void runGatedBody(void* body) {
  { std::lock_guard<std::mutex> gate(startGate()); }
  std::unique_ptr<Thread::placeholder> owned(static_cast<Thread::placeholder*>(body));
  owned->run();
}

os::ThreadConfig threadConfigOf(const Thread::Attributes& attributes) {
  os::ThreadConfig config;
  config.stackSize = static_cast<uint32_t>(attributes.stackSize);
  config.priorityLevel = Thread::priorityLevel(attributes.priority);
  config.affinityMask = static_cast<uint64_t>(static_cast<int64_t>(attributes.affinityMask));
  config.name = attributes.name;
  return config;
}

}  // namespace

void Thread::placeholder::signalStarted() {
  // Notify while still holding the lock: once the creator can take the lock it
  // may destroy this object, so nothing here may touch it after the unlock.
  std::lock_guard<std::mutex> lock(mutex_);
  started_ = true;
  condition_.notify_one();
}

void Thread::placeholder::waitStarted() {
  std::unique_lock<std::mutex> lock(mutex_);
  condition_.wait(lock, [this] { return started_; });
}

Thread::Thread(Thread&& other) noexcept : id(other.id), handle(other.handle) { other.id = 0; }

Thread& Thread::operator=(Thread&& other) noexcept {
  if (this == &other) return *this;
  if (joinable()) VX_LOG_FATAL << "thread is not detached.";
  id = other.id;
  handle = other.handle;
  other.id = 0;
  return *this;
}

Thread::~Thread() {
  if (joinable()) VX_LOG_FATAL << "thread is not detached.";
}

const Thread::Attributes& Thread::defaultAttributes() {
  static const Attributes defaults;
  return defaults;
}

int Thread::priorityLevel(int32_t priority) {
  const float p = static_cast<float>(std::clamp(priority, 0, 255));
  // std::round takes halves away from zero; the products stay in float.
  return static_cast<int>(std::round((p * 4.0f) * 0.003921569f)) - 2;
}

std::optional<uint32_t> Thread::sleepMilliseconds(int64_t nanoseconds) {
  if (nanoseconds <= 0) return std::nullopt;
  const int64_t ms = nanoseconds / 1000000;
  if (ms >= static_cast<int64_t>(kSleepForever)) return kSleepForever;
  return static_cast<uint32_t>(ms);
}

Thread Thread::create(const Attributes& attributes, placeholder& body) {
  uint32_t newId = 0;
  NativeHandle newHandle = 0;
  if (!os::startThread(threadConfigOf(attributes), &runBody, &body, newId, newHandle)) return Thread();
  body.waitStarted();
  return Thread(newId, newHandle);
}

bool Thread::createInto(Thread& slot, const Attributes& attributes, std::unique_ptr<placeholder> body) {
  std::lock_guard<std::mutex> gate(startGate());
  uint32_t newId = 0;
  NativeHandle newHandle = 0;
  if (!os::startThread(threadConfigOf(attributes), &runGatedBody, body.get(), newId, newHandle)) return false;
  static_cast<void>(body.release());  // the new thread owns it now
  slot = Thread(newId, newHandle);
  return true;
}

bool Thread::join() {
  if (!joinable()) return false;
  return os::joinNativeThread(handle);
}

Thread Thread::currentThread() { return Thread(os::currentThreadId(), os::currentNativeThread()); }

void Thread::sleep(int64_t nanoseconds) {
  if (const std::optional<uint32_t> ms = sleepMilliseconds(nanoseconds)) os::sleepMilliseconds(*ms);
}

void Thread::yield() { os::yieldThread(); }

namespace {

void refuseSelfJoin(const Thread& thread) {
  Thread current = Thread::currentThread();
  const bool self = current.id == thread.id;
  current.id = 0;
  if (self) {
    VX_LOG_FATAL << "a thread cannot join itself.";
    std::terminate();
  }
}

}  // namespace

bool joinThread(Thread& thread) {
  if (!thread.joinable()) return true;
  refuseSelfJoin(thread);
  if (!thread.join()) return false;
  thread.id = 0;
  return true;
}

void joinThreadWithin(Thread& thread, std::chrono::milliseconds limit, std::string_view name) {
  if (!thread.joinable()) return;
  refuseSelfJoin(thread);
  const auto ms = static_cast<uint32_t>(std::clamp<int64_t>(limit.count(), 0, INT32_MAX));
  if (!os::joinNativeThreadWithin(thread.handle, ms)) abandonThread(name, limit);
  thread.id = 0;
}

void abandonThread(std::string_view name, std::chrono::milliseconds waited) {
  VX_LOG_ERROR << "The " << name << " did not stop within " << waited.count()
               << " ms; it is abandoned and the program ends here.";
  endProcessNow(ExitCrashed);
}

}  // namespace vx

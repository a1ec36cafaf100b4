#pragma once
// The framework's thread handle.
//
// A thread runs a body: a `vx::Thread::holder` around a callable. `create`
// returns only once the new thread has copied the callable out of the holder,
// so the holder may be a local of the creator:
//
//   vx::Thread::Attributes attributes = vx::Thread::defaultAttributes();
//   attributes.name = "[vx] ResourceManager";
//   vx::Thread::startInto(loader_, attributes, &ResourceManager::loaderMain, this);
//   ...
//   vx::joinThread(loader_);
//
// A thread that works on its owner goes straight into the owner's member with
// `startInto`, so that the owner's stop always finds it (see there).
//
// A `vx::Thread` whose id is not 0 is joinable. Its owner must join it and
// clear the id (`vx::joinThread` does both) before the object is destroyed or
// overwritten; otherwise a FATAL line is written and the thread is left alone.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vx {

class Thread {
 public:
  // pthread_t on this platform.
  using NativeHandle = std::uintptr_t;

  struct Attributes {
    // Bytes; only the low 32 bits are used. 0 picks the system's default.
    uint64_t stackSize = 65536;
    // 0..255, values outside are clamped; see priorityLevel.
    int32_t priority = 127;
    // Processors 0..31; negative values extend to the higher ones.
    int32_t affinityMask = 0xFF;
    // Shown by the system's tools, cut to 15 bytes.
    std::string name = "vx::Thread";
  };

  // The body of a thread. `run` must call `signalStarted` once it no longer
  // needs anything from the body object: `create` waits for that, and the
  // creator may destroy the body as soon as `create` has returned.
  class placeholder {
   public:
    placeholder() = default;
    placeholder(const placeholder&) = delete;
    placeholder& operator=(const placeholder&) = delete;
    virtual ~placeholder() = default;
    virtual void run() = 0;

   protected:
    void signalStarted();

   private:
    friend class Thread;
    void waitStarted();

    std::mutex mutex_;
    std::condition_variable condition_;
    bool started_ = false;
  };

  // A body around one callable (a lambda, a bound member function, ...).
  template <class F>
  class holder final : public placeholder {
   public:
    explicit holder(F callable) : callable_(std::move(callable)) {}

    void run() override {
      F callable = callable_;  // the holder is not touched after the hand-shake
      signalStarted();
      std::invoke(callable);
    }

   private:
    F callable_;
  };

  Thread() = default;
  Thread(uint32_t threadId, NativeHandle threadHandle) : id(threadId), handle(threadHandle) {}
  Thread(Thread&& other) noexcept;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  // Writes a FATAL line when this object is still joinable; then takes over
  // the other's thread and empties the other.
  Thread& operator=(Thread&& other) noexcept;
  // Writes a FATAL line when still joinable; neither joins nor detaches.
  ~Thread();

  bool joinable() const { return id != 0; }

  // The process-wide default attributes; callers copy them and change fields.
  static const Attributes& defaultAttributes();

  // Starts a thread running `body` with the given priority, affinity and name
  // already applied. Returns an empty thread when any step fails; the body
  // has then not run.
  static Thread create(const Attributes& attributes, placeholder& body);

  // The start behind startInto. A `slot` that still holds a thread is
  // overwritten once the new thread has started, with the FATAL line a
  // move-assignment over it writes; the old thread is left unjoined.
  static bool createInto(Thread& slot, const Attributes& attributes, std::unique_ptr<placeholder> body);

  // `create` with a holder around `callable`, or around
  // std::bind_front(callable, args...) when arguments are given (for example a
  // member function and its object).
  template <class F, class... Args>
  static Thread start(const Attributes& attributes, F&& callable, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
      holder<std::decay_t<F>> body(std::forward<F>(callable));
      return create(attributes, body);
    } else {
      auto bound = std::bind_front(std::forward<F>(callable), std::forward<Args>(args)...);
      holder<decltype(bound)> body(std::move(bound));
      return create(attributes, body);
    }
  }

  // `start` into `slot`, which holds no thread: the new thread runs its body
  // only once `slot` holds it. Whoever joins `slot` then finds every thread
  // that may touch the slot's owner, even when the creator was cut off between
  // the start and the store (a fault abandons the frame it hit, and the way out
  // joins and frees what that frame left). The body lives on the heap, owned by
  // the new thread, so an abandoned creator's stack is never read. False when
  // the thread could not be started; the body has then not run.
  template <class F, class... Args>
  static bool startInto(Thread& slot, const Attributes& attributes, F&& callable, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
      return createInto(slot, attributes, std::make_unique<holder<std::decay_t<F>>>(std::forward<F>(callable)));
    } else {
      auto bound = std::bind_front(std::forward<F>(callable), std::forward<Args>(args)...);
      return createInto(slot, attributes, std::make_unique<holder<decltype(bound)>>(std::move(bound)));
    }
  }

  // Waits for the thread to end and releases it. False when the wait fails or
  // the object holds no thread. The caller clears the id afterwards.
  bool join();

  // The calling thread's id and handle. The result does not own the thread:
  // clear its id before it is destroyed.
  static Thread currentThread();

  // Sleeps for whole milliseconds of `nanoseconds` (truncated); returns at
  // once for 0 or less; less than a millisecond only yields.
  static void sleep(int64_t nanoseconds);
  static void yield();

  // The system level of a priority: 0..255 (clamped) to -2 (lowest) .. +2
  // (highest); 127 is normal (0).
  static int priorityLevel(int32_t priority);
  // The milliseconds `sleep` waits: nothing for 0 or less, kSleepForever from
  // 4,294,967,295 ms on.
  static constexpr uint32_t kSleepForever = 0xFFFFFFFFu;
  static std::optional<uint32_t> sleepMilliseconds(int64_t nanoseconds);

  uint32_t id = 0;          // system thread id; 0 = holds no thread
  NativeHandle handle = 0;  // valid while id is not 0
};

// Joins a joinable thread and clears its id. Joining the calling thread
// itself writes a FATAL line and terminates the program. True when `thread`
// holds no thread afterwards.
bool joinThread(Thread& thread);

// How long the way out waits for each thread it stops, far longer than the
// thread takes to finish what it has in hand, so that only one that is stuck
// runs into it: for a thread of the window system or the driver (the texture
// upload thread), and for a worker that computes or reads files (decoders,
// loaders), whose file or frame in hand takes seconds on a loaded machine.
inline constexpr std::chrono::milliseconds ThreadStopLimit{2000};
inline constexpr std::chrono::milliseconds WorkerStopLimit{10000};

// joinThread for the way out of something that may be stuck: waits at most
// `limit` for the thread, which was asked to stop. One still running then is
// abandoned (abandonThread below), so on return `thread` holds no thread.
void joinThreadWithin(Thread& thread, std::chrono::milliseconds limit, std::string_view name);

// A thread (`name` says which) that did not stop within `waited`: one ERROR
// line says so, and the process ends at once with the crash status
// (vx::endProcessNow), since going on would free what the thread still uses.
// Does not return.
void abandonThread(std::string_view name, std::chrono::milliseconds waited);

}  // namespace vx

#pragma once
// Counts the heap allocations the calling thread makes while a scope is
// open, through the address sanitizer's allocator hooks. Without the
// sanitizer there is no hook: available() is false and tests skip.
//
//   orrin::test::AllocationCount count;
//   doSteadyWork();
//   EXPECT_EQ(count.allocations(), 0);
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ORRIN_TEST_ALLOCATION_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORRIN_TEST_ALLOCATION_HOOKS 1
#endif
#endif

#if defined(ORRIN_TEST_ALLOCATION_HOOKS)
// The sanitizer runtime's own declaration (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace orrin::test {

class AllocationCount {
 public:
  AllocationCount() {
    install();
    counting() = true;
    count() = 0;
  }
  ~AllocationCount() { counting() = false; }
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  static bool available() {
#if defined(ORRIN_TEST_ALLOCATION_HOOKS)
    return install();
#else
    return false;
#endif
  }
  long allocations() const { return count(); }

 private:
  static bool& counting() {
    thread_local bool on = false;
    return on;
  }
  static long& count() {
    thread_local long n = 0;
    return n;
  }
  static bool install() {
#if defined(ORRIN_TEST_ALLOCATION_HOOKS)
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(&onMalloc, [](const volatile void*) {}) != 0;
    return installed;
#else
    return false;
#endif
  }
  static void onMalloc(const volatile void*, std::size_t) {
    if (counting()) ++count();
  }
};

}  // namespace orrin::test

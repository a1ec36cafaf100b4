#pragma once
// Counts the heap allocations the calling thread makes while a scope is
// open, through the address sanitizer's allocator hooks. The hooks are looked
// for when the program runs, not when the test compiles: the unit tests are
// compiled without the sanitizers and linked into the sanitized program too.
// Without the sanitizer's runtime there is no hook: available() is false and
// tests skip.
//
//   orrin::test::AllocationCount count;
//   doSteadyWork();
//   EXPECT_EQ(count.allocations(), 0);
#include <cstddef>

// The sanitizer runtime's own declaration (GCC ships no header for it); weak, so that a program
// without the runtime links and finds it missing.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*))
    __attribute__((weak));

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

  static bool available() { return install(); }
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
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks != nullptr &&
        __sanitizer_install_malloc_and_free_hooks(&onMalloc, [](const volatile void*) {}) != 0;
    return installed;
  }
  static void onMalloc(const volatile void*, std::size_t) {
    if (counting()) ++count();
  }
};

}  // namespace orrin::test

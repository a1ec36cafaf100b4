#pragma once
// The draw callback of a render command: any callable taking no arguments
// and returning nothing, owned by the command. A callable whose state fits
// InlineBytes (and moves without throwing) lives inside the callback, so the
// usual captures (an object, its camera, a sprite drawer) cost no allocation;
// a larger one is kept on the heap. Move-only. Main thread only, like the
// queue that holds it.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Orrin::Graphics {

class RenderCallback {
 public:
  static constexpr std::size_t InlineBytes = 48;

  RenderCallback() = default;
  RenderCallback(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): an empty callback
  // An empty std::function or a null function pointer gives an empty callback.
  template <class F, class D = std::decay_t<F>,
            std::enable_if_t<!std::is_same_v<D, RenderCallback> && std::is_invocable_r_v<void, D&>, int> = 0>
  RenderCallback(F&& f) {  // NOLINT(google-explicit-constructor): lambdas convert where a callback is taken
    if constexpr (std::is_pointer_v<D> || std::is_same_v<D, std::function<void()>>) {
      if (!f) return;
    }
    if constexpr (fitsInline<D>()) {
      ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
      ops_ = &inlineOps<D>;
    } else {
      ::new (static_cast<void*>(storage_)) D*(new D(std::forward<F>(f)));
      ops_ = &heapOps<D>;
    }
  }
  RenderCallback(RenderCallback&& other) noexcept { take(other); }
  RenderCallback& operator=(RenderCallback&& other) noexcept {
    if (this != &other) {
      reset();
      take(other);
    }
    return *this;
  }
  RenderCallback(const RenderCallback&) = delete;
  RenderCallback& operator=(const RenderCallback&) = delete;
  ~RenderCallback() { reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  // Calling an empty callback throws std::bad_function_call.
  void operator()() {
    if (ops_ == nullptr) throw std::bad_function_call();
    ops_->call(storage_);
  }
  // Whether the callable lives inside the callback (false when empty).
  bool isInline() const { return ops_ != nullptr && ops_->inlined; }
  void reset() {
    if (ops_ != nullptr) ops_->destroy(storage_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    void (*call)(void* storage);
    // Moves the callable from one storage into the other (empty) one and
    // destroys what is left behind.
    void (*move)(void* from, void* to) noexcept;
    void (*destroy)(void* storage) noexcept;
    bool inlined;
  };

  template <class D>
  static constexpr bool fitsInline() {
    return sizeof(D) <= InlineBytes && alignof(D) <= alignof(std::max_align_t) &&
           std::is_nothrow_move_constructible_v<D>;
  }

  template <class D>
  static constexpr Ops inlineOps = {
      [](void* s) { (*static_cast<D*>(s))(); },
      [](void* from, void* to) noexcept {
        D* source = static_cast<D*>(from);
        ::new (to) D(std::move(*source));
        source->~D();
      },
      [](void* s) noexcept { static_cast<D*>(s)->~D(); },
      true,
  };

  template <class D>
  static constexpr Ops heapOps = {
      [](void* s) { (**static_cast<D**>(s))(); },
      [](void* from, void* to) noexcept { ::new (to) D*(*static_cast<D**>(from)); },
      [](void* s) noexcept { delete *static_cast<D**>(s); },
      false,
  };

  void take(RenderCallback& other) noexcept {
    if (other.ops_ == nullptr) return;
    other.ops_->move(other.storage_, storage_);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char storage_[InlineBytes];
  const Ops* ops_ = nullptr;
};

}  // namespace Orrin::Graphics

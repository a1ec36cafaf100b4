#pragma once
// Deferred calls: a game rule bound with its arguments now and run later, when
// the presentation reaches it (a CCmdCallFunction step in a command sequence).
// This is how damage, conditions, messages, deaths and follow-up actions
// happen at the moment the player sees them.
//
// The arguments are copied into the call when it is made, so the caller's own
// records may go away right after pushing. A stored value may be of a
// narrower type than the parameter (an int for a float); it is converted when
// the call runs. A reference parameter receives a reference to the stored
// copy. A call whose function or object is null does nothing. Results are
// discarded. Main thread only.
#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "game/command/command.h"

class Delegator {
 public:
  virtual ~Delegator() = default;
  virtual void Run() = 0;
};

namespace deferred_detail {

// Passes a stored value to a parameter of type P: by reference when the
// types agree (the callee sees the stored copy), converted otherwise. A value
// that cannot be copied (an action handed to the action manager) is moved to
// a parameter taken by value: the call runs once.
template <typename P, typename S>
decltype(auto) Pass(S& stored) {
  using Bare = std::remove_cvref_t<P>;
  if constexpr (!std::is_lvalue_reference_v<P> && !std::is_copy_constructible_v<S>) {
    return static_cast<Bare>(std::move(stored));
  } else if constexpr (std::is_same_v<Bare, S> || std::is_lvalue_reference_v<P>) {
    return static_cast<S&>(stored);
  } else {
    return static_cast<Bare>(stored);
  }
}

// Calls with the stored values as the parameter types Params.
template <typename... Params, typename Callable, typename Tuple, size_t... I>
void Invoke(Callable& call, Tuple& stored, std::index_sequence<I...>) {
  call(Pass<Params>(std::get<I>(stored))...);
}

// What a bound call needs to know of a function or member function type.
template <typename Fn>
struct CallTraits;
template <typename R, typename... Params>
struct CallTraits<R (*)(Params...)> {
  using ParamList = std::tuple<Params...>;
};
template <typename R, typename C, typename... Params>
struct CallTraits<R (C::*)(Params...)> {
  using Class = C;
  using ParamList = std::tuple<Params...>;
};
template <typename R, typename C, typename... Params>
struct CallTraits<R (C::*)(Params...) const> {
  using Class = C;
  using ParamList = std::tuple<Params...>;
};

template <typename ParamList>
struct Caller;
template <typename... Params>
struct Caller<std::tuple<Params...>> {
  static constexpr size_t Count = sizeof...(Params);
  template <typename Callable, typename Tuple>
  static void Apply(Callable& call, Tuple& stored) {
    Invoke<Params...>(call, stored, std::index_sequence_for<Params...>{});
  }
};

}  // namespace deferred_detail

// A free function with stored arguments.
template <typename Fn, typename... Stored>
class RunnableFunctoin final : public Delegator {
  using Params = deferred_detail::Caller<typename deferred_detail::CallTraits<Fn>::ParamList>;

 public:
  static_assert(Params::Count == sizeof...(Stored), "one stored value per parameter");

  RunnableFunctoin(Fn fn, Stored... args) : fn_(fn), args_(std::move(args)...) {}

  void Run() override {
    if (fn_) Params::Apply(fn_, args_);
  }

  const std::tuple<Stored...>& GetArguments() const { return args_; }

 private:
  Fn fn_;
  std::tuple<Stored...> args_;
};

// A member function (const or not) of an object with stored arguments; the
// object is not owned and must outlive the call (or be null).
template <typename T, typename Method, typename... Stored>
class RunnableMethod final : public Delegator {
  using Params = deferred_detail::Caller<typename deferred_detail::CallTraits<Method>::ParamList>;

 public:
  static_assert(Params::Count == sizeof...(Stored), "one stored value per parameter");
  static_assert(std::is_base_of_v<typename deferred_detail::CallTraits<Method>::Class, T>,
                "the method belongs to the object's class");

  RunnableMethod(T* obj, Method method, Stored... args) : obj_(obj), method_(method), args_(std::move(args)...) {}

  void Run() override {
    if (!obj_ || !method_) return;
    auto call = [this](auto&&... a) { (obj_->*method_)(std::forward<decltype(a)>(a)...); };
    Params::Apply(call, args_);
  }

  const std::tuple<Stored...>& GetArguments() const { return args_; }

 private:
  T* obj_;
  Method method_;
  std::tuple<Stored...> args_;
};

// Binds a function and copies of its arguments.
template <typename R, typename... Params, typename... Args>
std::unique_ptr<Delegator> MakeDelegator(R (*fn)(Params...), Args&&... args) {
  return std::make_unique<RunnableFunctoin<R (*)(Params...), std::decay_t<Args>...>>(fn, std::forward<Args>(args)...);
}

// Binds an object's member function and copies of its arguments.
template <typename T, typename Method, typename... Args>
  requires std::is_member_function_pointer_v<Method>
std::unique_ptr<Delegator> MakeDelegator(T* obj, Method method, Args&&... args) {
  return std::make_unique<RunnableMethod<T, Method, std::decay_t<Args>...>>(obj, method, std::forward<Args>(args)...);
}

// Runs its call once, in the first Update at which its delay has passed
// (delay 0: the first Update), then drops it. A null call just finishes.
class CCmdCallFunction final : public ICommand {
 public:
  CCmdCallFunction(std::unique_ptr<Delegator> call, float delay);

  eCommandType GetType() const override { return eCommandType::CallFunction; }
  bool Update(float dt) override;
  void OnFinish() override;

  const Delegator* GetCall() const { return call_.get(); }

 private:
  std::unique_ptr<Delegator> call_;
  float delay_;
  float elapsed_ = 0.0f;
};

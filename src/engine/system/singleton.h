#pragma once
// The engine's process-wide objects (the system clock, the input system, the
// game manager): one instance per type, made on first use by the code that
// needs it and deleted at program exit by a static holder.
//
//   auto* clock = Orrin::System::singleton<Orrin::Timer::QzSystemClock>::getInstance();
//
// Main thread only; nothing is locked.
namespace Orrin::System {

template <class T>
class singleton {
 public:
  // The holder's destructor runs at exit: it deletes the instance (through
  // T's virtual destructor where T has one) and clears the pointer.
  virtual ~singleton() { destroyInstance(); }

  // The instance, created when there is none yet.
  static T* getInstance() {
    // Naming the holder makes it exist, so its destructor runs at exit.
    static_cast<void>(&holder_);
    if (!instance_) instance_ = new T();
    return instance_;
  }
  // The instance, or null when none was made.
  static T* findInstance() { return instance_; }
  // Deletes the instance now; the next getInstance makes a new one.
  static void destroyInstance() {
    delete instance_;
    instance_ = nullptr;
  }

 protected:
  constexpr singleton() = default;

 private:
  static inline T* instance_ = nullptr;
  static singleton holder_;
};

template <class T>
singleton<T> singleton<T>::holder_;

}  // namespace Orrin::System

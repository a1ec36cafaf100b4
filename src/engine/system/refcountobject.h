#pragma once
// Base of the engine objects handed out by pointer (the renderer and the
// sprite drawer): an intrusive reference count that starts at 1 with the
// object. The count is plain, not atomic: these objects live on the main
// thread only.
#include <cstdint>

namespace Orrin::System {

class IOrrinRefCountObject {
 public:
  IOrrinRefCountObject() = default;
  IOrrinRefCountObject(const IOrrinRefCountObject&) = delete;
  IOrrinRefCountObject& operator=(const IOrrinRefCountObject&) = delete;
  virtual ~IOrrinRefCountObject() = default;

  // Takes one more reference.
  void addRef() { ++refCount_; }
  // Gives one reference back; the last one deletes the object. The count
  // afterwards (0 when the object is gone).
  int32_t release() {
    if (refCount_ <= 1) {
      delete this;
      return 0;
    }
    return --refCount_;
  }
  int32_t getRefCount() const { return refCount_; }

 private:
  int32_t refCount_ = 1;
};

}  // namespace Orrin::System

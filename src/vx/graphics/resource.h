#pragma once
// The base of every resource the resource manager can own.
#include <cstdint>

namespace vx {

class Resource {
 public:
  Resource(uint32_t id, uint32_t typeId) : id_(id), typeId_(typeId) {}
  Resource(const Resource&) = delete;
  Resource& operator=(const Resource&) = delete;
  virtual ~Resource() = default;

  // Frees the resource's device objects; the resource stays usable as a record.
  virtual void release() = 0;

  // The identifier it was created with; for textures loaded from files the
  // archive file id that a reload opens again.
  uint32_t getId() const { return id_; }
  // makeStringId of the resource kind's name.
  uint32_t getTypeId() const { return typeId_; }

 protected:
  uint32_t id_;
  uint32_t typeId_;
};

// makeStringId(u"Texture"), computed once.
uint32_t textureTypeId();

}  // namespace vx

#pragma once
// Creates and destroys the resources of one kind for the resource manager.
#include <cstdint>

namespace vx {

class Resource;

class ResourceFactory {
 public:
  ResourceFactory() = default;
  ResourceFactory(const ResourceFactory&) = delete;
  ResourceFactory& operator=(const ResourceFactory&) = delete;
  virtual ~ResourceFactory() = default;

  // A new, empty resource with the id; the caller owns it.
  virtual Resource* createResource(uint32_t id) = 0;
  // Deletes the resource (null is ignored).
  virtual void destroyResource(Resource* resource) = 0;
  // The kind's type id (makeStringId of its name).
  virtual uint32_t getTypeId() const = 0;
};

}  // namespace vx

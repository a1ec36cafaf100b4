#pragma once
// The owner of device resources (textures and other kinds): each lives behind
// a generation-tagged handle, is made and destroyed by the factory of its
// kind, carries a reference count and a state, and can be found by its name
// id. A loader thread "[vx] ResourceManager" runs queued tasks one at a time,
// in order; a task still counts as pending while it runs.
//
// Live resources fill the first slots densely; destroying one moves the last
// live slot into its place. A resource whose count drops to 0 stays alive
// until collectUnused (or finalize) destroys it.
//
// One mutex guards everything; it is never held while a task runs, so tasks
// may call the manager. The handle table is touched only under that mutex.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "vx/base/handlemanager.h"
#include "vx/platform/thread.h"

namespace vx {

class Resource;
class ResourceFactory;

class ResourceManager {
 public:
  using Task = std::function<void()>;

  // The state of a new resource, and the answer for a handle that names none.
  static constexpr int32_t StateCreated = 0;
  static constexpr int32_t StateUnknown = 3;

  // Creates the instance (no thread yet) when there is none; false only when
  // it cannot be allocated.
  static bool createInstance();
  // Null before createInstance and after destroyInstance.
  static ResourceManager* getInstance();
  // Finalizes and destroys the instance.
  static void destroyInstance();

  ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;
  // finalize, then the factories are destroyed.
  ~ResourceManager();

  // Makes the handle table and the slots for maxResourceCount resources and
  // starts the loader thread. False when they cannot be allocated, the
  // thread does not start, or the manager is running already.
  bool initialize(int32_t maxResourceCount);
  // Takes the factory under its type id. A second factory for a type id that
  // has one already is destroyed; null is ignored.
  void registerFactory(std::unique_ptr<ResourceFactory> factory);

  // A new resource made by the factory of typeId, with reference count 1 and
  // state 0, findable by nameId (the first live resource of a name keeps
  // it). The null handle when no factory has the type id, every handle is in
  // use or the factory makes nothing.
  Handle createResource(uint32_t nameId, uint32_t typeId);
  // Drops one reference (never below 0); the resource is not destroyed here.
  void releaseResource(Handle handle);
  // The slot's state, or StateUnknown when the handle names no resource.
  int32_t getResourceState(Handle handle);
  // Sets the slot's state (tasks report their progress this way); nothing
  // for a handle that names no resource.
  void setResourceState(Handle handle, int32_t state);
  // The resource behind a handle, or null. It stays valid until
  // collectUnused or finalize destroys it.
  Resource* getResource(Handle handle);
  // The handle registered for the name id, or the null handle.
  Handle findResource(uint32_t nameId);
  int32_t getResourceCount();

  // Appends a task for the loader thread. False (the task dropped) for an
  // empty task, or when the loader is not running.
  bool queueRequest(Task task);
  // Waits until the queue is empty and no task runs, then destroys every
  // resource whose reference count is 0. Returns at once once stopping.
  void collectUnused();
  // Blocks until no task is queued or running, or the manager stops.
  void waitForRequests();
  // Drops the queued tasks unrun, stops and joins the loader thread, and
  // destroys every resource. Not from the loader thread itself. A loader that
  // does not stop within vx::WorkerStopLimit is abandoned and the program
  // ends (vx::abandonThread).
  void finalize();

 private:
  struct Slot {
    int32_t refCount = 0;
    int32_t state = 0;
    Resource* resource = nullptr;
    ResourceFactory* factory = nullptr;  // the one that made the resource
    Handle handle = HandleManager::NullHandle;
  };
  struct IdHash {
    size_t operator()(uint32_t id) const noexcept { return id; }
  };
  struct HandleHash {
    size_t operator()(Handle handle) const noexcept { return HandleManager::getIndex(handle); }
  };

  void loaderMain();
  bool pendingLocked() const { return !queue_.empty() || taskRunning_; }
  Slot* findSlotLocked(Handle handle);
  // Destroys the resource, refills its slot from the last live one and
  // releases the handle. The caller removes the handle's own index entries.
  void destroyLocked(Handle handle, size_t slotIndex);

  std::mutex mutex_;
  std::condition_variable workCondition_;
  std::condition_variable idleCondition_;
  bool stopping_ = false;
  bool taskRunning_ = false;
  std::unordered_map<uint32_t, std::unique_ptr<ResourceFactory>, IdHash> factories_;
  HandleManager* handles_ = nullptr;
  std::unique_ptr<Slot[]> slots_;
  int32_t slotCount_ = 0;
  std::unordered_map<Handle, size_t, HandleHash> handleIndex_;
  std::unordered_map<uint32_t, Handle, IdHash> nameIndex_;
  std::deque<Task> queue_;
  Thread loader_;
};

}  // namespace vx

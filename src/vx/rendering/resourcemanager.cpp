/*
 * Makes, tracks and destroys resources through registered factories, and runs queued tasks on one
 * loader thread. Live resources sit packed at the front of a slot array. A handle leads to its
 * slot through one hash map and a name id leads to its handle through another, so whatever moves
 * or destroys a slot has to keep both maps in step. Callers and the loader share this state under
 * one mutex, with one condition variable to wake the loader and another for those waiting for it
 * to go idle. Initialize has to succeed before resources are created or tasks queued; finalize
 * empties everything but the factories.
 */
#include "vx/rendering/resourcemanager.h"

#include <new>
#include <utility>

#include "vx/graphics/resource.h"
#include "vx/graphics/resourcefactory.h"
#include "vx/system/logging.h"

namespace vx {

namespace {

// A plain pointer with no lock of its own: create and destroy the instance while no other thread
// is asking for it.
ResourceManager* gResourceManager = nullptr;

constexpr size_t kInitialBuckets = 8;

}  // namespace

bool ResourceManager::createInstance() {
  if (gResourceManager != nullptr) return true;
  gResourceManager = new (std::nothrow) ResourceManager();
  return gResourceManager != nullptr;
}

ResourceManager* ResourceManager::getInstance() { return gResourceManager; }

void ResourceManager::destroyInstance() {
  ResourceManager* manager = gResourceManager;
  // Cleared before the delete, so getInstance already answers null while the destructor stops the
  // loader and destroys the resources.
  gResourceManager = nullptr;
  delete manager;
}

ResourceManager::ResourceManager()
    : factories_(kInitialBuckets), handleIndex_(kInitialBuckets), nameIndex_(kInitialBuckets) {
  factories_.max_load_factor(1.0f);
  handleIndex_.max_load_factor(1.0f);
  nameIndex_.max_load_factor(1.0f);
}

ResourceManager::~ResourceManager() {
  finalize();
  factories_.clear();
}

bool ResourceManager::initialize(int32_t maxResourceCount) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (loader_.joinable()) return false;
  // Finalize leaves this set; without the reset a new loader would return at once and queueRequest
  // would refuse every task.
  stopping_ = false;

  HandleManager::destroy(handles_);
  slots_.reset();
  slotCount_ = 0;
  handles_ = HandleManager::create(maxResourceCount);
  if (handles_ == nullptr) return false;
  slots_.reset(new (std::nothrow) Slot[size_t(maxResourceCount)]());
  if (!slots_) return false;
  slotCount_ = maxResourceCount;

  // Under the lock: the loader takes it before it looks at anything.
  Thread::Attributes attributes = Thread::defaultAttributes();
  attributes.name = "[vx] ResourceManager";
  if (!Thread::startInto(loader_, attributes, &ResourceManager::loaderMain, this)) {
    VX_LOG_ERROR << "Cannot start the resource loader thread";
    return false;
  }
  return true;
}

void ResourceManager::registerFactory(std::unique_ptr<ResourceFactory> factory) {
  if (!factory) return;
  std::lock_guard<std::mutex> lock(mutex_);
  const uint32_t typeId = factory->getTypeId();
  // try_emplace leaves an existing entry alone, so the factory pointers held by live slots stay
  // valid. The refused factory dies with the parameter.
  factories_.try_emplace(typeId, std::move(factory));
}

// The factory runs with the mutex held, and the mutex is not recursive: a factory that calls back
// into the manager here would deadlock.
Handle ResourceManager::createResource(uint32_t nameId, uint32_t typeId) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto factory = factories_.find(typeId);
  if (factory == factories_.end() || handles_ == nullptr) return HandleManager::NullHandle;
  const Handle handle = handles_->allocate();
  if (handle == HandleManager::NullHandle) return handle;

  Resource* resource = factory->second->createResource(nameId);
  if (resource == nullptr) {
    // The handle was taken first, so it is given back here; otherwise the used count would run
    // ahead of the filled slots.
    handles_->release(handle);
    return HandleManager::NullHandle;
  }
  // The count already includes the new handle: with 3 live resources in slots 0 to 2 it is now 4,
  // and the new one goes into slot 3.
  const auto slotIndex = size_t(handles_->getUsedCount() - 1);
  slots_[slotIndex] = Slot{1, StateCreated, resource, factory->second.get(), handle};
  handleIndex_[handle] = slotIndex;
  nameIndex_.try_emplace(nameId, handle);
  return handle;
}

ResourceManager::Slot* ResourceManager::findSlotLocked(Handle handle) {
  const auto entry = handleIndex_.find(handle);
  return entry == handleIndex_.end() ? nullptr : &slots_[entry->second];
}

void ResourceManager::releaseResource(Handle handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The count stops at 0, so a surplus release does no harm. The slot and both map entries stay
  // until a collection.
  if (Slot* slot = findSlotLocked(handle); slot && slot->refCount > 0) --slot->refCount;
}

int32_t ResourceManager::getResourceState(Handle handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Slot* slot = findSlotLocked(handle);
  return slot ? slot->state : StateUnknown;
}

void ResourceManager::setResourceState(Handle handle, int32_t state) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Slot* slot = findSlotLocked(handle)) slot->state = state;
}

Resource* ResourceManager::getResource(Handle handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Slot* slot = findSlotLocked(handle);
  return slot ? slot->resource : nullptr;
}

Handle ResourceManager::findResource(uint32_t nameId) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto entry = nameIndex_.find(nameId);
  return entry == nameIndex_.end() ? HandleManager::NullHandle : entry->second;
}

int32_t ResourceManager::getResourceCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return handles_ ? handles_->getUsedCount() : 0;
}

bool ResourceManager::queueRequest(Task task) {
  // An empty task would throw on the loader thread and end the process.
  if (!task) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_ || !loader_.joinable()) return false;
    queue_.push_back(std::move(task));
  }
  // Notified after the lock is gone, so the woken loader does not run straight into a held mutex.
  workCondition_.notify_one();
  return true;
}

// With 5 live resources, destroying slot 1 copies slot 4 over it, points the moved handle at 1 and
// blanks slot 4; only then does releasing the handle bring the count to 4. The last index must
// therefore be read before the release.
void ResourceManager::destroyLocked(Handle handle, size_t slotIndex) {
  Slot& slot = slots_[slotIndex];
  slot.resource->release();
  slot.factory->destroyResource(slot.resource);

  const auto last = size_t(handles_->getUsedCount() - 1);
  if (slotIndex != last) {
    slot = slots_[last];
    // The key is already in the map, so this inserts nothing and the iterator of a caller walking
    // the map stays valid.
    handleIndex_[slot.handle] = slotIndex;
  }
  slots_[last] = Slot{};
  handles_->release(handle);
}

// Not to be called from a task: the running task itself counts as pending, so the wait could end
// only by stopping.
void ResourceManager::collectUnused() {
  std::unique_lock<std::mutex> lock(mutex_);
  idleCondition_.wait(lock, [this] { return stopping_ || !pendingLocked(); });
  if (stopping_) return;
  // Walks the map, not the slots: a resource moved to a lower slot keeps its map entry, so none is
  // skipped or visited twice. The lock is held throughout, so no task can start during the sweep.
  for (auto entry = handleIndex_.begin(); entry != handleIndex_.end();) {
    const Handle handle = entry->first;
    const size_t slotIndex = entry->second;
    if (slots_[slotIndex].refCount > 0) {
      ++entry;
      continue;
    }
    // Only the name entry that names this resource goes: another live
    // resource of the same name keeps its own.
    const auto name = nameIndex_.find(slots_[slotIndex].resource->getId());
    if (name != nameIndex_.end() && name->second == handle) nameIndex_.erase(name);
    destroyLocked(handle, slotIndex);
    entry = handleIndex_.erase(handleIndex_.find(handle));
  }
}

void ResourceManager::waitForRequests() {
  std::unique_lock<std::mutex> lock(mutex_);
  idleCondition_.wait(lock, [this] { return stopping_ || !pendingLocked(); });
}

void ResourceManager::finalize() {
  std::deque<Task> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(queue_);
    // Set under the mutex, so the loader cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  // Destroyed outside the lock: a task's captures may call back into the manager.
  dropped.clear();
  workCondition_.notify_one();
  idleCondition_.notify_all();
  // A task that never returns (a texture's load) must not hold the exit for ever.
  joinThreadWithin(loader_, WorkerStopLimit, "resource loader thread");

  std::lock_guard<std::mutex> lock(mutex_);
  // Reference counts are ignored here: resources still in use are destroyed too, and pointers from
  // getResource end with them.
  while (!handleIndex_.empty()) {
    const auto entry = handleIndex_.begin();
    const Handle handle = entry->first;
    destroyLocked(handle, entry->second);
    handleIndex_.erase(handleIndex_.find(handle));
  }
  nameIndex_.clear();
  slots_.reset();
  slotCount_ = 0;
  HandleManager::destroy(handles_);
  handles_ = nullptr;
}

void ResourceManager::loaderMain() {
  for (;;) {
    Task task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      workCondition_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Tested before the queue is touched, so stopping wins over waiting work.
      if (stopping_) return;
      task = std::move(queue_.front());
      queue_.pop_front();
      // Set under the same lock as the pop; otherwise a waiter could see an empty queue and no
      // running task while this one is about to start.
      taskRunning_ = true;
    }
    task();
    // Destroys the captures before the task counts as finished, and outside the lock, since their
    // destructors may call the manager.
    task = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      taskRunning_ = false;
    }
    idleCondition_.notify_all();
  }
}

}  // namespace vx

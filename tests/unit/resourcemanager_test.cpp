/*
 * Checks the resource manager's handles, reference counts, loader thread, restart and single
 * instance. A counting factory makes counting resources, and both write to the fixture's shared
 * Counters, so a test drives the manager and then compares handle states with the totals. Fixture
 * tests begin with a running manager of 16 slots and one registered factory. The last test swaps
 * in the null device's texture factory and feeds it PNG bytes built in memory, decoded by queued
 * tasks while the main thread continues.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/null/nullgraphicsdevice.h"
#include "vx/graphics/resource.h"
#include "vx/graphics/resourcefactory.h"
#include "vx/graphics/texture.h"
#include "vx/rendering/resourcemanager.h"

namespace {

using vx::Handle;
using vx::ResourceManager;

constexpr uint32_t kTestType = 0x7E57;

// Test resources and factories hold a raw pointer to these totals and write to them even in their
// destructors, so the totals must outlive the manager. Being atomic, they stay right whichever
// thread does the work.
struct Counters {
  std::atomic<int> created{0};
  std::atomic<int> released{0};
  std::atomic<int> destroyed{0};
  std::atomic<int> factoriesDestroyed{0};
};

// The flag belongs to one object and so catches a double release of that object, which the shared
// total could not tell from two resources released once each.
class TestResource : public vx::Resource {
 public:
  TestResource(uint32_t id, Counters* counters) : Resource(id, kTestType), counters_(counters) {}
  ~TestResource() override { ++counters_->destroyed; }
  void release() override {
    EXPECT_FALSE(released_) << "released twice";
    released_ = true;
    ++counters_->released;
  }

 private:
  Counters* counters_;
  bool released_ = false;
};

class TestFactory : public vx::ResourceFactory {
 public:
  TestFactory(Counters* counters, uint32_t typeId = kTestType) : counters_(counters), typeId_(typeId) {}
  ~TestFactory() override { ++counters_->factoriesDestroyed; }
  vx::Resource* createResource(uint32_t id) override {
    // Refusing before the count keeps created equal to the number of objects really made. This id
    // tests a factory that exists but yields nothing, unlike a type without a factory.
    if (id == kRefusedId) return nullptr;
    ++counters_->created;
    return new TestResource(id, counters_);
  }
  void destroyResource(vx::Resource* resource) override { delete resource; }
  uint32_t getTypeId() const override { return typeId_; }

  static constexpr uint32_t kRefusedId = 0xBAD;

 private:
  Counters* counters_;
  uint32_t typeId_;
};

class ResourceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { start(16); }

  // A second call replaces the running manager, whose destruction takes its factory along, so
  // factoriesDestroyed is then already 1. A failed ASSERT leaves only this function, not the test
  // that called it.
  void start(int32_t capacity) {
    manager_ = std::make_unique<ResourceManager>();
    ASSERT_TRUE(manager_->initialize(capacity));
    manager_->registerFactory(std::make_unique<TestFactory>(&counters_));
  }

  // Declared before manager_ because members are destroyed in reverse order: the manager goes
  // first and its resources can still count their destruction.
  Counters counters_;
  std::unique_ptr<ResourceManager> manager_;
};

TEST_F(ResourceManagerTest, CreateNeedsAFactoryAndAFreeHandle) {
  // Handle 0 means no resource. Neither an unknown type nor a factory returning null may leave a
  // slot in use, hence the count of 0 afterwards.
  EXPECT_EQ(manager_->createResource(1, 0x1234), 0u);
  EXPECT_EQ(manager_->createResource(TestFactory::kRefusedId, kTestType), 0u);
  EXPECT_EQ(manager_->getResourceCount(), 0);

  start(2);
  const Handle a = manager_->createResource(10, kTestType);
  const Handle b = manager_->createResource(11, kTestType);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_EQ(manager_->createResource(12, kTestType), 0u);
  EXPECT_EQ(manager_->getResourceCount(), 2);
  // The third request must fail before it reaches the factory; otherwise this total would be 3
  // although only two handles exist.
  EXPECT_EQ(counters_.created, 2);

  EXPECT_EQ(manager_->findResource(10), a);
  EXPECT_EQ(manager_->findResource(11), b);
  EXPECT_EQ(manager_->findResource(12), 0u);
  EXPECT_EQ(manager_->getResourceState(a), ResourceManager::StateCreated);
  ASSERT_NE(manager_->getResource(a), nullptr);
  EXPECT_EQ(manager_->getResource(a)->getId(), 10u);
}

TEST_F(ResourceManagerTest, UnreferencedResourcesLiveUntilCollected) {
  const Handle kept = manager_->createResource(1, kTestType);
  const Handle dropped = manager_->createResource(2, kTestType);
  // A new resource holds one reference, so this call already brings the count to 0. It destroys
  // nothing by itself: the object and its state remain until collectUnused.
  manager_->releaseResource(dropped);
  manager_->releaseResource(dropped);  // stays at 0
  EXPECT_EQ(manager_->getResourceState(dropped), ResourceManager::StateCreated);
  EXPECT_EQ(counters_.destroyed, 0);

  manager_->collectUnused();
  EXPECT_EQ(counters_.released, 1);
  EXPECT_EQ(counters_.destroyed, 1);
  EXPECT_EQ(manager_->findResource(2), 0u);
  EXPECT_EQ(manager_->getResourceState(dropped), ResourceManager::StateUnknown);
  EXPECT_EQ(manager_->getResource(dropped), nullptr);
  EXPECT_EQ(manager_->findResource(1), kept);
  EXPECT_EQ(manager_->getResourceCount(), 1);

  // A stale handle does nothing.
  manager_->releaseResource(dropped);
  manager_->setResourceState(dropped, 7);
  EXPECT_EQ(manager_->getResourceState(dropped), ResourceManager::StateUnknown);
  // Its slot's next handle carries a new generation.
  const Handle again = manager_->createResource(2, kTestType);
  // Id and slot are the same as before, so only the changed generation keeps the old handle from
  // reaching the new resource.
  EXPECT_NE(again, dropped);
  EXPECT_EQ(manager_->getResourceState(dropped), ResourceManager::StateUnknown);
  EXPECT_EQ(manager_->getResourceState(again), ResourceManager::StateCreated);
}

TEST_F(ResourceManagerTest, DestroyingAResourceMovesTheLastSlotIntoItsPlace) {
  const Handle first = manager_->createResource(1, kTestType);
  const Handle second = manager_->createResource(2, kTestType);
  const Handle third = manager_->createResource(3, kTestType);
  // Distinct states show which record each handle reaches after slots have moved.
  manager_->setResourceState(first, 11);
  manager_->setResourceState(second, 22);
  manager_->setResourceState(third, 33);
  vx::Resource* thirdResource = manager_->getResource(third);

  // Moving the last slot into the gap turns ids 1, 2, 3 into 3, 2. The third handle must follow
  // its resource to the new place, with the same state and the same object pointer.
  manager_->releaseResource(first);
  manager_->collectUnused();
  EXPECT_EQ(manager_->getResourceState(first), ResourceManager::StateUnknown);
  EXPECT_EQ(manager_->getResourceState(second), 22);
  EXPECT_EQ(manager_->getResourceState(third), 33);
  EXPECT_EQ(manager_->getResource(third), thirdResource);

  // The moved resource can still be destroyed through its handle.
  manager_->releaseResource(third);
  manager_->collectUnused();
  EXPECT_EQ(manager_->getResourceState(third), ResourceManager::StateUnknown);
  EXPECT_EQ(manager_->getResourceState(second), 22);
  EXPECT_EQ(manager_->getResourceCount(), 1);
  EXPECT_EQ(counters_.destroyed, 2);
}

TEST_F(ResourceManagerTest, TheFirstLiveResourceOfANameKeepsIt) {
  const Handle first = manager_->createResource(5, kTestType);
  const Handle second = manager_->createResource(5, kTestType);
  EXPECT_EQ(manager_->findResource(5), first);
  // Both resources were created under id 5, yet only the first is found by it. Destroying the
  // second must not remove the name entry that belongs to the first.
  manager_->releaseResource(second);
  manager_->collectUnused();
  EXPECT_EQ(manager_->findResource(5), first);
  manager_->releaseResource(first);
  manager_->collectUnused();
  EXPECT_EQ(manager_->findResource(5), 0u);
}

TEST_F(ResourceManagerTest, TasksRunInOrderOnTheLoaderThread) {
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  for (int i = 0; i < 20; ++i) {
    // The index is captured by value because the loop has moved on by the time the task runs. The
    // short sleep lets tasks pile up in the queue, so that running them out of order or on several
    // threads would be likely to show.
    ASSERT_TRUE(manager_->queueRequest([&, i] {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      std::lock_guard<std::mutex> lock(mutex);
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
    }));
  }
  manager_->waitForRequests();
  std::lock_guard<std::mutex> lock(mutex);
  ASSERT_EQ(order.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(order[size_t(i)], i);
  for (std::thread::id id : threads) {
    EXPECT_NE(id, std::this_thread::get_id());
    // Equality with the first id proves a single loader thread; the check above proves it is not
    // the test's own.
    EXPECT_EQ(id, threads.front());
  }
}

TEST_F(ResourceManagerTest, WaitingCoversTheTaskInProgressAndTasksMayCallTheManager) {
  const Handle handle = manager_->createResource(1, kTestType);
  std::atomic<bool> finished{false};
  ASSERT_TRUE(manager_->queueRequest([&] {
    // The delay makes it likely that collectUnused is called while this task is still running. A
    // manager that held a non-recursive lock during a task would hang at the calls below.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    manager_->setResourceState(handle, 1);
    manager_->releaseResource(handle);
    finished = true;
  }));
  // collectUnused waits for the task, which drops the last reference.
  manager_->collectUnused();
  EXPECT_TRUE(finished);
  EXPECT_EQ(manager_->getResourceState(handle), ResourceManager::StateUnknown);
  EXPECT_EQ(counters_.destroyed, 1);
  manager_->waitForRequests();  // nothing pending: returns at once
}

TEST_F(ResourceManagerTest, FinalizeDropsQueuedTasksAndJoinsTheLoader) {
  // The first task signals running once it has begun and then blocks on gate, which keeps the
  // loader busy and the later tasks queued for as long as the test needs.
  std::promise<void> gate;
  std::promise<void> running;
  std::shared_future<void> opened = gate.get_future().share();
  std::atomic<bool> firstDone{false};
  std::atomic<int> laterRuns{0};
  ASSERT_TRUE(manager_->queueRequest([&] {
    running.set_value();
    opened.wait();
    firstDone = true;
  }));
  running.get_future().wait();  // the first task is in progress, the rest queued
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(manager_->queueRequest([&] { ++laterRuns; }));
  manager_->createResource(1, kTestType);
  manager_->createResource(2, kTestType);

  // Finalize has to wait for the loader, which is blocked until the gate opens. Called on this
  // thread, it would never return, since the gate is opened further down.
  std::thread finalizer([&] { manager_->finalize(); });
  // Once the manager stops it takes no more tasks; the queue is gone by then.
  while (manager_->queueRequest([&] { ++laterRuns; })) std::this_thread::yield();
  // Opened only after a request was refused. Any earlier, the loader could go on to the queued
  // tasks and laterRuns would not stay 0.
  gate.set_value();
  finalizer.join();

  EXPECT_TRUE(firstDone);
  EXPECT_EQ(laterRuns, 0);
  EXPECT_EQ(counters_.destroyed, 2);
  EXPECT_EQ(manager_->getResourceCount(), 0);
  EXPECT_EQ(manager_->findResource(1), 0u);
  manager_->waitForRequests();
  manager_->collectUnused();
  manager_->finalize();  // harmless a second time
  EXPECT_EQ(counters_.destroyed, 2);
  // Finalizing destroys resources but keeps factories, which is why the restarted manager below
  // can create a resource without registering one again.
  EXPECT_EQ(counters_.factoriesDestroyed, 0);

  // A finalized manager starts again.
  ASSERT_TRUE(manager_->initialize(4));
  EXPECT_NE(manager_->createResource(3, kTestType), 0u);
  std::atomic<bool> ran{false};
  ASSERT_TRUE(manager_->queueRequest([&] { ran = true; }));
  manager_->waitForRequests();
  EXPECT_TRUE(ran);
}

TEST_F(ResourceManagerTest, RefusedCallsChangeNothing) {
  EXPECT_FALSE(manager_->queueRequest(nullptr));
  EXPECT_FALSE(manager_->initialize(8));  // running already

  // A second factory for a type is destroyed; the first stays.
  manager_->registerFactory(std::make_unique<TestFactory>(&counters_));
  EXPECT_EQ(counters_.factoriesDestroyed, 1);
  EXPECT_NE(manager_->createResource(1, kTestType), 0u);
  manager_->registerFactory(nullptr);

  // Never initialized, so it has neither slots nor a loader: calls must report failure, and
  // waiting or finalizing must return instead of blocking.
  ResourceManager idle;
  EXPECT_FALSE(idle.queueRequest([] {}));
  EXPECT_EQ(idle.createResource(1, kTestType), 0u);
  EXPECT_EQ(idle.getResourceState(1), ResourceManager::StateUnknown);
  idle.waitForRequests();
  idle.finalize();
  EXPECT_FALSE(idle.initialize(-1));
}

TEST_F(ResourceManagerTest, DestructionDestroysResourcesThenFactories) {
  manager_->createResource(1, kTestType);
  manager_->createResource(2, kTestType);
  ASSERT_TRUE(manager_->queueRequest([] {}));
  // Both resources still hold their reference here. Destruction must release and destroy them all
  // the same, once each.
  manager_.reset();
  EXPECT_EQ(counters_.released, 2);
  EXPECT_EQ(counters_.destroyed, 2);
  EXPECT_EQ(counters_.factoriesDestroyed, 1);
}

TEST(ResourceManagerInstance, CreateGetDestroy) {
  // The instance is shared by the whole process, so this holds only if no earlier test left one
  // behind.
  EXPECT_EQ(ResourceManager::getInstance(), nullptr);
  ASSERT_TRUE(ResourceManager::createInstance());
  ResourceManager* manager = ResourceManager::getInstance();
  ASSERT_NE(manager, nullptr);
  // A repeated call reports success but keeps the existing instance, as the unchanged pointer
  // shows.
  EXPECT_TRUE(ResourceManager::createInstance());
  EXPECT_EQ(ResourceManager::getInstance(), manager);
  ASSERT_TRUE(manager->initialize(4));
  ResourceManager::destroyInstance();
  EXPECT_EQ(ResourceManager::getInstance(), nullptr);
  ResourceManager::destroyInstance();
}

// Textures of the null device, loaded by tasks while the main thread goes on.
std::vector<uint8_t> pngOf(int width, int height, uint8_t shade) {
  std::vector<uint8_t> texels(size_t(width) * size_t(height) * 4, shade);
  std::vector<uint8_t> out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        // Appending keeps the file whole even if the writer delivers it in several calls.
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &out, width, height, 4, texels.data(), width * 4);
  return out;
}

TEST(ResourceManagerTextures, LoaderDecodesEachTextureOnceWhileTheMainThreadRuns) {
  constexpr int32_t kLoaded = 1;
  constexpr int32_t kFailed = 2;
  constexpr int kCount = 40;

  // Declared before the manager, so the device outlives the textures and the factory that came
  // from it.
  vx::null::NullGraphicsDevice device;
  ASSERT_TRUE(device.initialize());
  ResourceManager manager;
  ASSERT_TRUE(manager.initialize(64));
  manager.registerFactory(device.createTextureFactory());

  std::vector<std::vector<uint8_t>> files;
  // Sizes vary with the index so that swapped textures would show: i = 9 gives 3 by 2, i = 10
  // gives 4 by 3. The list is complete before the first task is queued, so the loader can read it
  // without a lock.
  for (int i = 0; i < kCount; ++i) files.push_back(pngOf(1 + i % 7, 2 + i % 3, uint8_t(i)));
  files[7] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  files[8].resize(files[8].size() / 2);  // cut short

  std::vector<Handle> handles;
  std::vector<std::atomic<int>> loads(kCount);
  for (int i = 0; i < kCount; ++i) {
    const Handle handle = manager.createResource(uint32_t(1000 + i), vx::textureTypeId());
    ASSERT_NE(handle, 0u);
    handles.push_back(handle);
    // The handle is copied because the main thread is still appending to handles, and reading that
    // vector from the loader would be a data race.
    ASSERT_TRUE(manager.queueRequest([&, i, handle] {
      ++loads[size_t(i)];
      auto* texture = static_cast<vx::Texture*>(manager.getResource(handle));
      const bool ok = texture->loadFromMemory(files[size_t(i)].data(), files[size_t(i)].size());
      manager.setResourceState(handle, ok ? kLoaded : kFailed);
    }));
  }
  // The main thread keeps working meanwhile.
  while (manager.getResourceState(handles.back()) == ResourceManager::StateCreated) std::this_thread::yield();
  // Tasks run in order, so the last state change means the earlier loads are done, but the last
  // task may not have returned yet.
  manager.waitForRequests();

  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(loads[size_t(i)], 1);
    auto* texture = static_cast<vx::Texture*>(manager.getResource(handles[size_t(i)]));
    ASSERT_NE(texture, nullptr);
    if (i == 7 || i == 8) {
      EXPECT_EQ(manager.getResourceState(handles[size_t(i)]), kFailed);
      EXPECT_EQ(texture->getSurface(0, 0), nullptr);
    } else {
      EXPECT_EQ(manager.getResourceState(handles[size_t(i)]), kLoaded);
      EXPECT_EQ(texture->getWidth(), 1 + i % 7);
      EXPECT_EQ(texture->getHeight(), 2 + i % 3);
    }
  }
  manager.finalize();
  EXPECT_EQ(manager.getResourceCount(), 0);
}

}  // namespace

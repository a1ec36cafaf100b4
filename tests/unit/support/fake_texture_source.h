#pragma once
// A texture source for container tests: file counts from tables, images as
// null-device textures of a fixed pixel size. It records every load, can hold
// the loads of one file at a gate until the test opens it, fails the files it
// is told to, throws from the loads of a chosen thread, and notes whether any file was ever loaded twice at once.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "game/resource/texturecontainer.h"
#include "platform/null/nullgraphicsdevice.h"

namespace orrin::test {

class FakeTextureSource : public ITextureSource {
 public:
  using Address = std::tuple<int32_t, int32_t, int32_t>;  // group, index, entry (-1 top-level)

  std::map<int32_t, int32_t> fileCounts;                         // group -> files or subgroups
  std::map<std::pair<int32_t, int32_t>, int32_t> subgroupCounts;  // (group, subgroup) -> files
  int32_t width = 64;
  int32_t height = 32;

  int32_t getFileCount(int32_t group) override {
    auto it = fileCounts.find(group);
    return it == fileCounts.end() ? 0 : it->second;
  }
  int32_t getSubgroupFileCount(int32_t group, int32_t subgroup) override {
    auto it = subgroupCounts.find({group, subgroup});
    return it == subgroupCounts.end() ? 0 : it->second;
  }

  Result loadTexture(int32_t group, int32_t index, int32_t entry) override {
    const Address address{group, index, entry};
    {
      std::unique_lock lock(mutex_);
      order_.push_back(address);
      if (++inFlight_[address] > 1) overlapped_ = true;
      ++waiting_;
      changed_.notify_all();
      changed_.wait(lock, [&] { return !gated_.count(address); });
      --waiting_;
    }
    Result result;
    bool fail;
    {
      std::lock_guard lock(mutex_);
      fail = failing_.count(address) > 0;
      if (throwingThread_ == std::this_thread::get_id()) {
        --inFlight_[address];
        changed_.notify_all();
        throw std::runtime_error("load thrown on the chosen thread");
      }
    }
    if (fail) {
      result.error = "no such file";
    } else {
      auto texture = std::make_shared<vx::null::NullTexture>(uint32_t(group * 100000 + index * 100 + entry + 1));
      vx::TextureDesc desc;
      desc.type = vx::TextureType::Texture2D;
      desc.format = vx::PixelFormat::R8G8B8A8_UNORM;
      desc.width = width;
      desc.height = height;
      desc.depth = 1;
      desc.mipLevels = 1;
      desc.arraySize = 1;
      texture->adopt(desc);
      result.texture = std::move(texture);
    }
    std::lock_guard lock(mutex_);
    --inFlight_[address];
    ++finished_;
    changed_.notify_all();
    return result;
  }

  // Loads of the address wait until open() is called for it.
  void gate(Address address) {
    std::lock_guard lock(mutex_);
    gated_.insert(address);
  }
  void open(Address address) {
    std::lock_guard lock(mutex_);
    gated_.erase(address);
    changed_.notify_all();
  }
  // Every load on the thread throws std::runtime_error once past its gate.
  void throwOnThread(std::thread::id thread) {
    std::lock_guard lock(mutex_);
    throwingThread_ = thread;
  }
  void setFailing(Address address, bool fail) {
    std::lock_guard lock(mutex_);
    if (fail) {
      failing_.insert(address);
    } else {
      failing_.erase(address);
    }
  }
  // Waits until some load waits at a gate or `count` loads have finished.
  bool waitForGatedLoad(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return waiting_ > 0 && hasGatedWaiter(); });
  }
  // Waits until `count` loads wait at gates at the same time.
  bool waitForGatedLoads(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return gatedWaiters() >= count; });
  }
  bool waitForFinished(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return finished_ >= count; });
  }
  std::vector<Address> order() {
    std::lock_guard lock(mutex_);
    return order_;
  }
  int loads(Address address) {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Address& a : order_) n += a == address;
    return n;
  }
  int finished() {
    std::lock_guard lock(mutex_);
    return finished_;
  }
  bool overlapped() {
    std::lock_guard lock(mutex_);
    return overlapped_;
  }

 private:
  bool hasGatedWaiter() const { return gatedWaiters() > 0; }
  int gatedWaiters() const {
    int n = 0;
    for (const auto& [address, loads] : inFlight_) {
      if (loads > 0 && gated_.count(address)) n += loads;
    }
    return n;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::set<Address> gated_;
  std::set<Address> failing_;
  std::map<Address, int> inFlight_;
  std::vector<Address> order_;
  int waiting_ = 0;
  int finished_ = 0;
  std::thread::id throwingThread_;
  bool overlapped_ = false;
};

}  // namespace orrin::test

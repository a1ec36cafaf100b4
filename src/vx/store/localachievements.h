#pragma once
// The achievement service over the local store client.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "vx/platform/thread.h"
#include "vx/store/achievementsystem.h"
#include "vx/store/localstoreclient.h"

namespace vx {

class LocalAchievements final : public AchievementSystem, private StoreClientListener {
 public:
  // Registers for the client's statistics notifications. `client` must not be null.
  explicit LocalAchievements(std::shared_ptr<LocalStoreClient> client);
  // Stops and joins the worker (a pending store is dropped), then unregisters.
  ~LocalAchievements() override;

  // Starts the store worker and asks the client for the current statistics.
  // False only when the worker can't be started.
  bool initialize() override;
  // Stops the worker at its next check, even with a store pending, and joins it.
  void finalize() override;
  // The user's statistics have arrived; never goes back to false.
  bool isReady() const override;
  std::future<void> setAchievement(WStringView apiName, float progress) override;
  // Both lists walk the client's indices in order and leave out an index without an API name.
  std::future<std::vector<AchievementDescription>> getAchievementDescriptions() override;
  std::future<std::vector<Achievement>> getAchievements() override;

  // The store's id of this game: the application id's low 24 bits.
  uint64_t getGameId() const { return gameId_; }
  bool isStopRequested() const;

 private:
  // Shared with the tasks, so a task that outlives the system touches nothing freed.
  struct StoreRequests {
    std::mutex mutex;
    std::condition_variable condition;
    bool stopRequested = false;
    bool storeRequested = false;
  };

  void storeWorkerMain();
  void onUserStatsReceived(const UserStatsReceived& payload) override;
  void onUserStatsStored(const UserStatsStored& payload) override;
  void onUserAchievementStored(const UserAchievementStored& payload) override;

  std::shared_ptr<LocalStoreClient> client_;
  uint64_t gameId_;
  std::atomic<bool> ready_{false};
  std::shared_ptr<StoreRequests> requests_;
  Thread storeThread_;
};

}  // namespace vx

/*
 * Keeps achievements in the local store: short-lived tasks change or list them, while one worker
 * thread has the changes stored. The tasks and the worker meet in a shared request block, whose
 * two flags are guarded by its mutex and announced through its condition variable. A task changes
 * its achievement first and raises the store flag after, so the store that answers the flag comes
 * after the change. Readiness comes separately, from the client's notifications.
 */
#include "vx/store/localachievements.h"

#include <cmath>
#include <string>
#include <utility>

#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace vx {

namespace {

bool isHidden(const LocalStoreClient& client, const std::string& apiName) {
  return client.getAchievementDisplayAttribute(apiName, "hidden") == "1";
}

}  // namespace

// client_ is declared before gameId_ and so is initialized first; reading the moved-from parameter
// in its place would dereference null.
LocalAchievements::LocalAchievements(std::shared_ptr<LocalStoreClient> client)
    : client_(std::move(client)),
      gameId_(client_->getAppId() & 0xFFFFFFu),
      requests_(std::make_shared<StoreRequests>()) {
  client_->addListener(this);
}

LocalAchievements::~LocalAchievements() {
  // The worker uses this object's members, so it has to be joined before they are destroyed.
  finalize();
  client_->removeListener(this);
}

bool LocalAchievements::initialize() {
  if (!storeThread_.joinable()) {
    if (!Thread::startInto(storeThread_, Thread::defaultAttributes(), &LocalAchievements::storeWorkerMain, this)) {
      VX_LOG_ERROR << "Failed to start the achievement store worker.";
      return false;
    }
  }
  client_->requestCurrentStats();
  return true;
}

void LocalAchievements::storeWorkerMain() {
  StoreRequests& requests = *requests_;
  std::unique_lock lock(requests.mutex);
  for (;;) {
    requests.condition.wait(lock, [&] { return requests.stopRequested || requests.storeRequested; });
    if (requests.stopRequested) return;
    // Cleared before the lock is released: a request raised while storeStats runs sets it again
    // and gets its own pass. Requests raised before this point merge into one store.
    requests.storeRequested = false;
    lock.unlock();
    const bool stored = client_->storeStats();
    lock.lock();
    // A failed store is tried again at once, until it succeeds or a stop is asked.
    if (!stored) requests.storeRequested = true;
  }
}

void LocalAchievements::finalize() {
  {
    // Setting the flag under the mutex keeps it from falling between the worker's check and its
    // sleep, where the notification would be lost.
    std::lock_guard lock(requests_->mutex);
    requests_->stopRequested = true;
  }
  requests_->condition.notify_one();
  if (storeThread_.joinable()) joinThread(storeThread_);
}

bool LocalAchievements::isReady() const { return ready_.load(); }

bool LocalAchievements::isStopRequested() const {
  std::lock_guard lock(requests_->mutex);
  return requests_->stopRequested;
}

std::future<void> LocalAchievements::setAchievement(WStringView apiName, float progress) {
  // The captures are copies and shared pointers, not this. The future comes from std::async, so
  // destroying it waits for the task: a caller that drops the result waits right there.
  return std::async(std::launch::async,
                    [client = client_, requests = requests_, name = WString(apiName), progress] {
                      const std::string utf8 = wideToUtf8(name);
                      // Refusals are not looked at: the store is requested all the same.
                      if (progress >= 100.0f || std::isnan(progress)) {
                        client->setAchievement(utf8);
                      } else {
                        client->clearAchievement(utf8);
                      }
                      {
                        std::lock_guard lock(requests->mutex);
                        requests->storeRequested = true;
                      }
                      requests->condition.notify_one();
                    });
}

std::future<std::vector<AchievementDescription>> LocalAchievements::getAchievementDescriptions() {
  return std::async(std::launch::async, [client = client_] {
    std::vector<AchievementDescription> list;
    const uint32_t count = client->getNumAchievements();
    for (uint32_t i = 0; i < count; ++i) {
      const std::optional<std::string> apiName = client->getAchievementName(i);
      // The recorded index stays the store's, so it can differ from the position in the list: with
      // no name at index 1 of 3, the list holds indices 0 and 2.
      if (!apiName) continue;
      AchievementDescription record;
      record.index = i;
      record.name = utf8ToWide(client->getAchievementDisplayAttribute(*apiName, "name"));
      record.description = utf8ToWide(client->getAchievementDisplayAttribute(*apiName, "desc"));
      record.hidden = isHidden(*client, *apiName);
      record.icon = client->getAchievementIcon(*apiName);
      list.push_back(std::move(record));
    }
    return list;
  });
}

std::future<std::vector<Achievement>> LocalAchievements::getAchievements() {
  return std::async(std::launch::async, [client = client_] {
    std::vector<Achievement> list;
    const uint32_t count = client->getNumAchievements();
    for (uint32_t i = 0; i < count; ++i) {
      const std::optional<std::string> apiName = client->getAchievementName(i);
      if (!apiName) continue;
      Achievement record;
      record.index = i;
      record.hidden = isHidden(*client, *apiName);
      client->getAchievementAchievedPercent(*apiName, record.achievedPercent);
      list.push_back(record);
    }
    return list;
  });
}

void LocalAchievements::onUserStatsReceived(const UserStatsReceived& payload) {
  // A notification for another game or with another result leaves the flag as it was.
  if (payload.gameId == gameId_ && payload.result == kStoreResultOK) ready_ = true;
}

void LocalAchievements::onUserStatsStored(const UserStatsStored& payload) {
  // The store answers InvalidParam after reverting values it refused, sending
  // the current statistics with it.
  if (payload.gameId == gameId_ && payload.result == kStoreResultInvalidParam) ready_ = true;
}

void LocalAchievements::onUserAchievementStored(const UserAchievementStored&) {}

}  // namespace vx

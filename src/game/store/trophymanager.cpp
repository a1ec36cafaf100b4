/*
 * Trophy numbers pass from the main thread to a worker thread through a locked queue. unlock puts
 * a number there at once, or in a delayed list that update counts down, and sets the event that
 * wakes the worker. threadMain takes one number at a time and handle passes it to the store, then
 * checks whether the completion trophy is due. The worker does not store the statistics itself: it
 * raises storeRequested_, which update acts on in the next frame.
 */
#include "game/store/trophymanager.h"

#include <cstdio>

#include "vx/system/logging.h"

namespace {

// The store's id of this game: the application id's low 24 bits.
uint64_t gameIdOf(const vx::LocalStoreClient& store) { return store.getAppId() & 0xFFFFFFu; }

}  // namespace

CTrophyManager::CTrophyManager(std::shared_ptr<vx::LocalStoreClient> store) : store_(std::move(store)) {
  if (store_) store_->addListener(this);
}

CTrophyManager::~CTrophyManager() {
  finalize();
  if (store_) store_->removeListener(this);
}

std::string CTrophyManager::trophyName(int32_t trophy) {
  char name[16];
  std::snprintf(name, sizeof(name), "ID_%03d", static_cast<int>(trophy));
  return name;
}

bool CTrophyManager::initialize() {
  if (store_ && store_->getNumAchievements() == 0) {
    // One entry for each number from 0 to 44, so the index is the trophy number: entry 7 gets the
    // name "ID_007".
    std::vector<vx::StoreAchievementDefinition> trophies(LastTrophy + 1);
    for (int32_t trophy = CompletionTrophy; trophy <= LastTrophy; ++trophy) {
      trophies[static_cast<size_t>(trophy)].apiName = trophyName(trophy);
    }
    store_->setAchievementDefinitions(std::move(trophies));
  }
  if (!event_.Create("trophy event")) {
    // The start-up report's line, and the log's.
    std::puts("trophy event create failed");
    VX_LOG_ERROR << "trophy event create failed";
    finalize();
    return false;
  }
  if (thread_.joinable()) {
    // A second start would lose the running thread's handle: it keeps running instead.
    VX_LOG_ERROR << "thread is not detached.";
    return true;
  }
  vx::Thread::Attributes attributes = vx::Thread::defaultAttributes();
  attributes.name = "trophy thread";
  attributes.stackSize = 32768;
  attributes.priority = 0;
  attributes.affinityMask = 0xFF;
  if (!vx::Thread::startInto(thread_, attributes, &CTrophyManager::threadMain, this)) {
    VX_LOG_ERROR << "The trophy thread could not be started; trophies wait in their queue.";
  }
  return true;
}

void CTrophyManager::finalize() {
  if (thread_.joinable()) {
    // The flag is set before the event, so the woken thread finds it when it tests its loop
    // condition. It is cleared again only after the join, which lets a later initialize start a
    // new thread.
    stopFlags_.fetch_or(StopThread);
    event_.Set();
    static_cast<void>(vx::joinThread(thread_));
  }
  stopFlags_.store(0);
  delayed_.clear();
}

void CTrophyManager::lockQueue() {
  int32_t expected = 0;
  // A failed exchange writes the lock's current value into `expected`. Without the reset to 0, the
  // next try would compare 1 with 1 and "take" a lock that the other thread holds.
  while (!queueLock_.compare_exchange_weak(expected, 1, std::memory_order_acquire)) {
    expected = 0;
    vx::Thread::yield();
  }
}

size_t CTrophyManager::queuedCount() {
  lockQueue();
  const size_t count = queue_.size();
  unlockQueue();
  return count;
}

void CTrophyManager::unlock(int32_t trophy, float delaySeconds) {
  if (delaySeconds <= 0.0f) {
    lockQueue();
    queue_.push_back(trophy);
    unlockQueue();
    event_.Set();
  } else {
    delayed_.push_back({trophy, delaySeconds});
  }
  if (trophy == GameLaunchTrophy) {
    if (store_) static_cast<void>(store_->setStat("game_launch", 1));
    // Comes after "game_launch" is set, because the key statistics are written only once that
    // statistic is there.
    reportKeyConfigStats();
    storeRequested_.store(true);
  }
}

void CTrophyManager::update(float frameSeconds) {
  std::vector<int32_t> due;
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    // A delay of 0.5 with frames of 0.2 leaves 0.3, then 0.1, then -0.1, so the trophy is queued
    // in the third update.
    it->seconds -= frameSeconds;
    if (it->seconds <= 0.0f) {
      due.push_back(it->trophy);
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  if (!due.empty()) {
    lockQueue();
    queue_.insert(queue_.end(), due.begin(), due.end());
    unlockQueue();
    event_.Set();
  }
  // The request is cleared before storing, not after: one that the trophy thread raises during
  // storeStats stays set for the next frame.
  if (storeRequested_.exchange(false)) {
    // A refused store is tried again next frame.
    if (!store_ || !store_->storeStats()) storeRequested_.store(true);
  }
}

void CTrophyManager::threadMain() {
  while ((stopFlags_.load() & StopThread) == 0) {
    lockQueue();
    // Emptiness needs its own flag, since 0 is also a valid trophy number. The entry is removed
    // under the lock but handled after it, so the main thread never spins while the store works.
    const bool empty = queue_.empty();
    const int32_t trophy = empty ? 0 : queue_.front();
    if (!empty) queue_.pop_front();
    unlockQueue();
    if (empty) {
      waiting_.store(true);
      event_.Wait(true);
      waiting_.store(false);
      continue;
    }
    handle(trophy);
  }
}

void CTrophyManager::handle(int32_t trophy) {
  if (store_) {
    // A trophy the store refuses is not tried again.
    static_cast<void>(store_->setAchievement(trophyName(trophy)));
    bool held = false;
    // Runs after the new trophy is set, so that one counts too. The search starts at ID_001 and
    // ends at the first trophy not held; a failed query counts as not held.
    if (!store_->getAchievement(trophyName(CompletionTrophy), held) || !held) {
      bool all = true;
      for (int32_t other = CompletionTrophy + 1; other <= LastTrophy && all; ++other) {
        all = store_->getAchievement(trophyName(other), held) && held;
      }
      if (all) static_cast<void>(store_->setAchievement(trophyName(CompletionTrophy)));
    }
  }
  storeRequested_.store(true);
}

bool CTrophyManager::requestStats() {
  statsRequested_ = false;
  // Cleared before the request goes out, so a notification that arrives during the call is not
  // lost. An early return leaves both flags false, and isStatsReady then reports ready at once.
  statsReceived_ = false;
  if (!store_ || !store_->isRunning() || !store_->isLoggedOn()) return false;
  static_cast<void>(store_->requestCurrentStats());
  statsRequested_ = true;
  return true;
}

bool CTrophyManager::isStatsReady(bool& ready) const {
  if (statsRequested_ && !statsReceived_) return false;
  ready = true;
  return true;
}

void CTrophyManager::onUserStatsReceived(const vx::UserStatsReceived& payload) {
  // Another game's statistics are none of ours.
  if (store_ && payload.gameId == gameIdOf(*store_)) statsReceived_ = true;
}

void CTrophyManager::reportKeyConfigStats() {
  if (!store_ || !statsInput_) return;
  if (keyStats_.report(*store_, statsInput_())) storeRequested_.store(true);
}

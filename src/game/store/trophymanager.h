#pragma once
// The trophy manager: unlocks the game's trophies (the store's achievements
// "ID_000" .. "ID_044") on a thread of its own so that the game never waits
// for the store, holds back unlocks given a delay until that much frame time
// has passed, awards the completion trophy ID_000 once ID_001..ID_044 are all
// held, and has the main thread store the statistics (retrying every frame
// until the store accepts). It also asks for the user's statistics at
// start-up (the initial scene waits for them) and writes the key
// configuration statistics (keyconfigstats.h).
//
// The game manager holds one: initialize starts the "trophy thread",
// finalize stops it; unlock and update are called on the main thread. The
// unlock queue is the only state shared with the thread, under a spin lock
// held for a few instructions. Without a running store client every call
// is harmless and nothing is unlocked.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/store/keyconfigstats.h"
#include "vx/platform/syncprimitives.h"
#include "vx/platform/thread.h"
#include "vx/store/localstoreapi.h"
#include "vx/store/localstoreclient.h"

class CTrophyManager : private vx::StoreClientListener {
 public:
  static constexpr int32_t CompletionTrophy = 0;
  static constexpr int32_t GameLaunchTrophy = 2;
  static constexpr int32_t LastTrophy = 44;

  // Registers for the client's statistics notifications; null: no store.
  explicit CTrophyManager(std::shared_ptr<vx::LocalStoreClient> store = vx::getStoreClient());
  ~CTrophyManager() override;
  CTrophyManager(const CTrophyManager&) = delete;
  CTrophyManager& operator=(const CTrophyManager&) = delete;

  // Declares the trophies to a store that knows none yet, creates the trophy
  // event and starts the thread. False (with "trophy event create failed")
  // only when the event cannot be made.
  bool initialize();
  // Stops and joins the thread and drops the delayed unlocks; numbers still
  // queued stay queued.
  void finalize();

  // Queues trophy `trophy` now (delay 0 or less) or after `delaySeconds` of
  // frame time. The game-launch trophy also sets "game_launch", reports the
  // key statistics and asks for a store.
  void unlock(int32_t trophy, float delaySeconds);
  // Once per frame: releases the delayed unlocks that are due, and stores the
  // statistics when asked to (again next frame when the store refuses).
  void update(float frameSeconds);

  // Asks the store for the user's statistics; false when there is no store or
  // no logged-on user (then there is nothing to wait for).
  bool requestStats();
  // False while a request is outstanding; otherwise sets `ready` and returns true.
  bool isStatsReady(bool& ready) const;

  // Writes the key configuration statistics from what `input` returns.
  void reportKeyConfigStats();
  // Where the statistics read the language, the bindings and the pad state
  // (the game manager sets it; the default reports nothing).
  void setStatsInput(std::function<KeyConfigStats::Input()> input) { statsInput_ = std::move(input); }

  bool isStoreRequested() const { return storeRequested_.load(); }
  bool isThreadRunning() const { return thread_.joinable(); }
  // The thread is waiting for work: what was queued before has been handled.
  bool isIdle() const { return waiting_.load(); }
  // Trophy numbers queued and not yet handled by the thread.
  size_t queuedCount();
  // "ID_{:03d}".
  static std::string trophyName(int32_t trophy);

 private:
  struct Delayed {
    int32_t trophy;
    float seconds;
  };
  static constexpr int32_t StopThread = 0x1;

  void threadMain();
  void lockQueue();
  void unlockQueue() { queueLock_.store(0, std::memory_order_release); }
  void handle(int32_t trophy);
  void onUserStatsReceived(const vx::UserStatsReceived& payload) override;

  std::shared_ptr<vx::LocalStoreClient> store_;
  bool statsRequested_ = false;
  bool statsReceived_ = false;
  vx::Thread thread_;
  std::deque<int32_t> queue_;  // shared with the thread under queueLock_
  std::atomic<int32_t> queueLock_{0};
  std::vector<Delayed> delayed_;  // main thread only
  SyncEvent event_;
  std::atomic<int32_t> stopFlags_{0};
  std::atomic<bool> waiting_{false};
  std::atomic<bool> storeRequested_{false};
  std::function<KeyConfigStats::Input()> statsInput_;
  KeyConfigStats keyStats_;
};

// The trophy manager over a local store in a temporary folder: delayed and
// immediate unlocks on the trophy thread, the completion trophy, stores
// retried until accepted, the statistics request the initial scene waits
// for, and the key configuration statistics.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/store/keyconfigstats.h"
#include "game/store/trophymanager.h"
#include "game/save/keyconfig.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "vx/store/localstoreclient.h"

namespace {

using orrin::test::waitFor;

constexpr int32_t kAppId = 2400110;

class TrophyTest : public ::testing::Test {
 protected:
  std::shared_ptr<vx::LocalStoreClient> startClient() {
    auto client = std::make_shared<vx::LocalStoreClient>();
    EXPECT_TRUE(client->init(kAppId));
    return client;
  }

  bool held(int32_t trophy) const {
    bool achieved = false;
    return store_->getAchievement(CTrophyManager::trophyName(trophy), achieved) && achieved;
  }

  int32_t stat(const std::string& name) const {
    int32_t value = -1;
    EXPECT_TRUE(store_->getStat(name, value)) << name;
    return value;
  }

  // Waits until the thread has handled every queued trophy.
  static bool drained(CTrophyManager& trophies) {
    return waitFor([&] { return trophies.queuedCount() == 0 && trophies.isIdle(); });
  }
  // As drained(), where nothing consumed the store request the thread left.
  void settle(CTrophyManager& trophies) {
    ASSERT_TRUE(drained(trophies));
    EXPECT_TRUE(trophies.isStoreRequested());
  }

  orrin::test::TempDir data_;
  orrin::test::ScopedEnv xdg_{"XDG_DATA_HOME", data_.path().c_str()};
  std::shared_ptr<vx::LocalStoreClient> store_ = startClient();
};

TEST_F(TrophyTest, ADelayedUnlockLandsInTheFirstUpdateAfterThatMuchFrameTime) {
  CTrophyManager trophies(store_);
  ASSERT_TRUE(trophies.initialize());
  trophies.unlock(7, 2.5f);
  trophies.update(1.0f);
  trophies.update(1.0f);
  // 2.0 s: still held back, so the thread has nothing to do.
  EXPECT_EQ(trophies.queuedCount(), 0u);
  EXPECT_FALSE(trophies.isStoreRequested());
  EXPECT_FALSE(held(7));
  trophies.update(0.5f);
  // The thread may handle it before this same update asks for a store, so
  // one more frame is what guarantees the stored state.
  ASSERT_TRUE(drained(trophies));
  trophies.update(0.0f);
  EXPECT_FALSE(trophies.isStoreRequested());
  EXPECT_TRUE(std::filesystem::exists(data_.path() + "/My Games/store/2400110.json"));
  EXPECT_TRUE(held(7));
  EXPECT_FALSE(held(CTrophyManager::CompletionTrophy));
}

TEST_F(TrophyTest, TheLastOfTheFortyFourAlsoUnlocksTheCompletionTrophy) {
  struct Case {
    const char* name;
    int32_t missing;  // the one not held besides the unlocked one; 0: none
    bool completion;
  };
  const Case cases[] = {{"all held", 0, true}, {"one still missing", 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_->shutdown();
    std::filesystem::remove_all(data_.path() + "/My Games");
    store_ = startClient();
    CTrophyManager trophies(store_);
    ASSERT_TRUE(trophies.initialize());  // declares ID_000..ID_044
    for (int32_t trophy = 1; trophy < CTrophyManager::LastTrophy; ++trophy) {
      if (trophy != c.missing) {
        ASSERT_TRUE(store_->setAchievement(CTrophyManager::trophyName(trophy)));
      }
    }
    trophies.unlock(CTrophyManager::LastTrophy, 0.0f);
    settle(trophies);
    EXPECT_TRUE(held(CTrophyManager::LastTrophy));
    EXPECT_EQ(held(CTrophyManager::CompletionTrophy), c.completion);
  }
}

TEST_F(TrophyTest, ARefusedStoreIsRetriedEachFrameARefusedTrophyIsNot) {
  // The store knows every trophy but ID_010.
  std::vector<vx::StoreAchievementDefinition> definitions(CTrophyManager::LastTrophy + 1);
  for (int32_t trophy = 0; trophy <= CTrophyManager::LastTrophy; ++trophy) {
    if (trophy != 10) definitions[static_cast<size_t>(trophy)].apiName = CTrophyManager::trophyName(trophy);
  }
  store_->setAchievementDefinitions(definitions);
  int failures = 1;
  store_->setStoreFaultHook([&failures] { return failures-- > 0; });

  CTrophyManager trophies(store_);
  ASSERT_TRUE(trophies.initialize());
  trophies.unlock(10, 0.0f);
  trophies.unlock(3, 0.0f);
  settle(trophies);
  EXPECT_TRUE(held(3));
  EXPECT_FALSE(held(10));

  trophies.update(0.016f);  // refused
  EXPECT_EQ(store_->getStoreAttemptCount(), 1u);
  EXPECT_TRUE(trophies.isStoreRequested());
  trophies.update(0.016f);  // accepted
  EXPECT_EQ(store_->getStoreAttemptCount(), 2u);
  EXPECT_EQ(store_->getStoreCount(), 1u);
  EXPECT_FALSE(trophies.isStoreRequested());
  trophies.update(0.016f);  // nothing more to store, and ID_010 is not tried again
  EXPECT_EQ(store_->getStoreAttemptCount(), 2u);
  EXPECT_EQ(trophies.queuedCount(), 0u);
  EXPECT_FALSE(held(10));
}

TEST_F(TrophyTest, FinalizeJoinsTheThreadWithWorkQueuedAndUnlocksPersistAcrossRuns) {
  {
    CTrophyManager trophies(store_);
    ASSERT_TRUE(trophies.initialize());
    trophies.unlock(41, 9.0f);  // delayed: dropped by finalize
    for (int i = 0; i < 2000; ++i) trophies.unlock(1 + i % 40, 0.0f);
    trophies.finalize();
    EXPECT_FALSE(trophies.isThreadRunning());
    // What the thread had not reached stays queued; a new start works it off.
    ASSERT_TRUE(trophies.initialize());
    settle(trophies);
    trophies.update(100.0f);
    EXPECT_FALSE(trophies.isStoreRequested());
    EXPECT_EQ(store_->getStoreCount(), 1u);
  }
  store_->shutdown();
  store_ = startClient();
  CTrophyManager trophies(store_);
  ASSERT_TRUE(trophies.initialize());
  for (int32_t trophy = 1; trophy <= 40; ++trophy) EXPECT_TRUE(held(trophy)) << trophy;
  EXPECT_FALSE(held(41));
}

TEST_F(TrophyTest, TheStatisticsRequestIsOutstandingUntilTheStoreAnswers) {
  CTrophyManager trophies(store_);
  bool ready = false;
  ASSERT_TRUE(trophies.isStatsReady(ready));  // nothing asked for yet
  EXPECT_TRUE(ready);

  ASSERT_TRUE(trophies.requestStats());
  ready = false;
  EXPECT_FALSE(trophies.isStatsReady(ready));
  EXPECT_FALSE(ready);
  // The answer comes with the per-frame callback run.
  store_->runCallbacks();
  EXPECT_TRUE(trophies.isStatsReady(ready));
  EXPECT_TRUE(ready);

  // Without a running store there is nothing to wait for, and nothing breaks.
  CTrophyManager noStore(nullptr);
  EXPECT_FALSE(noStore.requestStats());
  ready = false;
  EXPECT_TRUE(noStore.isStatsReady(ready));
  EXPECT_TRUE(ready);
  ASSERT_TRUE(noStore.initialize());
  noStore.unlock(4, 0.0f);
  noStore.update(0.016f);
  noStore.finalize();
}

// ---------------------------------------------------------------------------
// Key configuration statistics

class KeyStatsTest : public TrophyTest {
 protected:
  void SetUp() override {
    keys_.ResetToDefaults();
    ASSERT_TRUE(store_->setStat("game_launch", 1));
  }

  KeyConfigStats::Input input(int32_t language = 1) const { return {language, &keys_, padConnected_}; }

  GameKeyConfigSetting keys_;
  bool padConnected_ = false;
  KeyConfigStats stats_;
};

TEST_F(KeyStatsTest, TheLanguageSetsGiveTheCurrentLanguageTheValueAndTheOthersZero) {
  struct Case {
    int32_t language;
    const char* suffix;
  };
  const Case cases[] = {{0, "_jp"}, {1, "_en"}, {2, "_tw"}, {3, "_cn"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suffix);
    KeyConfigStats stats;
    EXPECT_FALSE(stats.report(*store_, input(c.language)));
    for (const char* suffix : {"_en", "_jp", "_cn", "_tw"}) {
      EXPECT_EQ(stat(std::string("game_launch") + suffix), std::string(suffix) == c.suffix ? 1 : 0) << suffix;
    }
    EXPECT_EQ(KeyConfigStats::languageStatName("keybord_only", c.language), std::string("keybord_only") + c.suffix);
  }
}

TEST_F(KeyStatsTest, SwappingTheDungeonPairOnThePadIsASwapNotAChange) {
  constexpr int pad = GameKeyConfigSetting::GamePad;
  const GameKeyConfigSetting::Binding attack = keys_.GetBinding(pad, GameKey::DUNGEON_ATTACK);
  keys_.SetBinding(pad, GameKey::DUNGEON_ATTACK, keys_.GetBinding(pad, GameKey::DUNGEON_DASH));
  keys_.SetBinding(pad, GameKey::DUNGEON_DASH, attack);
  EXPECT_FALSE(stats_.report(*store_, input(2)));
  EXPECT_EQ(stat("dungeon_key_a_b_swap"), 1);
  EXPECT_EQ(stat("dungeon_key_change"), 0);
  EXPECT_EQ(stat("dungeon_key_a_b_swap_tw"), 1);
  EXPECT_EQ(stat("dungeon_key_a_b_swap_en"), 0);
  EXPECT_EQ(stat("system_key_a_b_swap"), 0);
  EXPECT_EQ(stat("system_key_change"), 0);

  // A pair action moved elsewhere, and any other action changed, are changes.
  keys_.SetBinding(pad, GameKey::DUNGEON_ATTACK, {7, -1});
  keys_.SetBinding(GameKeyConfigSetting::Keyboard, GameKey::MENU_OK, {44, -1});
  stats_.report(*store_, input(2));
  EXPECT_EQ(stat("dungeon_key_change"), 1);
  EXPECT_EQ(stat("dungeon_key_a_b_swap"), 0);
  EXPECT_EQ(stat("keybord_system_key_change_tw"), 1);
  EXPECT_EQ(stat("keybord_dungeon_key_change_tw"), 0);
}

TEST_F(KeyStatsTest, TheSecondReportCompletesTheFirstAndAnUnchangedOneWritesNothing) {
  // First report: the groups, but neither the keyboard-only set nor a store.
  EXPECT_FALSE(stats_.report(*store_, input()));
  int32_t value = -1;
  EXPECT_TRUE(store_->getStat("keybord_only_en", value));
  EXPECT_EQ(value, 0);  // never written
  EXPECT_EQ(stat("adv_key_change"), 0);

  // Second: the keyboard-only set (no pad: 1) and a store.
  EXPECT_TRUE(stats_.report(*store_, input()));
  EXPECT_EQ(stat("keybord_only_en"), 1);

  // Nothing changed since: no group is written and nothing asks for a store.
  ASSERT_TRUE(store_->setStat("adv_key_change", 7));
  ASSERT_TRUE(store_->setStat("keybord_adv_key_change_en", 7));
  EXPECT_FALSE(stats_.report(*store_, input()));
  EXPECT_EQ(stat("adv_key_change"), 7);
  EXPECT_EQ(stat("keybord_adv_key_change_en"), 7);

  // A pad plugged in rewrites the keyboard-only set; a changed binding its group.
  padConnected_ = true;
  keys_.SetBinding(GameKeyConfigSetting::GamePad, GameKey::ADV_AUTO, {4, 5});
  EXPECT_TRUE(stats_.report(*store_, input()));
  EXPECT_EQ(stat("keybord_only_en"), 0);
  EXPECT_EQ(stat("adv_key_change"), 1);
  EXPECT_EQ(stat("keybord_adv_key_change_en"), 7);
}

TEST_F(KeyStatsTest, NothingIsWrittenBeforeTheGameLaunchTrophy) {
  ASSERT_TRUE(store_->setStat("game_launch", 0));
  EXPECT_FALSE(stats_.report(*store_, input()));
  EXPECT_EQ(stat("game_launch_en"), 0);
  EXPECT_EQ(stat("dungeon_key_change"), 0);

  // The game-launch trophy sets it and reports through the manager.
  CTrophyManager trophies(store_);
  trophies.setStatsInput([this] { return input(); });
  ASSERT_TRUE(trophies.initialize());
  trophies.unlock(CTrophyManager::GameLaunchTrophy, 0.0f);
  EXPECT_EQ(stat("game_launch"), 1);
  EXPECT_EQ(stat("game_launch_en"), 1);
  EXPECT_TRUE(trophies.isStoreRequested());
  settle(trophies);
  EXPECT_TRUE(held(CTrophyManager::GameLaunchTrophy));
}

}  // namespace

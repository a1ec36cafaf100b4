// The level-up action: level steps of one actor (seen and unseen, clamped to
// the dungeon's limit and the actor's ranks, with their jingles) and the
// settlement of the party's experience.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/action/levelupaction.h"
#include "game/actor/actorflags.h"
#include "game/actor/experience.h"
#include "game/sound/soundmanager.h"
#include "support/life_actions.h"

namespace orrin::test {
namespace {

class LevelUpActionTest : public LifeActionTest {
 protected:
  static int StepsOf(CCommandController& sequence, eCommandType type) {
    int n = 0;
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) n += sequence.GetStep(i)->GetType() == type ? 1 : 0;
    return n;
  }
};

TEST_F(LevelUpActionTest, LevelStepsOfOneActor) {
  struct Case {
    const char* name;
    eActorCategory category;
    int x;
    int level;
    int rank;
    int count;
    bool invalidChange;
    bool shown;    // Start's answer
    int effects;   // one-shot effects pushed
    bool changed;  // a level line was logged once the action ran
    int jingle;    // the jingle played, -1 none
  };
  const Case cases[] = {
      {"a seen rise", eActorCategory::Player, 2, 5, 0, 2, false, true, 1, true, 0},
      {"a rise at the level limit", eActorCategory::Player, 2, 99, 0, 1, false, false, 0, false, -1},
      {"a seen fall shows no effect", eActorCategory::Player, 2, 5, 0, -1, false, true, 0, true, 1},
      {"a partner's rise", eActorCategory::Friend, 3, 5, 0, 1, false, true, 1, true, 5},
      {"an unseen enemy at once", eActorCategory::Enemy, 9, 3, 0, 1, false, false, 0, true, 1},
      {"a seen enemy's rise", eActorCategory::Enemy, 3, 3, 0, 1, false, true, 1, true, 1},
      {"a rank-grown enemy below its top", eActorCategory::Enemy, 3, 0, 0, 1, false, true, 1, true, 1},
      {"a rank-grown enemy at its top", eActorCategory::Enemy, 3, 0, 1, 1, false, true, 0, false, -1},
      {"an actor refusing level changes", eActorCategory::Enemy, 3, 3, 0, 1, true, false, 0, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Place(eActorCategory::Player, 1, 1);
    CActor& actor = c.category == eActorCategory::Player ? *map.GetViewer() : Place(c.category, c.x, 2);
    actor.level_ = c.level;
    actor.SetRank(c.rank);
    if (c.invalidChange) actor.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidLevelChange);
    auto owned = std::make_unique<CLevelUpAction>(&actor, c.count);
    CLevelUpAction& action = *owned;
    const bool shown = CActionManager::GetInstance()->AddAction(std::move(owned));
    EXPECT_EQ(shown, c.shown);
    if (shown) {
      EXPECT_EQ(StepsOf(action.GetSequence(), eCommandType::PlayOneShotEffect), c.effects);
      EXPECT_TRUE(LogLines().empty()) << "a seen change waits for its deferred call";
    }
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(LogLines().size(), c.changed ? 1u : 0u);
    for (int jingle : {0, 1, 5}) EXPECT_EQ(Played(CSoundManager::Jingle, jingle), jingle == c.jingle) << jingle;
  }
}

TEST_F(LevelUpActionTest, ASettlementPinsExperiencePastTheLimitAndNeverShowsAFall) {
  route.levelLimit = 10;
  CActor& player = Place(eActorCategory::Player, 1, 1);
  player.exp_ = ExpForLevel(15);
  auto rise = std::make_unique<CLevelUpAction>(&player, 0);
  CLevelUpAction& action = *rise;
  EXPECT_TRUE(CActionManager::GetInstance()->AddAction(std::move(rise)));
  EXPECT_EQ(player.exp_, ExpForLevel(11));
  EXPECT_EQ(LevelUpActionTest::StepsOf(action.GetSequence(), eCommandType::PlayOneShotEffect), 1);
  ASSERT_TRUE(RunActions());
  EXPECT_TRUE(Played(CSoundManager::Jingle, 0));

  // Experience below the current level: the fall happens at once, unshown.
  MessageLog::GetInstance().Clear();
  player.level_ = 8;
  player.exp_ = ExpForLevel(3);
  EXPECT_FALSE(CActionManager::GetInstance()->AddAction(std::make_unique<CLevelUpAction>(&player, 0)));
  EXPECT_EQ(LogLines().size(), 1u);
  EXPECT_TRUE(Played(CSoundManager::Jingle, 1));
}

TEST_F(LevelUpActionTest, ASettlementAsksOnlyThePlayerSideAndTheLiving) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& enemy = Place(eActorCategory::Enemy, 2, 1);
  enemy.exp_ = ExpForLevel(20);
  EXPECT_FALSE(CActionManager::GetInstance()->AddAction(std::make_unique<CLevelUpAction>(&enemy, 0)));
  player.exp_ = ExpForLevel(4);
  player.hp_ = 0;
  EXPECT_FALSE(CActionManager::GetInstance()->AddAction(std::make_unique<CLevelUpAction>(&player, 0)));
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
}  // namespace orrin::test

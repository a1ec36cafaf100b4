// A party member's recorded status put back on an actor: the level read from
// the save is held to the game's range, and a snapshot without status (level
// 0 or below) leaves the actor's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/actor/actor.h"
#include "game/actor/actorparams.h"
#include "game/dungeon/partyrecord.h"
#include "game/state/dungeonrunrecord.h"
#include "support/actor_fixture.h"

namespace {

using orrin::test::ActorTest;

TEST_F(ActorTest, ASnapshotsLevelIsHeldToTheGamesRange) {
  struct Case {
    int32_t recorded;
    int32_t expected;
  };
  const Case cases[] = {
      {5, 5},
      {kMaxActorLevel, kMaxActorLevel},
      {std::numeric_limits<int32_t>::max(), kMaxActorLevel},
      {0, 3},
      {-7, 3},
  };
  for (const Case& c : cases) {
    CActor actor;
    spawn(actor, eActorCategory::Friend, 45, 0, 3);
    ActorSnapshot snapshot;
    snapshot.level = c.recorded;
    snapshot.baseMaxHp = 10;
    snapshot.hp = 10;
    ApplyActorSnapshot(snapshot, actor, true);
    EXPECT_EQ(actor.level_, c.expected) << c.recorded;
    EXPECT_GE(actor.hp_, 1) << c.recorded;
  }
}

}  // namespace

// A party member's recorded status put back on an actor: the level read from
// the save is held to the game's range, and a snapshot without status (level
// 0 or below) leaves the actor's own; its tactics come back when they name
// one, and follow the player when they do not.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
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

TEST_F(ActorTest, ASnapshotsTacticsComeBackOnlyWhenTheyNameOne) {
  struct Case {
    int16_t recorded;
    int16_t snapshotType;
    int16_t expected;
  };
  const auto stay = static_cast<int16_t>(ePartnerTactics::Stay);
  const auto free = static_cast<int16_t>(ePartnerTactics::Free);
  const auto follow = static_cast<int16_t>(ePartnerTactics::Follow);
  const Case cases[] = {
      {stay, 45, stay},
      {free, 45, free},
      {4, 45, follow},
      {-1, 45, follow},
      {stay, 46, free},  // another character's snapshot leaves the actor's own
  };
  for (const Case& c : cases) {
    CActor actor;
    spawn(actor, eActorCategory::Friend, 45, 0, 3);
    actor.partnerTactics_ = free;
    ActorSnapshot snapshot;
    snapshot.actorType = c.snapshotType;
    snapshot.behaviourOrder = c.recorded;
    ApplyActorSnapshot(snapshot, actor, false);
    EXPECT_EQ(actor.partnerTactics_, c.expected) << c.recorded << " of type " << c.snapshotType;
  }
}

}  // namespace

// The function keys' partner tactics as the floor hands them over: only the
// first partner, only while it lives, only the four tactics, and a change is
// reported only when the tactics really changed.
#include <gtest/gtest.h>

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/playercontrolrules.h"
#include "support/actor_fixture.h"

namespace {

// The map's friend list holds the addresses of two actors owned by the fixture. The first entry is
// the partner the function keys command; the second is there to show that it is left alone.
class PartnerTacticsTest : public orrin::test::ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    spawn(first, eActorCategory::Friend, 46, 0, 3);
    spawn(second, eActorCategory::Friend, 47, 0, 3);
    first.partnerTactics_ = static_cast<int16_t>(ePartnerTactics::Follow);
    second.partnerTactics_ = static_cast<int16_t>(ePartnerTactics::Follow);
    map.GetFriends() = {&first, &second};
  }
  void TearDown() override {
    // The list is emptied before the base fixture is torn down, so the map holds no actor while
    // that runs.
    map.GetFriends().clear();
    ActorTest::TearDown();
  }

  CDungeonMap map;
  CActor first;
  CActor second;
};

// Tactics 0 to 3 are accepted. The result tells whether the value changed, so asking for 0 when it
// is already 0 returns false, just as a refused request does.
TEST_F(PartnerTacticsTest, OnlyALivingFirstPartnerTakesOneOfTheFourTactics) {
  struct Case {
    const char* name;
    int32_t tactics;
    int firstHp;  // 0: dead
    bool changed;
    int16_t after;
  };
  const Case cases[] = {
      {"stay", 3, 10, true, 3},
      {"free", 2, 10, true, 2},
      {"the tactics it has", 0, 10, false, 0},
      {"below the tactics", -1, 10, false, 0},
      {"past the tactics", 4, 10, false, 0},
      {"a dead first partner", 3, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts again from 0, so a refused value shows as 0 and not as a leftover of the
    // case before.
    first.partnerTactics_ = 0;
    first.hp_ = c.firstHp;
    EXPECT_EQ(SetFirstPartnerTactics(&map, c.tactics), c.changed);
    EXPECT_EQ(first.partnerTactics_, c.after);
    EXPECT_EQ(second.partnerTactics_, 0) << "the second partner is never touched";
  }
}

// A null map and an empty friend list are both answered with false, so callers need not check for
// either first.
TEST_F(PartnerTacticsTest, NoFloorOrNoPartnerChangesNothing) {
  EXPECT_FALSE(SetFirstPartnerTactics(nullptr, 1));
  map.GetFriends().clear();
  EXPECT_FALSE(SetFirstPartnerTactics(&map, 1));
  EXPECT_EQ(first.partnerTactics_, 0);
}

}  // namespace

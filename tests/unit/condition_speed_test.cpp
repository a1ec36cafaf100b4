// The speed kinds (Quick, Quick2, Slow) and the tick-rate kinds (Speedrun,
// StandLongUse): actions granted at once, durations by category and floor,
// the exclusions and the speed type.
#include <gtest/gtest.h>

#include "game/condition/conditionset.h"
#include "support/condition_floor.h"

namespace {

using T = eConditionType;
using C = eActorCategory;

class SpeedKindsTest : public orrin::test::ConditionFloorTest {};

// Quick2 lifts the count to three and takes nothing away: none becomes three, an enemy's two
// become three, a player's four stay four. Quick gives an empty-handed player one action, but an
// enemy gains one only when it holds exactly one; with none or two its count stands.
TEST_F(SpeedKindsTest, QuickKindsGrantActionsAtOnceToAnAwakeOwner) {
  struct Case {
    const char* what;
    C category;
    T type;
    int actionsBefore;
    T asleep;  // Confusion for none
    int actionsAfter;
    eSpeedType speed;
  };
  const Case cases[] = {
      {"Quick, player, empty gauge", C::Player, T::Quick, 0, T::Confusion, 1, eSpeedType::Quick},
      {"Quick2, player, empty gauge", C::Player, T::Quick2, 0, T::Confusion, 3, eSpeedType::Quick2},
      {"Quick2, player with four", C::Player, T::Quick2, 4, T::Confusion, 4, eSpeedType::Quick2},
      {"Quick, sleeping player", C::Player, T::Quick, 0, T::Sleep, 0, eSpeedType::Quick},
      {"Quick2, sheltered player", C::Player, T::Quick2, 0, T::Sheltered, 0, eSpeedType::Quick2},
      {"Quick, enemy with one", C::Enemy, T::Quick, 1, T::Confusion, 2, eSpeedType::Quick},
      {"Quick, enemy with none", C::Enemy, T::Quick, 0, T::Confusion, 0, eSpeedType::Quick},
      {"Quick, enemy with two", C::Enemy, T::Quick, 2, T::Confusion, 2, eSpeedType::Quick},
      {"Quick2, enemy with two", C::Enemy, T::Quick2, 2, T::Confusion, 3, eSpeedType::Quick2},
      {"Quick2, dozing enemy with one", C::Enemy, T::Quick2, 1, T::Dozing, 1, eSpeedType::Quick2},
  };
  for (const Case& c : cases) {
    CActor& actor = Put(c.category, 10, 3);
    // Confusion doubles as the "no sleep" marker, so this table can't test Confusion itself. The
    // sleep goes on before the speed kind because the actions are granted inside Add, which has to
    // find the owner already asleep.
    if (c.asleep != T::Confusion) orrin::test::SetCondition(actor, c.asleep, true);
    // One action costs 100 points, so four actions are 400 points and must read back as a count of
    // four.
    actor.AddActionPoints(100 * c.actionsBefore);
    actor.conditions_.Add(KindOf(c.type), -1, false);
    EXPECT_EQ(actor.GetActionCount(), c.actionsAfter) << c.what;
    // The speed type changes even where no action was granted, as for the sleeping player.
    EXPECT_EQ(actor.speedType_, c.speed) << c.what;
    // All cases use the same cell, so the actor has to go before the next one is put there.
    objects_->ReleaseAll(false);
  }
}

TEST_F(SpeedKindsTest, DurationsByCategoryAndFloor) {
  struct Case {
    const char* what;
    C category;
    T type;
    eFloorType floor;
    int ticks;  // 0: never runs out
  };
  const Case cases[] = {
      {"Slow on the player", C::Player, T::Slow, eFloorType::Normal, 10},
      {"Slow on an enemy", C::Enemy, T::Slow, eFloorType::Normal, 0},
      {"Quick on the player", C::Player, T::Quick, eFloorType::Normal, 10},
      {"Quick on a partner, Boss floor", C::Friend, T::Quick, eFloorType::Boss, 5},
      {"Quick2 on the player, Boss floor", C::Player, T::Quick2, eFloorType::Boss, 5},
      {"Slow on the player, Boss floor", C::Player, T::Slow, eFloorType::Boss, 10},
      {"Quick on a boss", C::Boss, T::Quick, eFloorType::Boss, 0},
  };
  for (const Case& c : cases) {
    // Set before the condition is applied, because the default duration depends on it: a Boss
    // floor cuts Quick and Quick2 from 10 to 5 but leaves the player's Slow at 10.
    map_.floorType_ = c.floor;
    CActor& actor = Put(c.category, 10, 3);
    actor.conditions_.Add(KindOf(c.type), -1, false);
    EXPECT_EQ(TicksToEnd(actor, c.type, 100), c.ticks) << c.what;
    // Cases with 0 still hold their condition after the count, so their speed type has not gone
    // back.
    if (c.ticks > 0) {
      EXPECT_EQ(actor.speedType_, eSpeedType::Normal) << c.what << ": back when it ends";
    }
    objects_->ReleaseAll(false);
  }
  // The last case leaves a Boss floor behind, which would change the defaults for the steps below.
  map_.floorType_ = eFloorType::Normal;

  // A given duration wins; applying again restarts the count.
  CActor& player = Put(C::Player, 10, 3);
  player.conditions_.Add(KindOf(T::Quick), 3, false);
  EXPECT_EQ(SlotOf(player, T::Quick).duration, 3);
  player.conditions_.Tick();
  player.conditions_.Tick();
  // With two of three turns gone, -1 on a kind already held keeps the duration of 3 rather than
  // taking the default 10; only the elapsed time goes back to zero.
  player.conditions_.Add(KindOf(T::Quick), -1, false);
  EXPECT_EQ(SlotOf(player, T::Quick).elapsed, 0.0f);
  EXPECT_EQ(SlotOf(player, T::Quick).duration, 3);
}

TEST_F(SpeedKindsTest, EachRemovesTheOtherAndTheSpeedTypeFollows) {
  CActor& actor = Put(C::Player, 10, 3);
  actor.conditions_.Add(KindOf(T::Slow), -1, false);
  EXPECT_EQ(actor.speedType_, eSpeedType::Slow);
  actor.conditions_.Add(KindOf(T::Quick), -1, false);
  EXPECT_FALSE(actor.HasCondition(T::Slow));
  EXPECT_EQ(actor.speedType_, eSpeedType::Quick);
  actor.conditions_.Add(KindOf(T::Quick2), -1, false);
  EXPECT_EQ(actor.speedType_, eSpeedType::Quick2);
  // Quick2 does not end Quick, so taking it off uncovers the Quick still held below it.
  actor.conditions_.Remove(KindOf(T::Quick2));
  EXPECT_EQ(actor.speedType_, eSpeedType::Quick);
  // Puts both quick kinds on the actor again, so that one Slow has to end the two together.
  actor.conditions_.Add(KindOf(T::Quick2), -1, false);
  actor.conditions_.Add(KindOf(T::Slow), -1, false);
  EXPECT_FALSE(actor.HasCondition(T::Quick) || actor.HasCondition(T::Quick2));
  EXPECT_EQ(actor.speedType_, eSpeedType::Slow);
  actor.conditions_.Remove(KindOf(T::Slow));
  EXPECT_EQ(actor.speedType_, eSpeedType::Normal);
}

TEST_F(SpeedKindsTest, SpeedrunAndStandLongUseChangeHowFastTheOthersRunOut) {
  CActor& runner = Put(C::Player, 10, 3);
  runner.conditions_.Add(KindOf(T::Speedrun), -1, false);
  EXPECT_NE(SlotOf(runner, T::Speedrun).flags & ConditionSlotFlag::NoExpiry, 0);
  runner.conditions_.Add(KindOf(T::Poisoning), 10, false);
  // Speedrun makes each tick count double: 10 turns are used up in 5 ticks.
  EXPECT_EQ(TicksToEnd(runner, T::Poisoning, 100), 5);

  // A second cell, since the runner stays on the floor and is looked at again at the end.
  CActor& stander = Put(C::Player, 11, 3);
  stander.conditions_.Add(KindOf(T::StandLongUse), 4, false);
  EXPECT_EQ(SlotOf(stander, T::StandLongUse).duration, 4);
  stander.conditions_.Add(KindOf(T::Quick), 10, false);
  // StandLongUse halves what a tick counts for, so 10 turns last 20 ticks.
  EXPECT_EQ(TicksToEnd(stander, T::Quick, 100), 20);
  // The stander's slot holds a duration of 4, yet 20 ticks have passed; even at half rate that is
  // 10 turns, so the condition must be exempt from running out.
  EXPECT_TRUE(runner.HasCondition(T::Speedrun) && stander.HasCondition(T::StandLongUse)) << "they never tick out";
}

}  // namespace

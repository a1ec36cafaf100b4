// The kinds that take turns away: the sleep family, Freeze, Sheltered and
// Sleepless; their incapacitated bit, how each ends, and a seeded property
// run over the bit.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/condition/conditionset.h"
#include "game/condition/sleepconditions.h"
#include "support/condition_floor.h"

namespace {

using T = eConditionType;
using C = eActorCategory;

// Each test places actors on a small test floor, gives them a condition through the actor's
// condition set, and then drives the three paths that can end it: Tick, OnOwnerTurn and
// RemoveEndedByDamage. Results are read back from the actor (the bit, action gauge and count, HP,
// animation) and from the condition's slot. Tests that depend on a percent roll queue that draw
// just before the call that uses it. Tests that loop over cases release all objects at the end of
// a pass, so the next pass can use the same cells.
class SleepKindsTest : public orrin::test::ConditionFloorTest {};

// Walks every kind that holds the bit through the same sequence: added, the owner's turn, a second
// kind beside it, then both removed. The bit belongs to all holders together, so it may clear only
// when the last one goes.
TEST_F(SleepKindsTest, EachKindTakesTheTurnAndGivesItBackWhenNothingElseHolds) {
  struct Case {
    T type;
    C category;
  };
  const Case cases[] = {{T::Sleep, C::Player},   {T::Dozing, C::Enemy},  {T::Slumber, C::Enemy},
                        {T::Hibernation, C::Friend}, {T::Freeze, C::Player}, {T::Sheltered, C::Enemy}};
  for (const Case& c : cases) {
    CActor& actor = Put(c.category, 10, 3);
    // Points are given first so that the zero gauge checked below can only come from the condition
    // taking them.
    actor.AddActionPoints(200);
    actor.hp_ = 10;  // Hibernation heals but stays
    actor.conditions_.Add(KindOf(c.type), 9, false);
    ASSERT_TRUE(actor.HasCondition(c.type)) << KindOf(c.type);
    EXPECT_TRUE(Incapacitated(actor)) << KindOf(c.type);
    EXPECT_EQ(actor.GetActionGauge(), 0) << KindOf(c.type);
    // New points arrive while the kind is active, and the owner's turn has to wipe them again.
    // Sheltered is left out of that gauge check.
    actor.AddActionPoints(100);
    actor.conditions_.OnOwnerTurn();
    EXPECT_TRUE(Incapacitated(actor)) << KindOf(c.type) << ": set again at the owner's turn";
    if (c.type != T::Sheltered) {
      EXPECT_EQ(actor.GetActionGauge(), 0) << KindOf(c.type);
    }

    // With Freeze beside it (Sleep beside Freeze), ending the kind keeps the bit.
    const T other = c.type == T::Freeze ? T::Sleep : T::Freeze;
    orrin::test::SetCondition(actor, other, true);
    actor.conditions_.Remove(KindOf(c.type));
    EXPECT_TRUE(Incapacitated(actor)) << KindOf(c.type);
    actor.conditions_.Remove(KindOf(other));
    EXPECT_FALSE(Incapacitated(actor)) << KindOf(c.type);
    objects_->ReleaseAll(false);
  }

  CActor& sleeper = Put(C::Player, 10, 3);
  // A duration of -1 asks for the kind's own default, here 5 turns.
  sleeper.conditions_.Add(KindOf(T::Sleep), -1, false);
  EXPECT_EQ(sleeper.curAnim_, AnimIndex::Sleep);
  int ticks = 0;
  // The limit of 20 makes a Sleep that never ends fail the count below instead of hanging the run.
  while (sleeper.HasCondition(T::Sleep) && ticks < 20) {
    sleeper.conditions_.Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 5) << "Sleep lasts 5 turns by default";
  EXPECT_NE(sleeper.curAnim_, AnimIndex::Sleep) << "awake, it stands";
  EXPECT_FALSE(Incapacitated(sleeper));
}

TEST_F(SleepKindsTest, DozingEnemyBesideThePlayerWakesOnDrawsBelowTen) {
  struct Case {
    uint32_t draw;
    bool wakes;
  };
  // 9 and 10 are the two sides of the limit, 0 and 99 the ends of the percent range.
  for (const Case c : {Case{0, true}, Case{9, true}, Case{10, false}, Case{99, false}}) {
    Put(C::Player, 4, 3);
    CActor& dozer = Put(C::Enemy, 5, 3);
    dozer.conditions_.Add(KindOf(T::Dozing), -1, false);
    // With NoExpiry set, time cannot end Dozing, so a wake after the single Tick below must come
    // from the roll.
    EXPECT_NE(SlotOf(dozer, T::Dozing).flags & ConditionSlotFlag::NoExpiry, 0);
    // Queued after Add and right before Tick, so that nothing done while adding the condition can
    // use up the draw meant for the wake roll.
    orrin::test::SeedGameDraws({orrin::test::PercentDraw(c.draw)});
    dozer.conditions_.Tick();
    EXPECT_EQ(!dozer.HasCondition(T::Dozing), c.wakes) << "draw " << c.draw;
    EXPECT_EQ(Incapacitated(dozer), !c.wakes) << "draw " << c.draw;
    objects_->ReleaseAll(false);
  }

  // Out of sight the dozing rate decides: rate 50 wakes below 5.
  for (const Case c : {Case{4, true}, Case{5, false}}) {
    CActor& dozer = Put(C::Enemy, 12, 6);
    // ReleaseAll took the player away in the loop above, so only the rate is left to decide.
    dozer.dozingRate_ = 50;
    dozer.conditions_.Add(KindOf(T::Dozing), -1, false);
    orrin::test::SeedGameDraws({orrin::test::PercentDraw(c.draw)});
    dozer.conditions_.Tick();
    EXPECT_EQ(!dozer.HasCondition(T::Dozing), c.wakes) << "rate 50, draw " << c.draw;
    objects_->ReleaseAll(false);
  }
}

// The player stands next to the dozer, which would normally give a one in ten chance to wake at
// each Tick. Rate 0 has to override that.
TEST_F(SleepKindsTest, DozerWithRateZeroWakesOnlyWhenHitAndActsAtOnce) {
  CActor& dozer = Put(C::NonPlayer, 5, 3);
  Put(C::Player, 4, 3);
  dozer.dozingRate_ = 0;
  dozer.conditions_.Add(KindOf(T::Dozing), -1, false);
  // At a one in ten chance, staying asleep for 50 ticks would happen about once in 200 runs, so a
  // rate of 0 that was ignored would almost surely show here.
  for (int turn = 0; turn < 50; ++turn) {
    dozer.conditions_.OnOwnerTurn();
    dozer.conditions_.Tick();
  }
  EXPECT_TRUE(dozer.HasCondition(T::Dozing));
  EXPECT_EQ(dozer.GetActionGauge(), 0);

  // Being given Dozing again by a hit does not wake it.
  DamageResult again = DamageResult::Initial(true, false, 0, 0.0f);
  // Marks the result as one that only hands over a condition. Together with the condition set
  // next, this is the case in which a hit leaves Dozing in place.
  again.request.formula = eDamageFormula::ConditionOnly;
  again.condition = KindOf(T::Dozing);
  dozer.conditions_.RemoveEndedByDamage(again);
  EXPECT_TRUE(dozer.HasCondition(T::Dozing));

  // Goes through the whole damage path rather than calling RemoveEndedByDamage directly, so HP
  // drops too: 100 - 3 = 97. The gauge was 0 just before, so the one action counted below comes
  // from waking.
  dozer.ApplyDamage(orrin::test::PlainHit(dozer, 3));
  EXPECT_FALSE(dozer.HasCondition(T::Dozing));
  EXPECT_FALSE(Incapacitated(dozer));
  EXPECT_EQ(dozer.GetActionCount(), 1) << "it acts in the turn it was hit";
  EXPECT_EQ(dozer.hp_, 97);
}

TEST_F(SleepKindsTest, SlumberEndsTheTickAfterAPlayerSideActorEntersTheRoom) {
  CActor& sleeper = Put(C::Enemy, 3, 3);
  CActor& player = Put(C::Player, 11, 3);
  sleeper.conditions_.Add(KindOf(T::Slumber), -1, false);
  // The player walks toward the room and stops short of it, with a Tick at each column, to show
  // that coming closer is not enough.
  for (const int col : {11, 10, 9}) {
    Move(map_, player, col, 3);
    sleeper.conditions_.Tick();
    EXPECT_TRUE(sleeper.HasCondition(T::Slumber)) << "player outside the room at column " << col;
  }
  Move(map_, player, 7, 3);  // the room's east border
  EXPECT_TRUE(sleeper.HasCondition(T::Slumber)) << "nothing before the tick";
  sleeper.conditions_.Tick();
  EXPECT_FALSE(sleeper.HasCondition(T::Slumber));
  EXPECT_FALSE(Incapacitated(sleeper));

  // A neighbour outside the room wakes it too; outside any room it wakes at once.
  CActor& edge = Put(C::Enemy, 1, 5);
  // Cell (0, 6) touches (1, 5) diagonally, so the player is a neighbour without being in the room.
  Move(map_, player, 0, 6);
  edge.conditions_.Add(KindOf(T::Slumber), -1, false);
  edge.conditions_.Tick();
  EXPECT_FALSE(edge.HasCondition(T::Slumber));
  CActor& outside = Put(C::Enemy, 12, 6);
  // The player goes to the far corner, so neither nearness nor a shared room can explain this
  // wake.
  Move(map_, player, 0, 0);
  outside.conditions_.Add(KindOf(T::Slumber), -1, false);
  outside.conditions_.Tick();
  EXPECT_FALSE(outside.HasCondition(T::Slumber));

  // A hit always wakes it, with a turn.
  CActor& hit = Put(C::Enemy, 2, 2);
  hit.conditions_.Add(KindOf(T::Slumber), -1, false);
  // Damage is 0 on purpose: Slumber ends on the hit itself, whereas Freeze needs real damage.
  hit.conditions_.RemoveEndedByDamage(orrin::test::PlainHit(hit, 0));
  EXPECT_FALSE(hit.HasCondition(T::Slumber));
  EXPECT_EQ(hit.GetActionCount(), 1);
}

// Max HP is 95, so each heal is 10 and HP runs 60, 70 (added), 80 (Apply), 90 (first owner's
// turn), then 100 cut to 95 (second), which ends it.
TEST_F(SleepKindsTest, HibernationHealsATenthEachTurnAndEndsAtFullHp) {
  CActor& bear = Put(C::Player, 10, 3, 95);
  bear.hp_ = 60;
  bear.conditions_.Add(KindOf(T::Hibernation), -1, false);
  EXPECT_EQ(bear.hp_, 70) << "9.5 rounds to 10 when it takes hold";
  EXPECT_EQ(SlotOf(bear, T::Hibernation).duration, 5);
  // The true argument does not get past the block here, though for Freeze the same argument
  // restarts the duration.
  bear.conditions_.Add(KindOf(T::Hibernation), 5, true);
  EXPECT_EQ(bear.hp_, 70) << "an active Hibernation keeps Hibernation off";
  // Calls Apply on the live condition directly, because Add refuses a second Hibernation.
  bear.conditions_.Find(KindOf(T::Hibernation))->Apply(5);
  EXPECT_EQ(bear.hp_, 80) << "applied again while active, it heals once more";
  bear.conditions_.OnOwnerTurn();
  EXPECT_EQ(bear.hp_, 90);
  EXPECT_TRUE(bear.HasCondition(T::Hibernation) && Incapacitated(bear));
  bear.conditions_.OnOwnerTurn();
  EXPECT_EQ(bear.hp_, 95) << "clamped to max HP";
  EXPECT_FALSE(bear.HasCondition(T::Hibernation)) << "ends the turn it reaches full HP";
  EXPECT_FALSE(Incapacitated(bear));

  // Starts at its full 10 HP, so the heal on taking hold has no room to change anything.
  CActor& enemy = Put(C::Enemy, 12, 3, 10);
  enemy.conditions_.Add(KindOf(T::Hibernation), -1, false);
  EXPECT_NE(SlotOf(enemy, T::Hibernation).flags & ConditionSlotFlag::NoExpiry, 0) << "endless for enemies";
  EXPECT_EQ(enemy.hp_, 10);
}

TEST_F(SleepKindsTest, FreezeThawsOnADamagingHitAndRestartsWhenGivenAgain) {
  struct Case {
    const char* what;
    int32_t damage;
    bool hit;
    bool noCounter;
    bool ends;
    int actions;
  };
  // Thawing needs both a landed hit and damage above 0. noCounter does not stop the thaw, it only
  // withholds the action that normally comes with it.
  const Case cases[] = {
      {"a 0-damage hit", 0, true, false, false, 0},
      {"a miss", 5, false, false, false, 0},
      {"a damaging hit", 5, true, false, true, 1},
      {"a hit not to be countered", 5, true, true, true, 0},
  };
  for (const Case& c : cases) {
    CActor& frozen = Put(C::Enemy, 10, 3);
    frozen.conditions_.Add(KindOf(T::Freeze), -1, false);
    EXPECT_EQ(frozen.animPaused_, 1) << c.what;
    DamageResult result = orrin::test::PlainHit(frozen, c.damage);
    result.hit = c.hit ? 1 : 0;
    result.request.noCounter = c.noCounter ? 1 : 0;
    frozen.conditions_.RemoveEndedByDamage(result);
    EXPECT_EQ(!frozen.HasCondition(T::Freeze), c.ends) << c.what;
    EXPECT_EQ(frozen.GetActionCount(), c.actions) << c.what;
    // The animation pause must go exactly when Freeze does, or a thawed actor would stay still on
    // screen.
    EXPECT_EQ(frozen.animPaused_, c.ends ? 0 : 1) << c.what;
    objects_->ReleaseAll(false);
  }

  CActor& frozen = Put(C::Player, 10, 3);
  frozen.conditions_.Add(KindOf(T::Freeze), -1, false);
  EXPECT_EQ(SlotOf(frozen, T::Freeze).duration, 30);
  // Moves elapsed to 20 of 30, so that an ignored Add (still 20) and a restart (back to 0) can be
  // told apart.
  for (int i = 0; i < 20; ++i) frozen.conditions_.Tick();
  frozen.conditions_.Add(KindOf(T::Freeze), -1, false);
  EXPECT_EQ(SlotOf(frozen, T::Freeze).elapsed, 20.0f) << "not re-applicable: a plain second Freeze is ignored";
  frozen.conditions_.Add(KindOf(T::Freeze), 30, true);
  EXPECT_EQ(SlotOf(frozen, T::Freeze).elapsed, 0.0f) << "given again, its 30 turns restart";
  EXPECT_EQ(SlotOf(frozen, T::Freeze).duration, 30);
}

TEST_F(SleepKindsTest, ShelteredCountsAtTheOwnersTurnAndEndsOnAnAttacksFirstHit) {
  CActor& player = Put(C::Player, 10, 3);
  player.conditions_.Add(KindOf(T::Sheltered), -1, false);
  EXPECT_EQ(SlotOf(player, T::Sheltered).duration, 20);
  EXPECT_TRUE(player.HasState(ActorState::Sheltered));
  int turns = 0;
  // Elapsed reaches 20 on turn 20, which is not yet over the duration, so release comes on turn
  // 21. If Tick counted as well, the loop would end on turn 11.
  while (player.HasCondition(T::Sheltered) && turns < 40) {
    player.conditions_.Tick();  // never counts here
    player.conditions_.OnOwnerTurn();
    ++turns;
  }
  EXPECT_EQ(turns, 21) << "released on the turn elapsed first exceeds 20";
  EXPECT_FALSE(player.HasState(ActorState::Sheltered));
  EXPECT_FALSE(Incapacitated(player));
  EXPECT_EQ(player.GetActionCount(), 1) << "a full turn on release";

  struct Case {
    const char* what;
    bool hit;
    bool firstHit;
    bool conditionOnly;
    bool ends;
  };
  const Case cases[] = {
      {"first hit", true, true, false, true},
      {"a later hit of the attack", true, false, false, false},
      {"a miss", false, true, false, false},
      {"a condition given", true, true, true, false},
  };
  for (const Case& c : cases) {
    CActor& enemy = Put(C::Enemy, 12, 3);
    // Added before Sheltered, since the check is that taking shelter removes a Scapegoat already
    // in place.
    enemy.conditions_.Add(KindOf(T::Scapegoat), -1, false);
    enemy.conditions_.Add(KindOf(T::Sheltered), -1, false);
    EXPECT_FALSE(enemy.HasCondition(T::Scapegoat)) << c.what << ": shelter ends Scapegoat";
    EXPECT_EQ(SlotOf(enemy, T::Sheltered).duration, 50) << c.what;
    // Damage is 4 in every case, so the outcome depends only on the flags set below.
    DamageResult result = orrin::test::PlainHit(enemy, 4);
    result.hit = c.hit ? 1 : 0;
    // The first hit of an attack is told by request.singleHit, not by counting hits.
    result.request.singleHit = c.firstHit ? 1 : 0;
    if (c.conditionOnly) result.request.formula = eDamageFormula::ConditionOnly;
    enemy.conditions_.RemoveEndedByDamage(result);
    EXPECT_EQ(!enemy.HasCondition(T::Sheltered), c.ends) << c.what;
    objects_->ReleaseAll(false);
  }
}

TEST_F(SleepKindsTest, SleeplessWakesAndKeepsTheSleepFamilyOff) {
  CActor& enemy = Put(C::Enemy, 10, 3);
  enemy.conditions_.Add(KindOf(T::Sleep), -1, false);
  // Sleep is already active, so this covers the waking half. The loop below covers the blocking
  // half, with one Add for each kind of the family.
  enemy.conditions_.Add(KindOf(T::Sleepless), -1, false);
  EXPECT_FALSE(enemy.HasCondition(T::Sleep));
  EXPECT_FALSE(Incapacitated(enemy));
  EXPECT_EQ(SlotOf(enemy, T::Sleepless).duration, 100);
  for (T type : {T::Sleep, T::Slumber, T::Dozing, T::Hibernation}) {
    enemy.conditions_.Add(KindOf(type), -1, false);
    EXPECT_FALSE(enemy.HasCondition(type)) << KindOf(type);
  }
}

// After each turn start the bit is set exactly while one of the kinds holds
// or Melancholic took the turn (its roll, the next draw, below 25).
TEST_F(SleepKindsTest, SeededRunKeepsTheBitWithTheKinds) {
  // Sleepless and Poisoning are in the mix although they never hold the bit: one removes and
  // blocks the sleep kinds, the other must leave the bit alone.
  const T kinds[] = {T::Sleep,     T::Dozing,    T::Slumber,  T::Hibernation, T::Freeze,
                     T::Sheltered, T::Sleepless, T::Poisoning, T::Melancholic};
  // A fixed seed and a generator separate from the game's own, so choosing steps does not use up
  // game draws.
  std::mt19937 random(147);
  CActor& enemy = Put(C::Enemy, 3, 3, 1000);
  CActor& player = Put(C::Player, 12, 6);
  for (int step = 0; step < 3000; ++step) {
    const T type = kinds[random() % std::size(kinds)];
    switch (random() % 6) {
      case 0:
      // Durations run from -1 (the default) to 6, and about one Add in three passes true as its
      // last argument.
      case 1: enemy.conditions_.Add(KindOf(type), static_cast<int>(random() % 8) - 1, random() % 3 == 0); break;
      case 2: enemy.conditions_.Remove(KindOf(type)); break;
      case 3: enemy.conditions_.Tick(); break;
      // Damage of 0 to 2 covers hits that end Slumber but not Freeze as well as hits that end
      // both.
      case 4: enemy.conditions_.RemoveEndedByDamage(orrin::test::PlainHit(enemy, static_cast<int32_t>(random() % 3)));
        break;
      default: Move(map_, player, static_cast<int>(random() % 14), static_cast<int>(random() % 7)); break;
    }
    // HP is set anew each step, between 1 and 1000, so the enemy enters its turn alive and
    // Hibernation sometimes reaches full HP and ends.
    enemy.hp_ = static_cast<int32_t>(random() % 1000) + 1;
    // Reads the next draw from a copy of the engine, leaving the real one where it was, so
    // OnOwnerTurn gets this same value. Any game draw placed between here and that call would make
    // the prediction wrong.
    const uint32_t nextDraw = GameRandom::Instance().withEngine([](std::mt19937& engine) {
      std::mt19937 copy = engine;
      return static_cast<uint32_t>(copy());
    });
    // Must be worked out before OnOwnerTurn, which uses the draw. For example, a draw of 1324
    // gives 24 and takes the turn, 1325 gives 25 and does not.
    const bool melancholy = enemy.HasCondition(T::Melancholic) && nextDraw % 100 < 25;
    enemy.conditions_.OnOwnerTurn();
    // Read after OnOwnerTurn, because that call can itself end a kind such as Hibernation or
    // Sheltered, and the bit must then already be clear.
    const bool holds = enemy.HasCondition(T::Sleep) || enemy.HasCondition(T::Dozing) ||
                       enemy.HasCondition(T::Slumber) || enemy.HasCondition(T::Hibernation) ||
                       enemy.HasCondition(T::Freeze) || enemy.HasCondition(T::Sheltered) || melancholy;
    std::string live;
    for (Condition* c : enemy.conditions_.GetLiveConditions()) live += " " + std::to_string(c->GetType());
    ASSERT_EQ(Incapacitated(enemy), holds) << "step " << step << ", live" << live << ", melancholy " << melancholy;
  }
}

}  // namespace

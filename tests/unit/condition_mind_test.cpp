// The mind, senses and sealing kinds: the one Scapegoat holder, Sealed's
// clean-up, Melancholic's lost turns and spread, Trip's substitute looks,
// Mute's silence and the durations by category.
#include <gtest/gtest.h>

#include <memory>

#include "game/condition/conditionholders.h"
#include "game/condition/conditionset.h"
#include "game/files/binaryio.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/sound/soundoutput.h"
#include "support/condition_floor.h"

namespace {

using T = eConditionType;
using C = eActorCategory;

// The holders live in one process-wide object, so a pointer set by one test would still be there
// for the next. Both ends of a test therefore put back a fresh, empty ConditionHolders.
class MindKindsTest : public orrin::test::ConditionFloorTest {
 protected:
  void SetUp() override {
    ConditionFloorTest::SetUp();
    ConditionHolders::getInstance() = ConditionHolders{};
  }
  void TearDown() override {
    ConditionFloorTest::TearDown();
    // The reset comes after the base teardown, so whatever taking the floor down does to the
    // holders is overwritten too.
    ConditionHolders::getInstance() = ConditionHolders{};
  }
};

TEST_F(MindKindsTest, OneScapegoatHolderAtATime) {
  CActor& first = Put(C::Enemy, 3, 3);
  CActor& second = Put(C::Boss, 5, 3);
  // A duration of -1 asks for the kind's own default, which for Scapegoat is the 15 checked below.
  // The last argument is the overwrite flag, off here.
  first.conditions_.Add(KindOf(T::Scapegoat), -1, false);
  EXPECT_EQ(ConditionHolders::getInstance().scapegoat, &first);
  EXPECT_TRUE(first.HasState(ActorState::ScapegoatLook));
  EXPECT_EQ(SlotOf(first, T::Scapegoat).duration, 15);
  // Adding the kind to a second actor has three effects on what was there: the first loses the
  // condition, loses its look flag, and the holder pointer moves. The flag is checked apart from
  // the condition because it is kept in the actor's state flags.
  second.conditions_.Add(KindOf(T::Scapegoat), -1, false);
  EXPECT_FALSE(first.HasCondition(T::Scapegoat));
  EXPECT_FALSE(first.HasState(ActorState::ScapegoatLook));
  EXPECT_TRUE(second.HasCondition(T::Scapegoat));
  EXPECT_EQ(ConditionHolders::getInstance().scapegoat, &second);
  second.conditions_.Remove(KindOf(T::Scapegoat));
  EXPECT_EQ(ConditionHolders::getInstance().scapegoat, nullptr);

  // A holder that leaves the floor clears the holder with it.
  second.conditions_.Add(KindOf(T::Scapegoat), -1, false);
  objects_->ReleaseAll(false);
  EXPECT_EQ(ConditionHolders::getInstance().scapegoat, nullptr);

  // Given to a sheltered actor (here the one the record made), its shelter ends.
  CActor& hidden = Put(C::Enemy, 3, 3);
  // Both kinds are set without their start step so that they can stand side by side. The explicit
  // Apply below then runs Scapegoat's start, and that step is what ends Sheltered.
  orrin::test::SetCondition(hidden, T::Sheltered, true);
  orrin::test::SetCondition(hidden, T::Scapegoat, true);
  hidden.conditions_.Find(KindOf(T::Scapegoat))->Apply(-1);
  EXPECT_FALSE(hidden.HasCondition(T::Sheltered));

  // After a load the holder is the first actor of the list that has it.
  CActor& later = Put(C::Enemy, 6, 3);
  orrin::test::SetCondition(later, T::Scapegoat, true);
  // Both listed actors have Scapegoat, and hidden was put on the floor earlier, yet later wins
  // because it stands first in the list. The order of the list decides, not the order of creation.
  ConditionHolders::getInstance().Reestablish({&later, &hidden});
  EXPECT_EQ(ConditionHolders::getInstance().scapegoat, &later);
}

// A loaded condition does not start, so the load of an actor sets the
// holders again from the floor's actors: the first listed with each kind.
TEST_F(MindKindsTest, LoadingAnActorFindsTheHoldersAgain) {
  CActor& source = Put(C::Enemy, 3, 3);
  source.conditions_.Add(KindOf(T::Scapegoat), -1, false);
  source.conditions_.Add(KindOf(T::CounterCurse), -1, false);
  BinaryWriter record;
  source.Save(record);
  // The record is written while the conditions are active, and they are removed afterwards. With
  // both holders asserted empty, a holder seen after the load can have come from the load alone.
  source.conditions_.RemoveAll();
  ASSERT_EQ(ConditionHolders::getInstance().scapegoat, nullptr);
  ASSERT_EQ(ConditionHolders::getInstance().counterCurse, nullptr);

  CActor& loaded = Put(C::Enemy, 5, 3);
  BinaryReader reader(record.Data(), 0);
  loaded.Load(reader);
  ASSERT_TRUE(loaded.HasCondition(T::Scapegoat) && loaded.HasCondition(T::CounterCurse));
  EXPECT_EQ(ConditionHolders::getInstance().scapegoat, &loaded);
  EXPECT_EQ(ConditionHolders::getInstance().counterCurse, &loaded);
  EXPECT_EQ(ConditionHolders::getInstance().counterGrudge, nullptr);

  // A record without them leaves no holder behind.
  BinaryWriter bare;
  // The source lost its conditions in RemoveAll above, so this second record is bare. The loaded
  // actor still has both kinds from the first load, so loading again must drop them and empty the
  // holders as well.
  source.Save(bare);
  BinaryReader bareReader(bare.Data(), 0);
  loaded.Load(bareReader);
  EXPECT_FALSE(loaded.HasCondition(T::Scapegoat));
  EXPECT_EQ(ConditionHolders::getInstance().scapegoat, nullptr);
  EXPECT_EQ(ConditionHolders::getInstance().counterCurse, nullptr);
}

TEST_F(MindKindsTest, SealedKeepsOnlyWhatItMustAndLeavesOneAction) {
  CActor& actor = Put(C::Player, 10, 3);
  // (Invincible and MightyGuard, which Sealed also keeps, refuse it as a bad kind.)
  const T given[] = {T::Strong, T::Poisoning, T::Quick2, T::Curse, T::Silence, T::Speedrun,
                     T::StandLongUse, T::PIrreversible, T::Blind};
  // The mix is set up without Add, so no start step or immunity of one kind disturbs another
  // before Sealed arrives.
  for (T type : given) orrin::test::SetCondition(actor, type, true);
  actor.ClearActionPoints();
  // The points are cleared first so that these 300 are the whole stock when Sealed starts. The
  // action count of exactly 1 checked further down is what Sealed leaves of them.
  actor.AddActionPoints(300);
  actor.conditions_.Add(KindOf(T::Sealed), -1, false);
  for (T type : given) {
    const bool kept = type == T::Curse || type == T::Silence || type == T::Speedrun ||
                      type == T::StandLongUse || type == T::PIrreversible;
    EXPECT_EQ(actor.HasCondition(type), kept) << KindOf(type);
  }
  EXPECT_TRUE(actor.HasCondition(T::Sealed));
  EXPECT_NE(SlotOf(actor, T::Sealed).flags & ConditionSlotFlag::NoExpiry, 0);
  EXPECT_EQ(actor.GetActionCount(), 1);

  // Silence on an enemy is Sealed; Sealed ending hands back the Quick actions.
  CActor& enemy = Put(C::Enemy, 12, 3);
  enemy.conditions_.Add(KindOf(T::Silence), -1, false);
  EXPECT_TRUE(enemy.HasCondition(T::Sealed) && !enemy.HasCondition(T::Silence));
  orrin::test::SetCondition(enemy, T::Quick2, true);
  // Quick2 was set without its start step, so the speed is worked out by hand here. Sealed is
  // still active and holds the result at Normal.
  enemy.RecalcSpeed();
  EXPECT_EQ(enemy.speedType_, eSpeedType::Normal) << "sealed, Quick2 does not count";
  enemy.ClearActionPoints();
  enemy.AddActionPoints(100);
  // No RecalcSpeed follows this call: ending Sealed must do that itself. The 100 points added
  // while sealed then count as 3 actions at Quick2 speed.
  enemy.conditions_.Remove(KindOf(T::Sealed));
  EXPECT_EQ(enemy.speedType_, eSpeedType::Quick2);
  EXPECT_EQ(enemy.GetActionCount(), 3);
}

TEST_F(MindKindsTest, MelancholicLosesTurnsAndSpreadsOnDrawsBelowTwentyFive) {
  struct Case {
    uint32_t draw;
    bool takes;
  };
  // The four draws sit at the ends and on both sides of the limit: 0 and 24 cost the turn and
  // spread the condition, 25 and 99 do neither. One draw settles both effects, so all checks of a
  // round share the same expected value.
  for (const Case c : {Case{0, true}, Case{24, true}, Case{25, false}, Case{99, false}}) {
    // The sad actor stands at 4,3. East and south are direct neighbours, and south is a Player, so
    // the spread crosses sides. Already and guarded are also next to it but must stay as they are,
    // while far is four cells off.
    CActor& sad = Put(C::Enemy, 4, 3);
    CActor& east = Put(C::Enemy, 5, 3);
    CActor& south = Put(C::Player, 4, 4);
    CActor& already = Put(C::Enemy, 3, 3);
    CActor& guarded = Put(C::Enemy, 3, 2);
    CActor& far = Put(C::Enemy, 8, 3);
    sad.conditions_.Add(KindOf(T::Melancholic), -1, false);
    EXPECT_EQ(SlotOf(sad, T::Melancholic).duration, 5);
    // It gets 3 turns instead of the default 5, so a spread that applied the condition again would
    // show up as a changed duration.
    already.conditions_.Add(KindOf(T::Melancholic), 3, false);
    orrin::test::SetCondition(guarded, T::Invincible, true);
    // The draw is seeded after the setup and right before the turn, so that the turn's chance
    // check is the one to use it.
    orrin::test::SeedGameDraws({orrin::test::PercentDraw(c.draw)});
    sad.conditions_.OnOwnerTurn();
    EXPECT_EQ((sad.conditions_.GetFlags() & ConditionSetFlag::Incapacitated) != 0, c.takes) << "draw " << c.draw;
    EXPECT_EQ(east.HasCondition(T::Melancholic), c.takes) << "draw " << c.draw;
    EXPECT_EQ(south.HasCondition(T::Melancholic), c.takes) << "draw " << c.draw;
    if (c.takes) {
      EXPECT_EQ(SlotOf(east, T::Melancholic).duration, 5);
    }
    EXPECT_EQ(SlotOf(already, T::Melancholic).duration, 3) << "already melancholic: left alone";
    EXPECT_FALSE(guarded.HasCondition(T::Melancholic)) << "immunity holds";
    EXPECT_FALSE(far.HasCondition(T::Melancholic));
    objects_->ReleaseAll(false);
  }
}

TEST_F(MindKindsTest, TripGivesTheOthersTheSubstituteLookAndTakesItBack) {
  CActor& player = Put(C::Player, 3, 3);
  CActor& enemy = Put(C::Enemy, 5, 3);
  CActor& partner = Put(C::Friend, 4, 4);
  player.conditions_.Add(KindOf(T::Trip), -1, false);
  EXPECT_EQ(SlotOf(player, T::Trip).duration, 20);
  EXPECT_FALSE(player.HasState(ActorState::CommonLook));
  EXPECT_TRUE(enemy.HasState(ActorState::CommonLook) && partner.HasState(ActorState::CommonLook));
  player.conditions_.Remove(KindOf(T::Trip));
  EXPECT_FALSE(enemy.HasState(ActorState::CommonLook) || partner.HasState(ActorState::CommonLook));

  // A hidden owner changes nobody's look; on an enemy Trip is Confusion.
  player.stateFlags_ |= ActorState::Hidden;
  player.conditions_.Add(KindOf(T::Trip), -1, false);
  EXPECT_FALSE(enemy.HasState(ActorState::CommonLook));
  enemy.conditions_.Add(KindOf(T::Trip), -1, false);
  EXPECT_TRUE(enemy.HasCondition(T::Confusion) && !enemy.HasCondition(T::Trip));
  // Confusion that comes from Trip keeps Trip's default of 20 turns, while Confusion added
  // directly to the partner below gets its own default of 10.
  EXPECT_EQ(SlotOf(enemy, T::Confusion).duration, 20);
  partner.conditions_.Add(KindOf(T::Confusion), -1, false);
  EXPECT_EQ(SlotOf(partner, T::Confusion).duration, 10);
}

TEST_F(MindKindsTest, MuteSilencesTheGameUntilItEndsOrItsSourceLeaves) {
  CSoundManager sounds(std::make_shared<FrameworkSoundOutput>());
  GameServices::getInstance().sounds = &sounds;
  CActor& player = Put(C::Player, 3, 3);
  CActor& source = Put(C::Enemy, 5, 3);
  CActor& enemy = Put(C::Enemy, 6, 3);
  enemy.conditions_.Add(KindOf(T::Mute), -1, false);
  EXPECT_FALSE(sounds.isMuted()) << "only the player's Mute silences the game";
  player.conditions_.Add(KindOf(T::Mute), -1, false);
  EXPECT_TRUE(sounds.isMuted());
  EXPECT_EQ(SlotOf(player, T::Mute).duration, 20);
  player.conditions_.Find(KindOf(T::Mute))->SetSourceActor(&source);
  // The first list leaves out the source, so Mute stays. The second names it beside another actor,
  // and one match is enough to end the condition and bring the sound back.
  player.conditions_.RemoveBySourceList({&enemy});
  EXPECT_TRUE(player.HasCondition(T::Mute));
  player.conditions_.RemoveBySourceList({&enemy, &source});
  EXPECT_FALSE(player.HasCondition(T::Mute));
  EXPECT_FALSE(sounds.isMuted());
  player.conditions_.Add(KindOf(T::Mute), 2, false);
  // Running out must lift the silence just as removal does: a duration of 2 ends on the second
  // tick, and the manager is no longer muted.
  EXPECT_EQ(TicksToEnd(player, T::Mute, 10), 2);
  EXPECT_FALSE(sounds.isMuted());
  // The sound manager is a local of this test, so the service pointer is cleared before the object
  // goes out of scope.
  GameServices::getInstance().sounds = nullptr;
}

TEST_F(MindKindsTest, DurationsOfThePlainKinds) {
  struct Case {
    const char* what;
    C category;
    T type;
    int duration;
    int ticks;  // 0: never runs out
  };
  const Case cases[] = {
      {"Blind", C::Player, T::Blind, -1, 15},
      {"Berserk", C::Enemy, T::Berserk, -1, 20},
      {"Unhinged", C::Enemy, T::Unhinged, -1, 100},
      {"Bind", C::Player, T::Bind, -1, 10},
      {"Amnesia", C::Player, T::Amnesia, -1, 100},
      {"Stealth", C::Player, T::Stealth, -1, 20},
      {"Silence", C::Player, T::Silence, -1, 0},
      {"StealthEx, 0", C::Player, T::StealthEx, 0, 0},
      {"StealthEx, 3", C::Player, T::StealthEx, 3, 3},
  };
  // Turns are counted by ticking instead of reading the slot. The limit of 200 lies above the
  // longest expected run of 100, so a result of 0 means the kind outlasted it. The assertion that
  // it took hold keeps a refused condition from being mistaken for an endless one.
  for (const Case& c : cases) {
    CActor& actor = Put(c.category, 10, 3);
    actor.conditions_.Add(KindOf(c.type), c.duration, false);
    ASSERT_TRUE(actor.HasCondition(c.type)) << c.what;
    EXPECT_EQ(TicksToEnd(actor, c.type, 200), c.ticks) << c.what;
    objects_->ReleaseAll(false);
  }
  CActor& actor = Put(C::Enemy, 10, 3);
  actor.conditions_.Add(KindOf(T::Unhinged), -1, false);
  actor.conditions_.Add(KindOf(T::Berserk), -1, false);
  EXPECT_FALSE(actor.HasCondition(T::Unhinged)) << "Berserk ends Unhinged";
  actor.conditions_.Add(KindOf(T::Weaken), -1, false);
  actor.conditions_.Add(KindOf(T::Stealth), -1, false);
  EXPECT_FALSE(actor.HasCondition(T::Weaken)) << "Stealth ends Weaken";
}

}  // namespace

// The beam cards' lanes (through walls to the map's edge, the five-cell
// lanes of the growl, the user's side and bystanders spared, a user without
// a cell) and the condition cards (none after a blow that deals nothing,
// the rose's Stealth for the player's side, the dolls' war on summoned dolls
// anywhere, the humors' independent draws, the cyclone's chant after its
// brandish).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "game/command/cmdobject.h"
#include "game/actor/actorparams.h"
#include "game/attack/beamcards.h"
#include "game/attack/conditioncards.h"
#include "support/card_floor.h"

namespace orrin::test {
namespace {

using C = eActorCategory;
using Actors = std::vector<CActor*>;

// Puts actors at chosen cells, runs spell cards against them and checks who is struck, who gains a
// condition and which steps are queued. A card is prepared first, and CanExecute follows where its
// targets are needed; these can then be read in order. To see the effects, the card is executed
// into a sequence and the steps are played. Tests of the presentation push the steps and inspect
// them without playing them. Actors placed in a loop are released at its end, so the next pass can
// use the same cells.
class BeamConditionCardTest : public CardFloorTest {
 protected:
  // The collected order is kept, so comparing the result checks the order of the lanes as well as
  // who is in them. Nothing is executed, but the user may have been turned.
  Actors targetsOf(CAttackSpellMethod& card, CActor& user, CActor* target = nullptr) {
    card.Prepare(&user, target, nullptr);
    EXPECT_TRUE(card.CanExecute());
    Actors out;
    for (IGameObj* obj : card.targets_) out.push_back(AsActor(obj));
    return out;
  }
  // The whole card, shown or not, from 0.5 s on; the steps are played.
  void cast(CAttackSpellMethod& card, CActor& user, bool shown) {
    CCommandController sequence;
    card.Prepare(&user, nullptr, &sequence);
    // A failure here leaves this helper alone; the calling test goes on with its own checks.
    ASSERT_TRUE(card.CanExecute());
    card.shown_ = shown;
    card.ExecuteFrom(0.5f);
    play(sequence);
  }
  void wall(int col, int row) { map_.GetCell(col, row)->SetCellType(CellTypeOf('#')); }
};

TEST_F(BeamConditionCardTest, TheDarkSparkTurnsAndStrikesThroughWallsToTheMapsEdge) {
  CActor& aimed = Put(C::Enemy, 5, 2);
  CActor& behindWall = Put(C::Enemy, 10, 2);
  // The wall stands in row 2 between the enemies in columns 5 and 10, so the second one is struck
  // only if the beam passes through it.
  wall(8, 2);
  CActor& farEnd = Put(C::Boss, 13, 3);   // the lane through (3, 3)
  Put(C::Enemy, 13, 5);                   // beside the beam
  Put(C::Friend, 4, 1);                   // the user's side
  CActor& bystander = Put(C::NonPlayer, 6, 4);
  player_->facing_ = 0;
  CDarkSparkMethod card;
  EXPECT_EQ(targetsOf(card, *player_, &aimed), (Actors{&aimed, &behindWall, &farEnd}))
      << "lane by lane, outward along each";
  EXPECT_EQ(player_->facing_, 2) << "turned east to its target";

  // A bystander strikes every other live actor on its lanes.
  bystander.facing_ = 6;
  CActor& west = Put(C::Friend, 1, 4);
  CActor& westEnemy = Put(C::Enemy, 0, 3);
  // Facing west from (6, 4), row 4 lies straight ahead and comes first, then row 3. The enemy at
  // (5, 2) is two rows off and still struck, so the beam reaches two lanes to that side.
  EXPECT_EQ(targetsOf(card, bystander), (Actors{&west, &westEnemy, &aimed, player_}));
}

TEST_F(BeamConditionCardTest, ADarkSparkUserWithoutACellCollectsNothingButHasTurned) {
  CActor& target = Put(C::Enemy, 5, 2);
  CActor* adrift = objects_->CreateActor(static_cast<int>(C::Friend), 1, 0, 1, 0);
  adrift->hp_ = 10;
  // Column -1 is off the map, so no lane can start from here. The direction to (5, 2) is still
  // known, and the facing goes from 6 to 2.
  adrift->SetPoints({-1, 2});
  adrift->facing_ = 6;
  CDarkSparkMethod card;
  EXPECT_TRUE(targetsOf(card, *adrift, &target).empty());
  EXPECT_EQ(adrift->facing_, 2);
}

TEST_F(BeamConditionCardTest, TheSparksPresentationFollowsTheFacingAfterTheTurn) {
  CActor& target = Put(C::Enemy, 2, 5);
  CDarkSparkMethod card;
  CCommandController sequence;
  card.Prepare(player_, &target, &sequence);
  // Called so that the user has turned before the steps are pushed; the motion is 25 plus the
  // facing, 29 for south. Pushed earlier, it could show the old facing.
  card.CanExecute();
  card.PushCardPresentation(sequence, 0.5f);
  ASSERT_GT(sequence.GetStepCount(), 0u);
  const auto* motion = dynamic_cast<const CCmdPlayAnim*>(sequence.GetStep(0));
  ASSERT_NE(motion, nullptr);
  EXPECT_EQ(motion->GetAnimation(), 25 + 4) << "the skill motion of facing south";
}

TEST_F(BeamConditionCardTest, TheGrowlsThreeLanesRunFiveCellsAlongTheFacing) {
  // North-east from (3, 6): the diagonals through (4, 5), (3, 5) and (4, 6).
  CActor& user = Put(C::Friend, 3, 6);
  user.facing_ = 1;
  // Each step goes one column east and one row north: (4, 5), (5, 4), (6, 3), (7, 2), (8, 1). The
  // enemy at (9, 0) would be the sixth cell.
  CActor& fifth = Put(C::Enemy, 8, 1);   // first lane, fifth cell
  Put(C::Enemy, 9, 0);                   // first lane, sixth cell
  Put(C::Friend, 6, 3);                  // first lane: the user's side
  CActor& second = Put(C::Enemy, 4, 4);  // second lane
  CActor& near = Put(C::Boss, 5, 5);     // third lane, second cell
  CActor& far = Put(C::Enemy, 6, 4);     // third lane, third cell
  Put(C::Enemy, 3, 3);                   // off every lane
  CDragonsGrowlMethod card;
  // The lane ahead comes first, then the one through (3, 5), then the one through (4, 6); within a
  // lane the nearer target comes first.
  EXPECT_EQ(targetsOf(card, user), (Actors{&fifth, &second, &near, &far}));
  EXPECT_EQ(user.facing_, 1) << "the growl does not turn";

  // The same card is used again, so an empty result also shows that the earlier targets are not
  // kept.
  card.range_ = 0;
  EXPECT_TRUE(targetsOf(card, user).empty()) << "a range of 0 reaches nothing";
}

// The invincible enemy and the ordinary one are struck by the same use. The condition is decided
// for each target, so a blow without damage must not end the card for the next one.
TEST_F(BeamConditionCardTest, ABlowThatDealsNothingGivesNoCondition) {
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "unseen");
    CActor& untouchable = Put(C::Enemy, 3, 3);
    untouchable.conditions_.Add(static_cast<int>(eConditionType::Invincible), 5, true);
    CActor& struck = Put(C::Enemy, 4, 3);
    CHelvarnCycloneMethod card;
    cast(card, *player_, shown);
    EXPECT_FALSE(untouchable.HasCondition(eConditionType::Freeze));
    EXPECT_TRUE(struck.HasCondition(eConditionType::Freeze)) << "the next target still is";
    EXPECT_LT(struck.hp_, 100);
    objects_->Release(&untouchable);
    objects_->Release(&struck);
    // Released actors are destroyed here, before the next pass puts new ones in the same cells.
    objects_->DestroyReleased(nullptr);
  }
}

TEST_F(BeamConditionCardTest, TheRoseHidesThePlayersSideOnlyWhenThePlayerCasts) {
  struct Case {
    const char* what;
    C caster;
    bool hidden;
  };
  const Case cases[] = {{"the player, no foe", C::Player, true}, {"a partner", C::Friend, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CActor& partner = Put(C::Friend, 3, 3);
    CActor& outside = Put(C::Friend, 11, 3);
    // Bound by reference, so the card is cast by the actor on the floor and not by a copy.
    CActor& caster = c.caster == C::Player ? *player_ : partner;
    CCameraShyroseMethod card;
    cast(card, caster, true);
    EXPECT_EQ(player_->HasCondition(eConditionType::Stealth), c.hidden);
    EXPECT_EQ(partner.HasCondition(eConditionType::Stealth), c.hidden);
    EXPECT_FALSE(outside.HasCondition(eConditionType::Stealth)) << "out of the room";
    // The player stays for the next case while the others are replaced; Stealth left over would
    // make the partner's case fail.
    player_->conditions_.Remove(static_cast<int>(eConditionType::Stealth));
    objects_->Release(&partner);
    objects_->Release(&outside);
    objects_->DestroyReleased(nullptr);
  }
}

TEST_F(BeamConditionCardTest, TheDollsWarStrengthensTheUsersSummonedDollsAnywhere) {
  // The return type is written out because a plain auto return would give a copy of the actor, and
  // later changes would miss the one on the floor.
  auto doll = [&](C side, int col, int row, bool summoned) -> CActor& {
    CActor& made = Put(side, col, row);
    made.actorType_ = static_cast<uint16_t>(eActorType::Doll);
    if (summoned) made.stateFlags_ |= ActorState::Summoned;
    return made;
  };
  CActor& far = doll(C::Friend, 12, 6, true);
  CActor& fallen = doll(C::Friend, 3, 4, true);
  // Health of 0 does not exclude a summoned doll: it is expected to be strengthened like the
  // living one.
  fallen.hp_ = 0;
  CActor& plain = doll(C::Friend, 4, 4, false);
  CActor& theirs = doll(C::Enemy, 11, 1, true);
  CDollsWarMethod card;
  cast(card, *player_, false);
  for (CActor* strengthened : {&far, &fallen}) {
    EXPECT_TRUE(strengthened->HasCondition(eConditionType::Strong));
    EXPECT_TRUE(strengthened->HasCondition(eConditionType::Strengthening));
  }
  // One lacks the summoned flag and the other is on the enemy's side, so each fails a different
  // condition.
  for (CActor* left : {&plain, &theirs}) {
    EXPECT_FALSE(left->HasCondition(eConditionType::Strong));
    EXPECT_FALSE(left->HasCondition(eConditionType::Strengthening));
  }
}

TEST_F(BeamConditionCardTest, EachTargetOfTheHumorsDrawsItsOwnCondition) {
  const eConditionType humors[] = {eConditionType::Sleep, eConditionType::Freeze, eConditionType::Bind,
                                   eConditionType::Blind};
  // Each entry holds the distinct conditions given in one use. One draw shared by all targets
  // would give entries of size 1; Sleep, Sleep and Bind would give size 2.
  std::set<std::set<int>> uses;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    GameRandom::Instance().setSeed(seed);
    Actors foes = {&Put(C::Enemy, 3, 3), &Put(C::Enemy, 4, 3), &Put(C::Enemy, 4, 2)};
    // High health keeps the targets alive through the blow, so their conditions can be counted
    // afterwards.
    for (CActor* foe : foes) foe->hp_ = foe->maxHp_ = 1000;
    CFourHumorsPossessionMethod card;
    cast(card, *player_, false);
    std::set<int> given;
    for (CActor* foe : foes) {
      int count = 0;
      for (eConditionType humor : humors) {
        if (foe->HasCondition(humor)) {
          ++count;
          given.insert(static_cast<int>(humor));
        }
      }
      EXPECT_EQ(count, 1) << "one of the four on each target";
      objects_->Release(foe);
    }
    objects_->DestroyReleased(nullptr);
    uses.insert(given);
  }
  bool mixed = false;
  for (const auto& given : uses) mixed = mixed || given.size() >= 2;
  // One mixed use among the eight seeds is enough, since separate draws may also agree by chance.
  EXPECT_TRUE(mixed) << "targets of one use draw apart";
}

TEST_F(BeamConditionCardTest, TheCyclonesChantWaitsForItsBrandish) {
  player_->actorType_ = static_cast<uint16_t>(eActorType::Wallestre);
  CHelvarnCycloneMethod card;
  CCommandController sequence;
  card.Prepare(player_, nullptr, &sequence);
  card.PushCardPresentation(sequence, 0.5f);
  // Other kinds of step are skipped, so the indexes below count animations alone. The pointers
  // belong to the sequence and last as long as it does.
  std::vector<const CCmdPlayAnim*> anims;
  for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
    if (const auto* anim = dynamic_cast<const CCmdPlayAnim*>(sequence.GetStep(i))) anims.push_back(anim);
  }
  ASSERT_EQ(anims.size(), 2u);
  EXPECT_EQ(anims[0]->GetAnimation(), 45);
  // The blocking brandish holds back what follows, so the chant starts after it; without that the
  // two motions would start together.
  EXPECT_TRUE(anims[0]->IsBlocking()) << "closes its group";
  EXPECT_EQ(anims[1]->GetAnimation(), 46);
  EXPECT_FALSE(anims[1]->IsBlocking());
}

}  // namespace
}  // namespace orrin::test

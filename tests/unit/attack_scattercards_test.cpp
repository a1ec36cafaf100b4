// The scatter and strengthen cards and the room-wide damage cards: the
// lunarabbit march's rooms (never the caster's, never room 0 from a
// corridor), who stays, its timing and a floor without rooms; the
// strengthening cards' sides by caster; the macro burst's flight only for
// its owner as the player, ending on its cell; the onbashira's fixed length
// and impact points; the melancholy mask's raise only for the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/actor/actorflags.h"
#include "game/attack/roomdamagecards.h"
#include "game/attack/scattercards.h"
#include "game/dungeon/effect.h"
#include "game/item/orbdata.h"
#include "support/card_floor.h"
#include "support/dungeon_floor.h"

namespace orrin::test {
namespace {

using C = eActorCategory;

class ScatterCardTest : public CardFloorTest {
 protected:
  void SetUp() override {
    // The base comes first: it sets up the floor that the rooms below are added to, and its room
    // has to be room 0.
    CardFloorTest::SetUp();
    // Three more rooms east of the fixture's room 0 (columns 1..7); column 8
    // stays a corridor.
    AddTestRoom(map_, 9, 1, 10, 2);
    AddTestRoom(map_, 12, 1, 13, 2);
    // With this one the floor has four rooms, so a march out of room 0 has three to choose from.
    // The outsider of a later test stands in it, on (9, 5).
    AddTestRoom(map_, 9, 4, 13, 6);
  }
  // An actor that may step on the floor's cells (the fixture's stand-ins
  // walk nowhere), so that the march can find it a cell.
  CActor& walker(eActorCategory category, int col, int row, int32_t hp = 100) {
    CActor& actor = Put(category, col, row, hp);
    // The value is set for the terrain class of the actor's starting cell alone, so the rooms
    // added above have to share that class for the march to find a cell there.
    actor.SetTerrainValue(map_.GetCell(col, row)->GetTerrainClass(), 1);
    return actor;
  }
};

TEST(MarchRoomTest, TheMarchNeverPicksTheCastersRoomNorRoomZeroFromACorridor) {
  struct Case {
    const char* what;
    int home, rooms;
    // Compared as a whole: a room missing from the draws fails as much as one too many.
    std::set<int> picked;  // every room the draws pick
  };
  // From a room, any other room may come up: room 2 of five gives 0, 1, 3 and 4. A corridor is
  // home -1 and leaves out room 0, as if the caster stood there. With a single room nothing else
  // is left, so 0 is the answer even for a caster inside it, and without rooms the answer is -1.
  const Case cases[] = {
      {"room 2 of five", 2, 5, {0, 1, 3, 4}},
      {"room 0 of four", 0, 4, {1, 2, 3}},
      {"a corridor, four rooms", -1, 4, {1, 2, 3}},
      {"the only room", 0, 1, {0}},
      {"a corridor, one room", -1, 1, {0}},
      {"no rooms", -1, 0, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<int> picked;
    // One choice for each of sixty fixed seeds: the draws vary between seeds but are the same in
    // every run.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      GameRandom::Instance().setSeed(seed);
      picked.insert(CLunarabbitMarchMethod::ChooseRoom(c.home, c.rooms));
    }
    EXPECT_EQ(picked, c.picked);
  }
}

TEST_F(ScatterCardTest, BossesHeavyShieldsAndTheUnmovableStayButAreStruck) {
  CActor& foe = walker(C::Enemy, 4, 3, 500);
  CActor& boss = walker(C::Boss, 5, 3, 500);
  CActor& unmovable = walker(C::Enemy, 6, 3, 500);
  // The stable flags are a bit mask indexed by the state's number; the or keeps the flags the
  // actor already has.
  unmovable.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidMove);
  CActor& shielded = walker(C::Enemy, 4, 4, 500);
  IItemImpl& shield = wear(shielded, eEquipSlot::Shield);
  orb(shield, eOrbType::Heavy);
  CActor& partner = walker(C::Friend, 3, 3);
  // Put without the walker's terrain value, since an actor in another room is not to be carried
  // anyway.
  CActor& outside = Put(C::Enemy, 9, 5, 500);  // another room
  CLunarabbitMarchMethod card;
  // Carries is asked without a sequence and before CanExecute: it judges an actor by itself and
  // does not need the list of targets.
  card.Prepare(player_, nullptr, nullptr);
  EXPECT_TRUE(card.Carries(foe));
  EXPECT_TRUE(card.Carries(partner)) << "the caster's own side too";
  EXPECT_FALSE(card.Carries(*player_));
  EXPECT_FALSE(card.Carries(boss));
  EXPECT_FALSE(card.Carries(unmovable));
  EXPECT_FALSE(card.Carries(shielded));
  EXPECT_FALSE(card.Carries(outside));

  CCommandController sequence;
  // Prepared a second time, now with a sequence to queue the cast into.
  card.Prepare(player_, nullptr, &sequence);
  ASSERT_TRUE(card.CanExecute());
  card.shown_ = true;
  // The cast is queued here; the strikes and the carrying off happen when the sequence is played.
  card.ExecuteFrom(0.0f);
  play(sequence);
  // Staying and being struck are separate: the three are exempt from the move only, so they are
  // still in room 0 but have lost hit points.
  for (CActor* stays : {&boss, &unmovable, &shielded}) {
    EXPECT_EQ(map_.GetRoomIndex(stays->GetPoints().x, stays->GetPoints().y), 0);
    EXPECT_LT(stays->hp_, 500) << "struck all the same";
  }
  // The draw decides which room they land in, so the test asks only that they have left room 0.
  EXPECT_NE(map_.GetRoomIndex(foe.GetPoints().x, foe.GetPoints().y), 0);
  EXPECT_NE(map_.GetRoomIndex(partner.GetPoints().x, partner.GetPoints().y), 0);
  clearActors({&foe, &boss, &unmovable, &shielded, &partner, &outside});
}

TEST_F(ScatterCardTest, ThePlayersMarchStrikesAtOneSecondAndCarriesOffThreeTenthsLater) {
  CActor& foe = walker(C::Enemy, 4, 3, 500);
  CLunarabbitMarchMethod card;
  CCommandController sequence;
  card.Prepare(player_, nullptr, &sequence);
  ASSERT_TRUE(card.CanExecute());
  card.shown_ = true;
  card.ExecuteFrom(0.0f);
  // Still the starting cell, although the card has been executed: the move waits in the sequence.
  const Orrin::Primitive::QzPoint home = foe.GetPoints();
  float struck = -1.0f;
  float moved = -1.0f;
  sequence.Start();
  // Steps of 0.01 s show when each change happens; the limit of 200 frames, 2 s, ends the loop
  // even if the sequence does not finish.
  for (int frame = 1; frame <= 200 && !sequence.IsFinished(); ++frame) {
    sequence.Update(0.01f);
    const float now = 0.01f * static_cast<float>(frame);
    // Only the first frame of each change is kept. The -1 means not yet seen, and it fails the
    // checks below if the change never comes.
    if (struck < 0.0f && foe.hp_ < 500) struck = now;
    if (moved < 0.0f && !(foe.GetPoints() == home)) moved = now;
  }
  // The presentation ends at 1.0, the hits land at 1.05, the carry-off follows.
  EXPECT_NEAR(struck, 1.05f, 0.02f);
  // The hits at 1.05 plus 0.3 give 1.35; the tolerance of 0.02 is two frames.
  EXPECT_NEAR(moved, 1.35f, 0.02f);
  // Runs whatever is still queued before the foe is cleared.
  play(sequence);
  clearActors({&foe});
}

TEST_F(ScatterCardTest, AMarchOnAFloorWithoutRoomsLeavesEveryoneInPlace) {
  CDungeonMap bare;
  BuildFloor(bare, {".....", ".....", "....."});
  CActor& foe = Put(C::Enemy, 4, 3);
  CLunarabbitMarchMethod card;
  card.Prepare(player_, nullptr, nullptr);
  // Replaced after Prepare, so that Prepare cannot put another map in its place.
  card.map_ = &bare;
  const Orrin::Primitive::QzPoint before = foe.GetPoints();
  // With no room to go to, CarryOff answers false and must not have touched the position.
  EXPECT_FALSE(card.CarryOff(&foe));
  EXPECT_EQ(foe.GetPoints(), before);
  clearActors({&foe});
}

TEST_F(ScatterCardTest, TheStrengtheningCardsStrengthenTheCastersSideByCaster) {
  struct Case {
    const char* what;
    int entry;
    C caster;
    std::vector<eConditionType> given;  // to the caster and its ally in reach
  };
  // Entry 21 strengthens whichever side casts it. Entry 29 gives both conditions when the player
  // casts it and none for a partner, although a partner is on the player's side.
  const Case cases[] = {
      {"the sculpture of the player", 21, C::Player, {eConditionType::Strengthening}},
      {"the sculpture of an enemy", 21, C::Enemy, {eConditionType::Strengthening}},
      {"the paw of the player", 29, C::Player, {eConditionType::Strong, eConditionType::Strengthening}},
      {"the paw of a partner", 29, C::Friend, {}},
      {"the paw of an enemy", 29, C::Enemy, {}},
  };
  for (const Case& c : cases) {
    for (const bool shown : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (shown ? ", shown" : ", unseen"));
      CActor& caster = c.caster == C::Player ? *player_ : Put(c.caster, 3, 2);
      // The sides follow the caster: an enemy's ally is an enemy and its foe a partner; for the
      // player or a partner it is the other way round.
      CActor& ally = Put(c.caster == C::Enemy ? C::Enemy : C::Friend, 3, 3);
      CActor& foe = Put(c.caster == C::Enemy ? C::Friend : C::Enemy, 4, 3, 500);
      std::unique_ptr<CAttackSpellMethod> card = FindSpellCardMaker(c.entry)();
      castAndPlay(*card, caster, shown);
      for (CActor* actor : {&caster, &ally}) {
        for (eConditionType type : {eConditionType::Strong, eConditionType::Strengthening}) {
          // Both conditions are checked on both actors, so one given in excess fails as well as
          // one left out.
          const bool given = std::find(c.given.begin(), c.given.end(), type) != c.given.end();
          EXPECT_EQ(actor->HasCondition(type), given) << static_cast<int>(type);
          // The player stays from round to round: a condition left by the shown cast would pass
          // for one given by the unseen cast.
          actor->conditions_.Remove(static_cast<int>(type));
        }
      }
      EXPECT_FALSE(foe.HasCondition(eConditionType::Strengthening));
      // The strike does not depend on the strengthening: a paw that gives nothing still costs the
      // foe hit points.
      EXPECT_LT(foe.hp_, 500) << "struck";
      if (&caster == player_) clearActors({&ally, &foe});
      else clearActors({&caster, &ally, &foe});
    }
  }
}

TEST_F(ScatterCardTest, TheMacroBurstFliesOnlyForItsOwnerAsThePlayerAndLandsOnItsCell) {
  for (C category : {C::Player, C::Friend}) {
    SCOPED_TRACE(static_cast<int>(category));
    CActor& caster = category == C::Player ? *player_ : Put(category, 3, 2);
    // Both casters get the owner type, so the category is all that differs between the rounds.
    caster.actorType_ = static_cast<uint16_t>(eActorType::Pelk);
    Put(C::Enemy, 4, 3, 500);
    CMacroBurstMethod card;
    CCommandController sequence;
    card.Prepare(&caster, nullptr, &sequence);
    ASSERT_TRUE(card.CanExecute());
    card.shown_ = true;
    card.ExecuteFrom(0.0f);
    int moves = 0;
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) moves += sequence.GetStep(i)->GetType() == eCommandType::MoveLocation;
    EXPECT_EQ(moves, category == C::Player ? 2 : 0);
    // Worked out from the cell before the flight is played, and not from the current drawing
    // position. For the partner, who has no flight, the same check shows that he is not shifted.
    FloatPoint home{};
    caster.CellToPixel(home, caster.GetPoints());
    play(sequence);
    EXPECT_FLOAT_EQ(caster.pixelPos_.x, home.x);
    EXPECT_FLOAT_EQ(caster.pixelPos_.y, home.y);
    EXPECT_FALSE(caster.HasState(ActorState::ShadowStays));
    if (category == C::Player) {
      EXPECT_EQ(caster.drawLayer_, 1);
    }
  }
}

TEST_F(ScatterCardTest, TheOnbashiraLastsItsFixedTimeAndItsPillarsLandAroundTheCaster) {
  CMeteoricOnbashiraMethod card;
  CCommandController sequence;
  card.Prepare(player_, nullptr, &sequence);
  // The end is the start plus the constant, whatever the play times of the sets.
  EXPECT_FLOAT_EQ(card.PushCardPresentation(sequence, 0.5f), 0.5f + CMeteoricOnbashiraMethod::kLength);
  // Each pillar starts up to the right of where it lands around the caster.
  const FloatPoint offsets[] = {{-27.6f, 36.9f}, {362.4f, -130.1f}, {-463.6f, -103.1f}};
  std::vector<FloatPoint> starts;
  for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
    const auto* held = dynamic_cast<const CCmdHeldEffect*>(sequence.GetStep(i));
    // Other held effects may be in the sequence, so the pillars are picked out by their effect
    // type. They are compared in queue order, which has to match the offsets above.
    if (held != nullptr && held->GetEffect()->GetEffectType() == static_cast<int>(eEffectType::Meteobashira)) {
      starts.push_back(held->GetEffect()->pixelPos_);
    }
  }
  ASSERT_EQ(starts.size(), 3u);
  for (size_t i = 0; i < starts.size(); ++i) {
    // The first pillar lands 27.6 left of the caster and 36.9 below, and starts at -27.6 + 556.8 =
    // 529.2 to the right and 36.9 - 642.9 = -606, above him.
    EXPECT_NEAR(starts[i].x - player_->pixelPos_.x, offsets[i].x + 556.8f, 1e-3f) << "pillar " << i;
    EXPECT_NEAR(starts[i].y - player_->pixelPos_.y, offsets[i].y - 642.9f, 1e-3f) << "pillar " << i;
  }
}

TEST_F(ScatterCardTest, TheMelancholyMaskRaisesOnlyForItsOwnerAsThePlayer) {
  for (C category : {C::Player, C::Friend}) {
    SCOPED_TRACE(static_cast<int>(category));
    CActor& caster = category == C::Player ? *player_ : Put(category, 3, 2);
    caster.actorType_ = static_cast<uint16_t>(eActorType::PlayerNevelisk);
    CMelancholyMaskMethod card;
    CCommandController sequence;
    card.Prepare(&caster, nullptr, &sequence);
    // Only the presentation is pushed, without CanExecute, as the raise depends on the caster and
    // not on targets.
    card.PushCardPresentation(sequence, 0.5f);
    int anims = 0;
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) anims += sequence.GetStep(i)->GetType() == eCommandType::PlayAnim;
    EXPECT_EQ(anims, category == C::Player ? 2 : 0);
  }
}

}  // namespace
}  // namespace orrin::test

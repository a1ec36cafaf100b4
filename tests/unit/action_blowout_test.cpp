// The knock-back: who is moved, how far, what stops it and who is hurt, the
// order and timing of objects knocked the same way, turbulent air carrying
// floaters off, the unseen form applied at once, the death record of a
// collision kill and the player's orbs shaken loose.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/actor/actorflags.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"
#include "support/weapon_floor.h"

namespace orrin::test {
namespace {

// Direction 2 adds one to x per cell, so a knock started with it stays in its row and the tests
// can judge the result by column alone.
constexpr int kKnockEast = 2;

// Knock runs the action from the fixture instead of through the action manager, so a test can set
// options on it beforehand and read its entries afterwards. The entries hold plain pointers to
// actors and cells, which are valid only while the current floor stands.
class BlowOutTest : public WeaponFloorTest {
 protected:
  void SetUp() override {
    WeaponFloorTest::SetUp();
    action_.reset();
    FloorPopulation population;
    population.objects = objects;
    population.makeLandform = [this](int32_t type) { return objects->CreateLandform(type); };
    map.SetPopulation(population);
    // A fixed seed makes the draws of the game generator repeat from run to run. The orb test sets
    // its own seed later, just before its knock.
    GameRandom::Instance().setSeed(5);
  }
  void TearDown() override {
    // The action goes before the base fixture takes down the floor, because its entries point at
    // actors and cells of that floor.
    action_.reset();
    WeaponFloorTest::TearDown();
  }

  // Starts the knock-back and plays it out as the action manager would;
  // answers whether it was kept to play (false: applied unseen and dropped).
  bool Knock(std::unique_ptr<CBlowOutAction> action) {
    action_ = std::move(action);
    const bool played = action_->Start();
    // Copied after Start and before the first Update, so the tests see the plan as Start left it.
    // Start can shorten the list: the test with a released object counts two entries before it and
    // one here.
    lastEntries_ = action_->GetEntries();
    if (played) {
      action_->Begin();
      // The work is done in the loop condition, as Update answers true once the action has
      // finished. The limit of 2000 frames turns an action that never ends into a failed
      // expectation below instead of a hanging test.
      for (int frame = 0; frame < 2000 && !action_->Update(kFrame); ++frame) {
      }
      EXPECT_TRUE(action_->GetSequence().IsFinished());
    }
    // The knock-back itself was never handed to the manager. This plays out whatever else waits
    // there, for a seen and an unseen knock alike, before the test looks at the floor.
    EXPECT_TRUE(RunActions());
    return played;
  }
  // The argument selects which lines come back: true gives those kept for the backlog only, false
  // gives the others. The order of the log is kept.
  std::vector<std::string> BacklogOnlyLines(bool backlogOnly) const {
    std::vector<std::string> out;
    for (const auto& line : MessageLog::getInstance().GetLines()) {
      if (line.backlogOnly == backlogOnly) out.push_back(line.text);
    }
    return out;
  }

  std::unique_ptr<CBlowOutAction> action_;
  std::vector<CBlowOutAction::Entry> lastEntries_;
};

TEST_F(BlowOutTest, InvalidBlowAndAHeavyShieldKeepTheActorInPlace) {
  struct Case {
    const char* name;
    bool invalidBlow;
    bool heavyShield;
    bool force;
    bool entry;
  };
  const Case cases[] = {
      {"plain", false, false, false, true},
      {"InvalidBlow", true, false, false, false},
      {"InvalidBlow even with force", true, false, true, false},
      {"Heavy shield", false, true, false, false},
      {"Heavy shield with force", false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 1, 2);
    CActor& enemy = Place(eActorCategory::Enemy, 2, 2);
    // The enum value is a bit position, so it is shifted into a mask before it joins the flags.
    if (c.invalidBlow) enemy.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidBlow);
    if (c.heavyShield) PutWeaponOrb(Wear(enemy, eEquipSlot::Shield), eOrbType::Heavy, 1);
    // This constructor takes the point the blow comes from instead of a direction. Who can be
    // moved is decided while constructing, so the entries can be counted without calling Start.
    CBlowOutAction action(&player, player.GetPoints(), {&enemy}, c.force);
    EXPECT_EQ(action.GetEntries().size(), c.entry ? 1u : 0u);
  }
}

TEST_F(BlowOutTest, AnObjectReleasedWhileTheKnockBackWaitsStaysOffTheFloor) {
  CActor& player = Place(eActorCategory::Player, 1, 2);
  CActor& gone = Place(eActorCategory::Enemy, 2, 2);
  CActor& stays = Place(eActorCategory::Enemy, 2, 3);
  auto action = std::make_unique<CBlowOutAction>(&player, std::vector<IGameObj*>{&gone, &stays}, kKnockEast, false);
  ASSERT_EQ(action->GetEntries().size(), 2u);
  // Taken off its cell first and released second, after the action has already listed it. The
  // action therefore still has an entry for an object that is no longer on the floor when Start
  // runs.
  map.UnlinkGameObj(&gone);
  objects->Release(&gone);
  Knock(std::move(action));
  ASSERT_EQ(lastEntries_.size(), 1u);
  EXPECT_EQ(lastEntries_[0].object, &stays);
  EXPECT_GT(stays.GetPoints().x, 2);
  // Row 2 held only the released enemy east of the player, so an actor found in these columns
  // would have been put back by the knock-back. The other enemy slides along row 3.
  for (int x = 2; x < 12; ++x) {
    EXPECT_EQ(map.GetCell(x, 2)->GetObj(eGameObjType::Actor), nullptr) << "column " << x;
  }
}

TEST_F(BlowOutTest, WallsStopAndHurtOnlyWithWallDamage) {
  struct Case {
    const char* name;
    int wallColumn;  // -1: none
    int enemyColumn;
    bool wallDamage;
    int endColumn;
    bool hurt;
  };
  // The floor has columns 0 to 11, so a slide from column 1 can cover ten cells. With a wall in
  // column 4 the enemy stops in column 3 after two. In the last case it already stands at the edge
  // and moves nowhere, yet it is still hurt.
  const Case cases[] = {
      {"ten cells across the floor", -1, 1, false, 11, false},
      {"against a wall, wall damage off", 4, 1, false, 3, false},
      {"against a wall, wall damage on", 4, 1, true, 3, true},
      {"the map's edge stops like a wall", -1, 11, true, 11, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 0, 3);
    CActor& enemy = Place(eActorCategory::Enemy, c.enemyColumn, 3);
    if (c.wallColumn >= 0) map.SetCellTypeAt(c.wallColumn, 3, eCellType::Wall);
    auto action = std::make_unique<CBlowOutAction>(&player, &enemy, kKnockEast, false);
    // The option is set between construction and Start, which is early enough because the
    // collision is worked out only from Start on.
    action->wallDamage_ = c.wallDamage;
    Knock(std::move(action));
    EXPECT_EQ(enemy.GetPoints().x, c.endColumn);
    // A placed actor has 100 HP here, so anything lower means that the collision hurt it.
    EXPECT_EQ(enemy.hp_ < 100, c.hurt);
    ASSERT_EQ(lastEntries_.size(), 1u);
    EXPECT_EQ(lastEntries_[0].moved, c.endColumn - c.enemyColumn);
    for (int x = 0; x < 12; ++x) EXPECT_EQ(map.GetCell(x, 3)->workFlags_ & WorkReserved, 0) << "marks cleared";
  }
}

TEST_F(BlowOutTest, TwoActorsCollideBothHurtNamedInOrder) {
  CActor& player = Place(eActorCategory::Player, 1, 2);
  CActor& knocked = Place(eActorCategory::Enemy, 2, 2);
  // A boss: its log name is marked, so the order of the names shows.
  CActor& obstacle = Place(eActorCategory::Boss, 4, 2);
  // With equal names the search at the end would succeed in either order and prove nothing about
  // who ran into whom.
  ASSERT_NE(knocked.GetLogName(), obstacle.GetLogName());
  Knock(std::make_unique<CBlowOutAction>(&player, &knocked, kKnockEast, false));
  ASSERT_EQ(lastEntries_.size(), 1u);
  // Comparing the masked value with the flag itself demands that all of its bits are set, not just
  // one of them.
  EXPECT_EQ(lastEntries_[0].flags & CBlowOutAction::StoppedByActor, CBlowOutAction::StoppedByActor);
  EXPECT_EQ(lastEntries_[0].obstacle, &obstacle);
  EXPECT_EQ(knocked.GetPoints().x, 3) << "stops before the obstacle";
  // No wall damage is switched on in this test: running into another actor hurts both sides
  // without it.
  EXPECT_LT(knocked.hp_, 100);
  EXPECT_LT(obstacle.hp_, 100);
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find(knocked.GetLogName() + " ran into " + obstacle.GetLogName()), std::string::npos) << lines[1];
}

TEST_F(BlowOutTest, SameDirectionEntriesSlideNearestFirst) {
  CActor& player = Place(eActorCategory::Player, 0, 2);
  CActor& nearer = Place(eActorCategory::Enemy, 1, 2);
  CActor& farther = Place(eActorCategory::Enemy, 3, 2);
  map.SetCellTypeAt(5, 2, eCellType::Wall);
  // Listed farther first: the order comes from the distance to the user.
  auto action = std::make_unique<CBlowOutAction>(&player, std::vector<IGameObj*>{&farther, &nearer}, kKnockEast, false);
  Knock(std::move(action));
  ASSERT_EQ(lastEntries_.size(), 2u);
  // The entries keep the order in which the objects were listed, so index 0 is the farther enemy.
  // Only the start delays tell who slides first.
  const CBlowOutAction::Entry& far = lastEntries_[0];
  const CBlowOutAction::Entry& near = lastEntries_[1];
  EXPECT_EQ(near.object, &nearer);
  EXPECT_FLOAT_EQ(near.startDelay, 0.0f);
  // The farther one moves first in the paths (it was listed first): one cell
  // to the wall; the nearer then runs into it after one cell.
  EXPECT_EQ(far.moved, 1);
  EXPECT_EQ(near.moved, 1);
  const float impact = CEffect::GetDuration(static_cast<int>(eEffectType::hit_strike));
  // The nearer enemy slides from column 1 to 2 and hits the farther one, which is still standing
  // in column 3. The farther one sets off only after that one cell of sliding and the length of
  // the hit effect, then moves from 3 to 4 and meets the wall in column 5.
  EXPECT_FLOAT_EQ(far.startDelay, near.moved * CBlowOutAction::kCellTime + impact);
}

TEST_F(BlowOutTest, AFloaterOverTurbulentAirIsCarriedOff) {
  struct Case {
    const char* name;
    bool floating;
    bool carried;
  };
  for (const Case& c : {Case{"floating", true, true}, Case{"walking", false, false}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 0, 4);
    CActor& enemy = Place(eActorCategory::Enemy, 1, 4);
    if (c.floating) enemy.conditions_.Add(static_cast<int>(eConditionType::Float), -1, true);
    ASSERT_NE(map.CreateLandform(static_cast<int>(eLandformType::TurbulentAir), {3, 4}, PlaceExact), nullptr);
    auto action = std::make_unique<CBlowOutAction>(&player, &enemy, kKnockEast, false);
    // Four cells from column 1 end in column 5, beyond the air in column 3. A walker who passes
    // the air thus shows its full distance, while a floater is taken out of the slide halfway.
    action->maxDistance_ = 4;
    Knock(std::move(action));
    ASSERT_EQ(lastEntries_.size(), 1u);
    EXPECT_EQ((lastEntries_[0].flags & CBlowOutAction::CarriedOff) != 0, c.carried);
    if (c.carried) {
      EXPECT_EQ(lastEntries_[0].end->GetPoint().x, 3) << "taken where the air is";
      // The landing cell is not predicted, only compared with the one the entry recorded. The end
      // of the slide and the destination are separate cells in the entry: the first is where the
      // air took the floater.
      EXPECT_EQ(enemy.GetPoints(), lastEntries_[0].destination->GetPoint());
      EXPECT_EQ(enemy.facing_, 4) << "arrives facing south";
    } else {
      EXPECT_EQ(enemy.GetPoints().x, 5) << "walks over the air";
    }
    EXPECT_EQ(enemy.hp_, 100);
  }
}

TEST_F(BlowOutTest, UnseenKnockBackAppliesAtOnceToTheBacklog) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& enemy = Place(eActorCategory::Enemy, 8, 4);
  map.SetCellTypeAt(10, 4, eCellType::Wall);
  auto action = std::make_unique<CBlowOutAction>(&player, &enemy, kKnockEast, false);
  action->wallDamage_ = true;
  // Knock answers false because Start has already moved and hurt the enemy. It slides from column
  // 8 to 9 and hits the wall in column 10, so position, HP and log can be checked without a single
  // frame of play.
  EXPECT_FALSE(Knock(std::move(action))) << "nothing left to play";
  EXPECT_EQ(enemy.GetPoints().x, 9);
  EXPECT_LT(enemy.hp_, 100);
  EXPECT_TRUE(BacklogOnlyLines(false).empty());
  EXPECT_EQ(BacklogOnlyLines(true).size(), 1u);
}

TEST_F(BlowOutTest, ACollisionKillCreditsTheUser) {
  CActor& player = Place(eActorCategory::Player, 1, 2);
  CActor& knocked = Place(eActorCategory::Enemy, 2, 2);
  CActor& obstacle = Place(eActorCategory::Enemy, 4, 2);
  // One HP makes the collision fatal for the obstacle, while the knocked enemy survives it with
  // its 100. That is why exactly one death is expected.
  obstacle.hp_ = 1;
  auto action = std::make_unique<CBlowOutAction>(&player, &knocked, kKnockEast, false);
  action->attackKind_ = static_cast<int>(eAttackType::Skill);
  action->skillId_ = 77;
  Knock(std::move(action));
  const std::vector<DeadInfo>& deaths = turns->GetRunner().GetDeaths();
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].victim, &obstacle);
  // The killer is the one who started the knock-back, not the enemy whose body struck the victim.
  // The attack kind and skill number set on the action reach the death record unchanged.
  EXPECT_EQ(deaths[0].killer, &player);
  EXPECT_EQ(deaths[0].attackType, static_cast<int>(eAttackType::Skill));
  EXPECT_EQ(deaths[0].skillId, 77);
  EXPECT_EQ(deaths[0].awardsExperience, 1);
}

TEST_F(BlowOutTest, OrbLossShufflesWithTheGameGenerator) {
  // The same seed shakes the same orbs loose; the lost orbs leave the items.
  std::vector<std::vector<int>> left;
  for (int run = 0; run < 2; ++run) {
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& enemy = Place(eActorCategory::Enemy, 1, 2);
    CActor& player = Place(eActorCategory::Player, 2, 2);
    IItemImpl& weapon = Wear(player, eEquipSlot::Weapon);
    for (eOrbType type : {eOrbType::Heal, eOrbType::Lengthen, eOrbType::BroadRange, eOrbType::Lost}) {
      PutWeaponOrb(weapon, type, 5);
    }
    map.SetCellTypeAt(3, 2, eCellType::Wall);
    // Seeded after the floor, the weapon and the orbs are set up, so that draws made during the
    // preparation cannot shift the sequence the knock-back sees.
    GameRandom::Instance().setSeed(11);
    auto action = std::make_unique<CBlowOutAction>(&enemy, &player, kKnockEast, false);
    action->wallDamage_ = true;
    action->orbLoss_ = true;
    Knock(std::move(action));
    std::vector<int> types;
    for (const auto& orb : weapon.GetOrbs()) types.push_back(orb->GetType());
    // Of the four orbs at least one must fall and at least one must stay, which leaves one to
    // three.
    EXPECT_GE(types.size(), 1u);
    EXPECT_LE(types.size(), 3u);
    left.push_back(types);
  }
  EXPECT_EQ(left[0], left[1]);
}

}  // namespace
}  // namespace orrin::test

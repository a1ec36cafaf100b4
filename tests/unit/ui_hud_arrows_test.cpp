// The HUD's direction arrows: which arrows show and which turn red around
// the player on a floor with a room (columns 1..7, rows 1..5) whose east
// entrance (8, 3) leads into a corridor; the node's layout, its hidden start
// and how it shows a pattern.
#include <gtest/gtest.h>

#include <cmath>

#include "game/actor/actor.h"
#include "game/ui/hud/directionarrows.h"
#include "game/ui/uitextures.h"
#include "game/ui/uitree.h"
#include "support/condition_floor.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;
using C = eActorCategory;

// The direction's number is the bit's position, so it has to lie in 0..7 to fit the byte.
// NorthEast, which the node test finds at arrow 1, gives 1 << 1 = 0x02.
constexpr uint8_t Bit(eDirectionType d) { return static_cast<uint8_t>(1u << static_cast<int>(d)); }
constexpr uint8_t kAllArrows = 0xFF;
// 0xAA is binary 10101010: bits 1, 3, 5 and 7, the positions whose x and y are both non-zero in
// the node test's layout table.
constexpr uint8_t kDiagonalArrows = 0xAA;

// These tests call ComputeArrowPattern on a map directly, with no UI node involved.
// HudArrowsNodeTest covers the other half, how a given pattern is shown.
class HudArrowsTest : public orrin::test::ConditionFloorTest {
 protected:
  void SetUp() override {
    ConditionFloorTest::SetUp();
    BuildFloor(map_, {
                         "##############",
                         "#.......######",
                         "#.......######",
                         "#.......E....#",
                         "#.......######",
                         "#.......######",
                         "##############",
                     });
    // Room and corridor cells are both drawn as '.', so the drawing alone does not say where the
    // room ends. This call names columns 1..7 and rows 1..5 as the room.
    AddTestRoom(map_, 1, 1, 7, 5);
  }
  // The player has to be the map's viewer as well as stand on a cell, since the pattern is worked
  // out around the viewer. The reference lets a test set conditions afterwards.
  CActor& player(int col, int row) {
    CActor& p = Put(C::Player, col, row);
    map_.SetViewer(&p);
    return p;
  }
  ArrowPattern pattern(uint8_t mode = DirectionArrows::AllDirections, bool stealthSeen = false) {
    return ComputeArrowPattern(&map_, mode, stealthSeen);
  }
};

TEST_F(HudArrowsTest, ABlindPlayerOrNoPlayerGetsNoArrows) {
  // Asked before player() has put anyone on the map, so there is no viewer yet.
  EXPECT_FALSE(pattern().arrowsShown) << "no player";
  CActor& p = player(3, 3);
  // An enemy right beside the player would turn the east arrow red, so an empty pattern can only
  // come from the blindness.
  Put(C::Enemy, 4, 3);
  orrin::test::SetCondition(p, eConditionType::Blind, true);
  const ArrowPattern blind = pattern();
  EXPECT_FALSE(blind.arrowsShown);
  EXPECT_EQ(blind.shown, 0);
}

TEST_F(HudArrowsTest, DiagonalModeShowsTheFourDiagonalsAllWhiteWithTheCentre) {
  player(3, 3);
  // Two steps south-east of (3, 3), on a diagonal that the diagonal mode does show. Its arrow
  // still has to stay white there, while the same floor in the mode for all directions turns it
  // red.
  Put(C::Enemy, 5, 5);
  Put(C::Enemy, 4, 3);
  const ArrowPattern diagonal = pattern(DirectionArrows::DiagonalsOnly);
  EXPECT_TRUE(diagonal.arrowsShown);
  EXPECT_TRUE(diagonal.centreShown);
  EXPECT_EQ(diagonal.shown, kDiagonalArrows);
  EXPECT_EQ(diagonal.red, 0) << "never red in diagonal mode";
  const ArrowPattern all = pattern();
  EXPECT_FALSE(all.centreShown);
  EXPECT_EQ(all.shown, kAllArrows);
  EXPECT_EQ(all.red, Bit(eDirectionType::SouthEast) | Bit(eDirectionType::East));
}

TEST_F(HudArrowsTest, InARoomTheWholeLineCountsInACorridorOnlyTheNeighbour) {
  // The offset from player to enemy decides the line: (3, 3) to (5, 5) is 2 and 2, a diagonal,
  // while (3, 3) to (5, 4) is 2 and 1 and lies on none. The entrance (8, 3) is one column outside
  // the room and still counts from inside; (9, 3) no longer does. From the corridor cell (9, 3)
  // only distance 1 counts.
  struct Case {
    const char* what;
    int playerCol, playerRow, enemyCol, enemyRow;
    uint8_t red;
  } cases[] = {
      {"two cells away diagonally in the room", 3, 3, 5, 5, Bit(eDirectionType::SouthEast)},
      {"across the room in line", 1, 1, 7, 1, Bit(eDirectionType::East)},
      {"not in line", 3, 3, 5, 4, 0},
      {"on the entrance: the room's rim", 3, 3, 8, 3, Bit(eDirectionType::East)},
      {"in the corridor beyond the rim", 3, 3, 9, 3, 0},
      {"two cells away along the corridor", 9, 3, 11, 3, 0},
      {"next to the player in the corridor", 9, 3, 10, 3, Bit(eDirectionType::East)},
      {"next to the player from the corridor into the entrance", 9, 3, 8, 3, Bit(eDirectionType::West)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new floor for each case: the expected mask knows one enemy only, and an actor left from
    // the case before could add a bit of its own.
    BuildFloor(map_, {"##############", "#.......######", "#.......######", "#.......E....#", "#.......######",
                      "#.......######", "##############"});
    AddTestRoom(map_, 1, 1, 7, 5);
    player(c.playerCol, c.playerRow);
    Put(C::Enemy, c.enemyCol, c.enemyRow);
    EXPECT_EQ(pattern().red, c.red);
  }
}

TEST_F(HudArrowsTest, AWallBetweenKeepsTheArrowWhite) {
  player(2, 3);
  Put(C::Enemy, 6, 3);
  EXPECT_EQ(pattern().red, Bit(eDirectionType::East));
  // Column 4 lies between the player at 2 and the enemy at 6. Nothing else changes between the two
  // calls, so the second result also shows that the pattern is read from the map anew.
  map_.GetCell(4, 3)->SetCellType(eCellType::Wall);
  EXPECT_EQ(pattern().red, 0);
}

TEST_F(HudArrowsTest, OnlyPerceivableEnemiesTurnAnArrowRed) {
  // The condition is applied only where conditionOn is set; in the first four rows the Stealth
  // entry merely fills the field. The last value is the expected answer of both IsPerceivableEnemy
  // and the pattern.
  struct Case {
    const char* what;
    C category;
    eConditionType condition;
    bool conditionOn;
    bool stealthSeen;
    bool red;
  } cases[] = {
      {"an enemy", C::Enemy, eConditionType::Stealth, false, false, true},
      {"a boss", C::Boss, eConditionType::Stealth, false, false, true},
      {"a partner", C::Friend, eConditionType::Stealth, false, false, false},
      {"a non-player character", C::NonPlayer, eConditionType::Stealth, false, false, false},
      {"Stealth unseen", C::Enemy, eConditionType::Stealth, true, false, false},
      {"Stealth with the reveal bit", C::Enemy, eConditionType::Stealth, true, true, true},
      {"StealthEx unseen", C::Enemy, eConditionType::StealthEx, true, false, false},
      {"StealthEx even with the reveal bit", C::Enemy, eConditionType::StealthEx, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildFloor(map_, {"##############", "#.......######", "#.......######", "#.......E....#", "#.......######",
                      "#.......######", "##############"});
    AddTestRoom(map_, 1, 1, 7, 5);
    player(3, 3);
    // (3, 5) is two clear cells south of the player in the same room, so the line is given in each
    // case and only the actor's kind and condition decide the colour.
    CActor& other = Put(c.category, 3, 5);
    if (c.conditionOn) orrin::test::SetCondition(other, c.condition, true);
    EXPECT_EQ(IsPerceivableEnemy(&other, c.stealthSeen), c.red);
    EXPECT_EQ(pattern(DirectionArrows::AllDirections, c.stealthSeen).red, c.red ? Bit(eDirectionType::South) : 0);
  }
  // A null actor is a valid argument and counts as not perceivable, even with the reveal bit set.
  EXPECT_FALSE(IsPerceivableEnemy(nullptr, true));
}

TEST_F(HudArrowsTest, LimitedSightLeavesEveryArrowWhite) {
  CActor& p = player(3, 3);
  Put(C::Enemy, 4, 3);
  // Unlike blindness, this flag leaves all eight arrows showing. Only the red is lost, although
  // the enemy stands on the next cell.
  p.stateFlags_ |= ActorState::Darkened;
  const ArrowPattern limited = pattern();
  EXPECT_EQ(limited.shown, kAllArrows);
  EXPECT_EQ(limited.red, 0);
}

// The node is built with a null map, so its own computation can give no arrows. Patterns are
// therefore handed to ApplyPattern by hand.
class HudArrowsNodeTest : public orrin::test::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    store_.addresses[{kMenuTextureGroup, kCommonUiTexture}] = store_.entry(1);
    store_.addresses[{kMenuTextureGroup, 8}] = store_.entry(2);
    auto* root = new UIObject(0, true);
    arrows_ = new DirectionArrows(0, nullptr);
    root->AddChild(arrows_);
    tree_.SetRoot(root);
    // A step of zero seconds is enough to run the first update, in which the node hides itself.
    tree_.Update(0.0f);
  }
  void TearDown() override {
    // The nodes go before the base fixture takes down what it set up for them.
    tree_.Destroy();
    UITest::TearDown();
  }
  UITree tree_;
  DirectionArrows* arrows_ = nullptr;
};

TEST_F(HudArrowsNodeTest, TheArrowsStartHiddenInACircleTurnedOutwards) {
  EXPECT_FALSE(arrows_->IsVisible()) << "hidden at the first update";
  const float pi = 3.14159265f;
  // Each row is x, y and the turn in degrees. Screen y grows downwards, so north is -100;
  // 70.710678 is 100 times the sine of 45 degrees. The turn is 45 * i - 90: arrow 0 gives -90 and
  // arrow 7 gives 225.
  const float expected[8][3] = {{0, -100, -90},  {70.710678f, -70.710678f, -45}, {100, 0, 0},  {70.710678f, 70.710678f, 45},
                                {0, 100, 90},    {-70.710678f, 70.710678f, 135}, {-100, 0, 180}, {-70.710678f, -70.710678f, 225}};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    UISprite* arrow = arrows_->GetArrow(i);
    EXPECT_EQ(arrow->GetParent(), arrows_->GetArrowGroup());
    EXPECT_NEAR(arrow->GetLocalX(), expected[i][0], 1e-4);
    EXPECT_NEAR(arrow->GetLocalY(), expected[i][1], 1e-4);
    EXPECT_NEAR(arrow->GetLocalRotation(), expected[i][2] * pi / 180.0f, 1e-5);
  }
  EXPECT_EQ(arrows_->GetFirstChild(), arrows_->GetCentre()) << "the centre first, then the arrow group";
}

TEST_F(HudArrowsNodeTest, ShowingWithoutAFloorShowsNoArrowsAndHidingHidesTheGroup) {
  arrows_->Show();
  EXPECT_FALSE(arrows_->GetArrowGroup()->IsVisible()) << "no dungeon, no player";
  ArrowPattern red;
  red.arrowsShown = true;
  red.shown = kAllArrows;
  red.red = Bit(eDirectionType::NorthEast);
  arrows_->ApplyPattern(red);
  EXPECT_TRUE(arrows_->GetArrowGroup()->IsVisible());
  EXPECT_FALSE(arrows_->GetCentre()->IsVisible());
  UISprite* ne = arrows_->GetArrow(1);
  EXPECT_EQ(ne->GetColorR(), 1.0f);
  EXPECT_EQ(ne->GetColorG(), 0.0f);
  EXPECT_EQ(ne->GetColorB(), 0.0f);
  EXPECT_EQ(arrows_->GetArrow(0)->GetColorG(), 1.0f) << "the others white";

  // Applied straight over the red pattern, so it has to undo what that one left: arrow 0 must go,
  // as bit 0 is clear in 0xAA, and arrow 1 stays but loses its red because the red mask keeps its
  // default of 0.
  ArrowPattern diagonal;
  diagonal.arrowsShown = true;
  diagonal.centreShown = true;
  diagonal.shown = kDiagonalArrows;
  arrows_->ApplyPattern(diagonal);
  EXPECT_TRUE(arrows_->GetCentre()->IsVisible());
  EXPECT_FALSE(arrows_->GetArrow(0)->IsVisible());
  EXPECT_TRUE(arrows_->GetArrow(1)->IsVisible());
  EXPECT_EQ(arrows_->GetArrow(1)->GetColorG(), 1.0f) << "whitened again";

  arrows_->Hide();
  EXPECT_FALSE(arrows_->GetArrowGroup()->IsVisible());
}

}  // namespace

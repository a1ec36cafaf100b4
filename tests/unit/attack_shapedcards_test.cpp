// The shaped-area cards: the laevatainn's fan past a wall and its square
// from the top row, the bystander's sweep of scapegoats only; the lunalight
// cannon through walls past allies; the window of the two bows two claps one
// bow; the peta flare's owner back at range 3.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "game/attack/beamcards.h"
#include "game/attack/shapedcards.h"
#include "game/dungeon/cell.h"
#include "support/card_floor.h"
#include "support/dungeon_floor.h"

namespace orrin::test {
namespace {

using C = eActorCategory;
using Cells = std::set<std::pair<int, int>>;

Cells CellsOf(const std::vector<const CCell*>& cells) {
  Cells out;
  for (const CCell* cell : cells) out.insert({cell->GetColumn(), cell->GetRow()});
  return out;
}

TEST(ShapedCardCellsTest, TheLaevatainnsFanSkipsAWallAndItsSquareStopsAtTheGridsEdge) {
  CDungeonMap map;
  BuildFloor(map, {"..........", "..........", "..........", "....#.....", "..........", "..........",
                   ".........."});
  struct Case {
    const char* what;
    int col, row, facing;
    Cells cells;
  };
  const Case cases[] = {
      // Its left side at depth 3 stops before the wall.
      {"north, past a wall at the side", 6, 6, 0, {{6, 5}, {5, 4}, {6, 4}, {7, 4}, {5, 3}, {6, 3}, {7, 3}, {8, 3}}},
      // The wall right ahead is passed over with its sides; beyond it the
      // fan goes on.
      {"north, a wall ahead", 4, 4, 0, {{3, 2}, {4, 2}, {5, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
      {"east, a wall at depth 3", 1, 3, 2, {{2, 3}, {3, 2}, {3, 3}, {3, 4}}},
      // From the top row facing north-east only the user's row of each column is walked.
      {"north-east from the top row", 2, 0, 1, {{3, 0}, {4, 0}, {5, 0}}},
      {"south-east", 0, 0, 3, {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2},
                               {2, 3}, {3, 0}, {3, 1}, {3, 2}, {3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CellsOf(CLaevatainnMethod::SweptCells(map.GetCell(c.col, c.row), c.facing)), c.cells);
  }
  EXPECT_TRUE(CLaevatainnMethod::SweptCells(nullptr, 0).empty());
}

class ShapedCardTest : public CardFloorTest {
 protected:
  std::vector<IGameObj*> collect(CAttackSpellMethod& card, CActor& user) {
    card.Prepare(&user, nullptr, nullptr);
    EXPECT_TRUE(card.CanExecute());
    return card.targets_;
  }
};

TEST_F(ShapedCardTest, TheLaevatainnTakesFoesAheadAndABystanderOnlyScapegoats) {
  player_->facing_ = 2;  // east, from (2, 2)
  CActor& foe = Put(C::Enemy, 3, 2);
  CActor& scapegoat = Put(C::Enemy, 4, 2);
  scapegoat.conditions_.Add(static_cast<int>(eConditionType::Scapegoat), 10, true);
  ASSERT_TRUE(scapegoat.HasCondition(eConditionType::Scapegoat));
  Put(C::Friend, 4, 3);  // in the fan, on the player's side
  Put(C::Enemy, 1, 2);   // behind the player
  CLaevatainnMethod card;
  EXPECT_EQ(collect(card, *player_), (std::vector<IGameObj*>{&foe, &scapegoat}));

  // A bystander facing north from (4, 4) sweeps the ally, then the scapegoat
  // with the foe beside it: it takes the scapegoat alone.
  CActor& bystander = Put(C::NonPlayer, 4, 4);
  bystander.facing_ = 0;
  EXPECT_EQ(collect(card, bystander), (std::vector<IGameObj*>{&scapegoat}));
}

TEST_F(ShapedCardTest, TheCannonPassesWallsAndAlliesAlongTheFacing) {
  // The fixture floor is open; a wall column stands in the beam's way.
  for (int row = 0; row < 7; ++row) map_.GetCell(5, row)->SetCellType(eCellType::Wall);
  player_->facing_ = 2;  // east, lanes on rows 1 to 3
  CActor& ally = Put(C::Friend, 3, 2);
  CActor& far = Put(C::Enemy, 12, 2);
  CActor& side = Put(C::Enemy, 9, 1);
  CActor& off = Put(C::Enemy, 9, 4);  // outside the three lanes
  CLunalightCannonMethod card;
  const std::vector<IGameObj*> targets = collect(card, *player_);
  EXPECT_EQ(std::set<IGameObj*>(targets.begin(), targets.end()), (std::set<IGameObj*>{&far, &side}));
  (void)ally;
  (void)off;
}

TEST_F(ShapedCardTest, TheBowsTakeSeenFoesInTheirWindowOnly) {
  CActor& inside = Put(C::Enemy, 7, 5);   // five columns east, three rows south
  CActor& tooFar = Put(C::Enemy, 8, 2);   // six columns east
  CActor& ally = Put(C::Friend, 3, 3);
  CTwoBowsTwoClapsOneBowMethod card;
  EXPECT_EQ(collect(card, *player_), (std::vector<IGameObj*>{&inside}));
  (void)tooFar;
  (void)ally;
}

TEST_F(ShapedCardTest, ThePetaFlaresOwnerCastsAtRangeThreeAgain) {
  player_->actorType_ = static_cast<uint16_t>(eActorType::Bramvelle);
  CPetaFlareMethod card;
  card.range_ = card.sightRange_ = 5;  // as the powered mode leaves them
  card.power_ = 1.5f;
  collect(card, *player_);
  EXPECT_EQ(card.range_, 3);
  EXPECT_EQ(card.sightRange_, 3);
  EXPECT_FLOAT_EQ(card.power_, 0.75f);
}

}  // namespace
}  // namespace orrin::test

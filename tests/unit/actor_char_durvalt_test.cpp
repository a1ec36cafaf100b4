// Durvalt: her lists and the partner's reach by rank, where Drawing puts the
// target and the others (the target's cell held for it, at most twelve
// drawn), the follow-up slash and what holds it back, her speed beside a
// Thorvel, and the drawing ending alike seen and unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actorservices.h"
#include "game/actor/chars/durvalt.h"
#include "game/actor/chars/slashattack.h"
#include "game/attack/generalbarrage.h"
#include "game/battle/battleservices.h"
#include "game/dungeon/dungeonmap.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr int kDurvaltType = Durvalt::kActorType;
constexpr int kDurvaltJudgeType = ActorTypeOf(eActorType::Thorvel);
constexpr int kDrawnFighter = 0;
constexpr int kDurvaltDrawing = Durvalt::kDrawingIndex;

class DurvaltTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({{"const_g_pszDrawingMessage_0", "{0} draws them in"}}));
    BattleServices::getInstance().everyHitLands = [] { return true; };
  }
  void TearDown() override {
    BattleServices::getInstance().everyHitLands = nullptr;
    ActorServices::getInstance().gameModeFlags = nullptr;
    CharFloorTest::TearDown();
  }
  static int chebyshev(QzPoint a, QzPoint b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }
};

TEST_F(DurvaltTest, HerListsAndThePartnersReach) {
  CActor& player = cast(kDurvaltType, eActorCategory::Player, 1, 5, 3);
  EXPECT_EQ(SkillClassesOf(*player.GetBehaviour()),
            (SkillClasses<SlashAttack, CGeneralBarrage, CGeneralSpreadBarrage, CGeneralPenetrateBarrage, Drawing>()));
  struct Case {
    eActorCategory category;
    int rank;
    eReachShape shape;
    int range;
  };
  const std::vector<Case> cases = {{eActorCategory::Friend, 0, eReachShape::Diamond, 3},
                                   {eActorCategory::Friend, 2, eReachShape::Diamond, 3},
                                   {eActorCategory::Friend, 3, eReachShape::Diamond, 5},
                                   {eActorCategory::Friend, 4, eReachShape::SameRoom, 1},
                                   {eActorCategory::Enemy, 1, eReachShape::SameRoom, 1},
                                   {eActorCategory::Boss, 3, eReachShape::SameRoom, 1}};
  for (const Case& c : cases) {
    freshFloor();
    CActor& d = cast(kDurvaltType, c.category, c.rank, 5, 3);
    ASSERT_EQ(SkillClassesOf(*d.GetBehaviour()), (SkillClasses<SlashAttack, Drawing>()));
    const CAttackMethod& drawing = *d.GetBehaviour()->GetAttackMethod(kDurvaltDrawing);
    EXPECT_EQ(drawing.reachShape_, c.shape) << c.rank;
    EXPECT_EQ(drawing.range_, c.range) << c.rank;
    EXPECT_EQ(drawing.weight_, 15);
    EXPECT_EQ(drawing.GetSkillId(), 46);
  }
}

// She stands at (4,3); the target at (7,5), the player and thirteen others
// fill the room: the target lands beside her and is slashed, and eleven of
// the others are drawn onto the other eleven cells around her (the target's
// is held for it).
TEST_F(DurvaltTest, SheDrawsTheTargetBesideHerAndElevenOthersAround) {
  const auto both = SkillRun(9, [this] {
    CActor& d = cast(kDurvaltType, eActorCategory::Enemy, 2, 4, 3, 500);
    CActor& target = cast(kDrawnFighter, eActorCategory::Friend, 0, 7, 5, 500);
    std::vector<CActor*> watched = {&d, &target};
    const std::vector<QzPoint> spots = {{1, 1}, {2, 1}, {3, 1}, {5, 1}, {6, 1}, {7, 1}, {1, 2},
                                        {7, 2}, {1, 4}, {7, 4}, {1, 5}, {2, 5}, {6, 5}};
    for (const QzPoint& p : spots) watched.push_back(&cast(kDrawnFighter, eActorCategory::Friend, 0, p.x, p.y, 500));
    watched.push_back(player_);
    use(d, kDurvaltDrawing, &target);
    EXPECT_EQ(chebyshev(target.GetPoints(), d.GetPoints()), 1) << "beside her";
    EXPECT_LT(target.hp_, 500) << "the follow-up slash";
    const Drawing& drawing = *methodAt<Drawing>(d, kDurvaltDrawing);
    EXPECT_TRUE(drawing.TargetDrawn());
    EXPECT_EQ(drawing.GetMoves().size(), 12u) << "the target and eleven others";
    std::set<std::pair<int, int>> cells;
    for (const auto& [actor, cell] : drawing.GetMoves()) cells.insert({cell.x, cell.y});
    EXPECT_EQ(cells.size(), 12u) << "no cell given twice";
    int around = 0;
    for (size_t i = 1; i < watched.size(); ++i) {
      const QzPoint p = watched[i]->GetPoints();
      const int dx = std::abs(p.x - 4);
      const int dy = std::abs(p.y - 3);
      around += (dx <= 1 && dy <= 1) || (dx + dy == 2 && (dx == 0 || dy == 0)) ? 1 : 0;
    }
    EXPECT_EQ(around, 12);
    return watched;
  });
  ExpectSeenAndUnseenAlike(both, "twelve drawn");
}

// Walls on her eight neighbours: nobody comes beside her and nobody is
// slashed, yet the others are drawn onto the cells two steps off; the mode
// flags' bit 0 holds the slash back.
TEST_F(DurvaltTest, WithoutAFreeNeighbourTheTargetStaysAndIsNotSlashed) {
  CActor& d = cast(kDurvaltType, eActorCategory::Enemy, 2, 4, 3, 500);
  for (int i = 0; i < Drawing::kNeighbourCells; ++i) {
    const QzPoint by = Drawing::kPullOffsets[static_cast<size_t>(i)];
    wall(4 + by.x, 3 + by.y);
  }
  CActor& target = cast(kDrawnFighter, eActorCategory::Friend, 0, 7, 5, 500);
  CActor& other = cast(kDrawnFighter, eActorCategory::Friend, 0, 1, 5, 500);
  use(d, kDurvaltDrawing, &target);
  EXPECT_EQ(target.GetPoints(), (QzPoint{7, 5}));
  EXPECT_EQ(target.hp_, 500);
  EXPECT_EQ(chebyshev(other.GetPoints(), d.GetPoints()), 2) << "drawn two steps off";

  freshFloor();
  ActorServices::getInstance().gameModeFlags = [] { return 1u; };
  CActor& held = cast(kDurvaltType, eActorCategory::Enemy, 2, 4, 3, 500);
  CActor& drawn = cast(kDrawnFighter, eActorCategory::Friend, 0, 7, 5, 500);
  use(held, kDurvaltDrawing, &drawn);
  EXPECT_EQ(chebyshev(drawn.GetPoints(), held.GetPoints()), 1);
  EXPECT_EQ(drawn.hp_, 500) << "bit 0 holds the slash back";
}

// Her speed at the turn end beside a Thorvel.
TEST_F(DurvaltTest, AThorvelNearbyQuickensHer) {
  struct Case {
    const char* name;
    eActorCategory category;
    int thorvelRank;
    QzPoint thorvel;
    bool confused;
    eSpeedType speed;
  };
  // She stands at (2,4), rank 2: within 5 steps.
  const std::vector<Case> cases = {
      {"rank 1 within reach", eActorCategory::Enemy, 1, {5, 5}, false, eSpeedType::Quick},
      {"beyond reach", eActorCategory::Enemy, 1, {7, 5}, false, eSpeedType::Normal},
      {"a rank-0 Thorvel", eActorCategory::Enemy, 0, {3, 4}, false, eSpeedType::Normal},
      {"a confused Thorvel", eActorCategory::Enemy, 3, {3, 4}, true, eSpeedType::Normal},
      {"rank 4 beside an enemy", eActorCategory::Enemy, 4, {3, 4}, false, eSpeedType::Quick},
      {"rank 4 beside a partner", eActorCategory::Friend, 4, {3, 4}, false, eSpeedType::Quick2},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& d = cast(kDurvaltType, c.category, 2, 2, 4);
    CActor& judge = cast(kDurvaltJudgeType, eActorCategory::NonPlayer, c.thorvelRank, c.thorvel.x, c.thorvel.y);
    if (c.confused) judge.conditions_.Add(static_cast<int>(eConditionType::Confusion), -1, false);
    d.GetBehaviour()->OnTurnAI();
    EXPECT_EQ(d.baseSpeedType_, c.speed) << c.name;
  }
}

}  // namespace
}  // namespace orrin::test

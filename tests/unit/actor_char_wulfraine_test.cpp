// Wulfraine: her list by rank in every category, where the leap lands (the
// free neighbour of the target nearest to her, ties to the earlier direction,
// her own cell beside it, none without a free cell), the landing after the
// hit, the fang's look by facing, and the leap ending alike seen or unseen.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/chars/wulfraine.h"
#include "game/attack/strikeattack.h"
#include "game/battle/battleservices.h"
#include "game/command/cmdeffect.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/turnmanager.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr int kWulfraine = Wulfraine::kActorType;
constexpr int kWulfraineFoe = 0;  // a plain fighter
constexpr int kLeap = 1;

// Each test starts with hits made certain, so a check on lost hit points depends on the leap
// itself and not on a hit roll. The hook sits in a singleton that outlives the fixture, which is
// why TearDown has to clear it again, or later tests in the same process would inherit it.
class WulfraineTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({{"const_g_pszBeastCannonMessage_0", "{0} leaps"}}));
    BattleServices::getInstance().everyHitLands = [] { return true; };
  }
  void TearDown() override {
    BattleServices::getInstance().everyHitLands = nullptr;
    CharFloorTest::TearDown();
  }
  // The leap is the second entry of her skill list, and rank 0 has just the strike there. Callers
  // dereference the result without a check, so they ask for it from rank 1 up.
  static BeastCannon* leapOf(CActor& actor) { return methodAt<BeastCannon>(actor, kLeap); }
};

TEST_F(WulfraineTest, EveryCategoryStrikesAndLeapsFromTheSecondRank) {
  for (eActorCategory category :
       {eActorCategory::Player, eActorCategory::Friend, eActorCategory::Enemy, eActorCategory::Boss}) {
    for (int rank : {0, 1, 2, 4}) {
      freshFloor();
      CActor& w = cast(kWulfraine, category, rank, 5, 3);
      const std::string note = "category " + std::to_string(static_cast<int>(category)) + " rank " + std::to_string(rank);
      if (rank == 0) {
        EXPECT_EQ(SkillClassesOf(*w.GetBehaviour()), SkillClasses<CStrikeAttack>()) << note;
        // Rank 0 has to leave the pass here, because the code below dereferences a leap that this
        // rank does not have.
        continue;
      }
      ASSERT_EQ(SkillClassesOf(*w.GetBehaviour()), (SkillClasses<CStrikeAttack, BeastCannon>())) << note;
      const BeastCannon& leap = *leapOf(w);
      // Range and power both follow the rank: rank 1 gives range 2 and power 1.25, rank 4 gives
      // range 5 and power 2.0.
      EXPECT_EQ(leap.range_, rank + 1) << note;
      EXPECT_FLOAT_EQ(leap.power_, 1.0f + 0.25f * static_cast<float>(rank)) << note;
      EXPECT_EQ(leap.reachShape_, eReachShape::Diamond) << note;
      EXPECT_EQ(leap.weight_, 15) << note;
      EXPECT_EQ(leap.GetSkillId(), 211) << note;
    }
  }
  // At rank 2 the diamond reaches three cells.
  CActor& w = cast(kWulfraine, eActorCategory::Enemy, 2, 5, 2);
  // The player stands three columns west of (5,2) in the same row, a distance of 3. From (5,3) the
  // row adds one, 3 + 1 = 4, which is past the range of 3, while a square reach would still accept
  // it.
  EXPECT_TRUE(leapOf(w)->IsInReach(&w, player_)) << "three cells west";
  CActor& far = cast(kWulfraine, eActorCategory::Enemy, 2, 5, 3);
  EXPECT_FALSE(leapOf(far)->IsInReach(&far, player_)) << "four cells in diamond distance";
}

// The target stands at (4,3); bystanders take the cells listed.
TEST_F(WulfraineTest, SheLandsOnTheFreeNeighbourNearestHer) {
  // An empty landing stands for no free cell, and then both CanTarget and CanExecute have to
  // refuse.
  struct Case {
    const char* name;
    QzPoint user;
    std::vector<QzPoint> taken;
    std::vector<QzPoint> walls;
    std::optional<QzPoint> landing;
  };
  const QzPoint target{4, 3};
  // The eight neighbours run clockwise from north with y growing southwards, so the index is also
  // the direction. North-east is 1 and south-east is 3, which settles the tie between them.
  const std::vector<QzPoint> ring = {{4, 2}, {5, 2}, {5, 3}, {5, 4}, {4, 4}, {3, 4}, {3, 3}, {3, 2}};
  // From (7,3) the east neighbour (5,3) is two cells away. With it taken, (5,2) and (5,4) both lie
  // two columns and one row off, so the lower direction wins and gives (5,2). Once that is a wall,
  // (5,4) is left.
  const std::vector<Case> cases = {
      {"straight east", {7, 3}, {}, {}, QzPoint{5, 3}},
      {"east taken: north-east and south-east tie, north-east first", {7, 3}, {{5, 3}}, {}, QzPoint{5, 2}},
      {"a wall is no landing", {7, 3}, {{5, 3}}, {{5, 2}}, QzPoint{5, 4}},
      {"beside the target: her own cell", {5, 4}, {}, {}, QzPoint{5, 4}},
      {"nowhere free", {7, 3}, ring, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    freshFloor();
    for (const QzPoint& w : c.walls) wall(w.x, w.y);
    CActor& foe = cast(kWulfraineFoe, eActorCategory::Friend, 0, target.x, target.y, 500);
    for (const QzPoint& t : c.taken) cast(kWulfraineFoe, eActorCategory::NonPlayer, 0, t.x, t.y);
    CActor& w = cast(kWulfraine, eActorCategory::Enemy, 3, c.user.x, c.user.y);
    BeastCannon& leap = *leapOf(w);
    EXPECT_EQ(leap.CanTarget(&w, &foe), c.landing.has_value()) << c.name;
    CCommandController sequence;
    // Prepare chooses the landing cell and CanExecute reports whether there is one. LandingCell is
    // therefore read after the check below, and the case without a free cell leaves the loop
    // before reaching it.
    leap.Prepare(&w, &foe, &sequence);
    ASSERT_EQ(leap.CanExecute(), c.landing.has_value()) << c.name;
    if (!c.landing) continue;
    EXPECT_EQ(leap.LandingCell()->GetPoint(), *c.landing) << c.name;
    use(w, kLeap, &foe);
    EXPECT_EQ(w.GetPoints(), *c.landing) << c.name;
    EXPECT_LT(foe.hp_, 500) << c.name;
    // She counts as moved when the landing differs from where she stood. Leaping from (5,4) beside
    // the target ends on (5,4), so she must not be in the queue then.
    EXPECT_EQ(turns_->GetRunner().IsInMovedQueue(&w), c.landing != c.user) << c.name << ": listed as after a step";
  }
}

// Shown, the hit lands as she reaches the target and she stands on the
// landing cell only once the sequence has played.
TEST_F(WulfraineTest, TheLandingComesAfterTheHit) {
  CActor& foe = cast(kWulfraineFoe, eActorCategory::Friend, 0, 4, 3, 500);
  CActor& w = cast(kWulfraine, eActorCategory::Enemy, 3, 7, 3);
  CActionManager* actions = CActionManager::GetInstance();
  // The leap goes through the action manager, so that it plays over many frames and the moments of
  // hit and landing can be told apart.
  actions->Add(std::make_unique<CAttackAction>(&w, &foe, leapOf(w)));
  float hitAt = -1.0f;
  float landedAt = -1.0f;
  float t = 0.0f;
  constexpr float kStep = 0.01f;
  // The loop gives up after 1000 steps of 0.01, ten seconds of play, so a sequence that does not
  // end fails the test instead of hanging it.
  for (int frame = 0; frame < 1000 && !actions->Update(kStep); ++frame, t += kStep) {
    if (hitAt < 0.0f && foe.hp_ < 500) hitAt = t;
    if (landedAt < 0.0f && w.GetPoints() == QzPoint{5, 3}) landedAt = t;
  }
  // The Update that returns true ends the loop before its body runs, so a landing made in that
  // last step is seen only here.
  if (landedAt < 0.0f && w.GetPoints() == QzPoint{5, 3}) landedAt = t;
  ASSERT_GE(hitAt, 0.0f);
  ASSERT_GE(landedAt, 0.0f) << "she never landed";
  // The comparison is strict: a hit and a landing first seen in the same frame would fail.
  EXPECT_LT(hitAt, landedAt);
  EXPECT_FLOAT_EQ(w.pixelPos_.x, 500.0f + w.pixelOffset_.x) << "she stands on her cell";
}

// The fang is drawn mirrored for the eastern facings and holds its south frame
// (centred) only when she leaps south.
TEST_F(WulfraineTest, TheFangFollowsHerFacing) {
  struct Case {
    QzPoint user;
    int facing;
  };
  // She stands two cells from the target at (4,3) on each of the eight sides and faces towards it.
  // From (4,5), south of it, she faces north, which is 0; from (2,3), west of it, she faces east,
  // which is 2.
  const std::vector<Case> cases = {{{4, 5}, 0}, {{2, 5}, 1}, {{2, 3}, 2}, {{2, 1}, 3},
                                   {{4, 1}, 4}, {{6, 1}, 5}, {{6, 3}, 6}, {{6, 5}, 7}};
  for (const Case& c : cases) {
    freshFloor();
    CActor& foe = cast(kWulfraineFoe, eActorCategory::Friend, 0, 4, 3, 500);
    CActor& w = cast(kWulfraine, eActorCategory::Enemy, 3, c.user.x, c.user.y);
    BeastCannon& leap = *leapOf(w);
    CCommandController sequence;
    leap.Prepare(&w, &foe, &sequence);
    ASSERT_TRUE(leap.CanExecute());
    leap.shown_ = true;
    leap.Execute();
    ASSERT_EQ(w.facing_, c.facing);
    const CEffect* fang = nullptr;
    // The fang is found among the played steps by its effect type. Steps of other classes give a
    // null cast and are passed over.
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
      const auto* step = dynamic_cast<const CCmdPlayEffectPause*>(sequence.GetStep(i));
      if (step != nullptr && step->GetEffect()->GetEffectType() == EffectTypeOf(eEffectType::FangBullet)) {
        fang = step->GetEffect();
      }
    }
    ASSERT_NE(fang, nullptr) << "facing " << c.facing;
    // A negative x scale is the mirroring. It belongs to facings 1 to 3, so straight north (0) and
    // straight south (4) stay unmirrored.
    EXPECT_EQ(fang->scaling_.x < 0.0f, c.facing >= 1 && c.facing <= 3) << "facing " << c.facing;
    EXPECT_FLOAT_EQ(fang->scaling_.y, BeastCannon::kFangScaleY);
    const bool south = fang->centre_.x == 0.5f && fang->centre_.y == 0.5f;
    EXPECT_EQ(south, c.facing == 4) << "facing " << c.facing;
  }
}

TEST_F(WulfraineTest, TheLeapEndsAliveSeenOrUnseen) {
  struct Case {
    const char* name;
    QzPoint user;
  };
  for (const Case& c : std::vector<Case>{{"from afar", {6, 4}}, {"from beside", {3, 3}}}) {
    // The callback casts her itself and returns the actors whose end states are compared, here
    // both her and her target. The case from beside covers a leap that ends on her own cell.
    const auto both = SkillRun(31, [&]() -> std::vector<CActor*> {
      CActor& w = cast(kWulfraine, eActorCategory::Enemy, 3, c.user.x, c.user.y, 300);
      use(w, kLeap, player_);
      return {&w, player_};
    });
    ExpectSeenAndUnseenAlike(both, c.name);
  }
}

}  // namespace
}  // namespace orrin::test

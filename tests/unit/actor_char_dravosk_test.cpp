// Dravosk: its lists by category and rank, the area of CreatingBerserk by
// rank, what it leaves out and counts, the conditions and turns it gives,
// and the Berserk that never lands on it.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/actor/chars/dravosk.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "support/char_floor.h"
#include "support/log_capture.h"

namespace orrin::test {
namespace {

constexpr int kDravoskType = Dravosk::kActorType;
// Serves as the ordinary actor beside Dravosk. It can be driven berserk, while another Dravosk in
// the same place cannot, so swapping the two types would turn the expectations below around.
constexpr int kDravoskPlainType = 12;

class DravoskTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    addTexts({{"const_g_pszCreatingBerserk", "{0} shrieks"},
              {"const_g_pszConditionMessages_14", "berserk {0}"},
              {"const_g_pszConditionMessagesForArea_14", "all berserk"}});
  }
  // An absent condition reads as 0 turns, so one comparison covers both "not there" and "there for
  // n turns". The slot is dereferenced once HasCondition has said yes.
  static int turnsOf(const CActor& actor, eConditionType type) {
    return actor.HasCondition(type) ? actor.conditions_.GetSlot(static_cast<int>(type))->duration : 0;
  }
};

TEST_F(DravoskTest, ItStrikesBelowRankIndexTwoAndCreatesBerserkFromThereTheReachGrowing) {
  EXPECT_EQ(MethodClassNamesOf(cast(kDravoskType, eActorCategory::Player, 3, 2, 4)),
            (std::vector<std::string>{typeid(CGeneralAttack).name(), typeid(CGeneralBarrage).name(),
                                      typeid(CGeneralSpreadBarrage).name(),
                                      typeid(CGeneralPenetrateBarrage).name()}));
  // The shape and range are read when skill is true. The {} and 0 in the rows for ranks 0 and 1
  // are fillers that nothing compares.
  struct Case {
    int rank;
    bool skill;
    eReachShape shape;
    int range;
  };
  const Case cases[] = {{0, false, {}, 0},
                        {1, false, {}, 0},
                        {2, true, eReachShape::Square, 1},
                        {3, true, eReachShape::Diamond, 2},
                        {4, true, eReachShape::Diamond, 3},
                        {5, true, eReachShape::Diamond, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank));
    CActor& d = cast(kDravoskType, eActorCategory::Enemy, c.rank, 4, 4);
    const std::vector<std::string> strike = {typeid(CStrikeAttack).name()};
    if (!c.skill) {
      EXPECT_EQ(MethodClassNamesOf(d), strike);
    } else {
      // The size is asserted, not expected, because the next line dereferences the entry at
      // kBerserkIndex. With the strike alone in the list there would be nothing at that index to
      // look at.
      ASSERT_EQ(MethodClassNamesOf(d).size(), 2u);
      const CAttackMethod& berserk = *d.GetBehaviour()->GetAttackMethod(Dravosk::kBerserkIndex);
      EXPECT_NE(dynamic_cast<const CreatingBerserk*>(&berserk), nullptr);
      EXPECT_EQ(berserk.GetSkillId(), 306);
      EXPECT_EQ(berserk.attackKind_, 4);
      EXPECT_EQ(berserk.weight_, 15);
      EXPECT_EQ(berserk.reachShape_, c.shape);
      EXPECT_EQ(berserk.range_, c.range);
    }
    // The next rank is cast on the same cell (4, 4), and this loop makes no fresh floor, so the
    // old actor has to leave the map first. The references d and berserk are not to be used after
    // this.
    map_.DestroyGameObj(&d);
  }
}

TEST_F(DravoskTest, TheAreaCountsRowAndColumnStepsByRankAndTheTurnsAndQuickFollow) {
  // The offsets pin the shape as well as the size. At rank 1 the diagonal (1,1) is inside and
  // (2,0) outside, which is a square of one. At rank 2 both are inside and (2,1) is out, so
  // columns and rows add up: 2 + 0 and 1 + 1 pass, 2 + 1 = 3 does not. Ranks 3 and 5 both take a
  // sum of 3 and refuse 4.
  struct Case {
    int rank;
    std::vector<std::pair<int, int>> inside;   // offsets from (4,3)
    std::vector<std::pair<int, int>> outside;
    int turns;
    bool quick;
  };
  const Case cases[] = {
      {1, {{1, 1}, {0, 1}}, {{2, 0}}, 3, false},
      {2, {{2, 0}, {1, 1}, {0, -2}}, {{2, 1}, {2, 2}}, 4, false},
      {3, {{3, 0}, {2, 1}, {1, 2}}, {{2, 2}, {3, 1}}, 5, true},
      {5, {{2, 1}}, {{3, 1}}, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank));
    freshFloor();
    player_->hp_ = 1000;
    CActor& d = cast(kDravoskType, eActorCategory::Enemy, c.rank, 4, 3);
    std::vector<CActor*> in, out;
    for (const auto& [dx, dy] : c.inside) in.push_back(&cast(kDravoskPlainType, eActorCategory::Enemy, 0, 4 + dx, 3 + dy));
    for (const auto& [dx, dy] : c.outside) out.push_back(&cast(kDravoskPlainType, eActorCategory::Enemy, 0, 4 + dx, 3 + dy));
    for (CActor* a : in) EXPECT_TRUE(CreatingBerserk::IsInArea(d, *a)) << a->GetPoints().x << "," << a->GetPoints().y;
    for (CActor* a : out) EXPECT_FALSE(CreatingBerserk::IsInArea(d, *a)) << a->GetPoints().x << "," << a->GetPoints().y;
    // Rank 1 tests the area function alone. Its list holds just the strike, so there is no skill
    // to use, and the turns and quick columns of that row are not read.
    if (c.rank < Dravosk::kBerserkFromRank) continue;
    use(d, Dravosk::kBerserkIndex, in.front());
    for (CActor* a : in) {
      EXPECT_EQ(turnsOf(*a, eConditionType::Berserk), c.turns);
      // Quick lasts 3 turns at rank 3 and at rank 5 alike, while Berserk grows from 5 to 7 turns
      // between them. Below rank 3 the helper has to return 0, meaning no Quick at all.
      EXPECT_EQ(turnsOf(*a, eConditionType::Quick), c.quick ? 3 : 0);
    }
    for (CActor* a : out) EXPECT_FALSE(a->HasCondition(eConditionType::Berserk));
    EXPECT_FALSE(d.HasCondition(eConditionType::Berserk));
  }
}

TEST_F(DravoskTest, OtherDravoskAndTheBerserkAreNeitherTargetsNorCountedAndBerserkMissesIt) {
  CActor& d = cast(kDravoskType, eActorCategory::Enemy, 3, 4, 3);
  CActor& other = cast(kDravoskType, eActorCategory::Enemy, 3, 5, 3);
  CActor& mad = cast(kDravoskPlainType, eActorCategory::Enemy, 0, 3, 3);
  // Nine turns differ from the 5 that a rank 3 Dravosk gives, so the later check for 9 can tell an
  // untouched condition from one that was renewed.
  mad.conditions_.Add(static_cast<int>(eConditionType::Berserk), 9, false);
  ASSERT_TRUE(mad.HasCondition(eConditionType::Berserk));
  // The player steps out of the area (five steps away).
  player_->hp_ = 1000;
  ASSERT_TRUE(map_.SetGameObjCell(1, 1, player_));
  const CAttackMethod& berserk = *d.GetBehaviour()->GetAttackMethod(Dravosk::kBerserkIndex);
  // Both actors beside d are still in reach here: another Dravosk and one already berserk. A
  // refusal therefore shows that neither counts, and casting one fresh actor at (4, 4) is enough
  // to turn the answer around.
  EXPECT_FALSE(berserk.CanUse(&d)) << "nobody to drive mad";
  CActor& fresh = cast(kDravoskPlainType, eActorCategory::Enemy, 0, 4, 4);
  EXPECT_TRUE(berserk.CanUse(&d));
  use(d, Dravosk::kBerserkIndex, &fresh);
  EXPECT_TRUE(fresh.HasCondition(eConditionType::Berserk));
  EXPECT_FALSE(other.HasCondition(eConditionType::Berserk)) << "Dravosk never";
  EXPECT_EQ(turnsOf(mad, eConditionType::Berserk), 9) << "left as it was";
  // A Berserk asked of a Dravosk by another hand misses.
  EXPECT_FALSE(ApplyConditionNow(&fresh, &other, eAttackType::Skill, 0, static_cast<int>(eConditionType::Berserk), 5,
                                 false, false, false, false));
  EXPECT_FALSE(other.HasCondition(eConditionType::Berserk));
  // The same source, target and turns land with Slow, so the refusal above comes from the
  // condition asked for and not from the way the call is made.
  EXPECT_TRUE(ApplyConditionNow(&fresh, &other, eAttackType::Skill, 0, static_cast<int>(eConditionType::Slow), 5,
                                false, false, false, false));
}

TEST_F(DravoskTest, ARankPastTheScaleTableTakesTheLastWithALine) {
  LogCapture log;
  CActor& d = cast(kDravoskType, eActorCategory::Enemy, 8, 4, 3);
  cast(kDravoskPlainType, eActorCategory::Enemy, 0, 4, 4);
  use(d, Dravosk::kBerserkIndex, nullptr);
  // The number 131 is typed into the search text instead of being taken from kDravoskType, so a
  // change of the type or of the wording has to be repeated here.
  EXPECT_NE(log.text().find("CreatingBerserk: actor type 131 has rank byte 8"), std::string::npos) << log.text();
}

TEST_F(DravoskTest, CreatingBerserkEndsAlikeSeenAndUnseen) {
  for (uint32_t seed : {3u, 8u, 21u}) {
    // The scene casts its actors inside the lambda and hands them back for comparison, so nothing
    // carries over from one seed to the next. The actors a and b stand one and two steps from d,
    // both within the rank 3 area.
    const auto both = SkillRun(seed, [this] {
      player_->hp_ = 1000;
      CActor& d = cast(kDravoskType, eActorCategory::Enemy, 3, 4, 3);
      CActor& a = cast(kDravoskPlainType, eActorCategory::Enemy, 0, 5, 3);
      CActor& b = cast(kDravoskPlainType, eActorCategory::Enemy, 0, 4, 5);
      use(d, Dravosk::kBerserkIndex, &a);
      return std::vector<CActor*>{&d, &a, &b, player_};
    });
    ExpectSeenAndUnseenAlike(both, "seed " + std::to_string(seed), DeathsCompared::No);
  }
}

}  // namespace
}  // namespace orrin::test

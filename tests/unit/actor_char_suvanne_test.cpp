// Suvanne: her list and its weights by category and rank, the room guard's
// warp out of corridors and stop at the door, the blocked skill hits, and
// her strike ending alike seen or unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/actor/chars/festrel.h"
#include "game/actor/chars/suvanne.h"
#include "game/attack/strikeattack.h"
#include "game/battle/battleservices.h"
#include "game/dungeon/dungeonmap.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr int kSuvanne = Suvanne::kActorType;
constexpr int kSuvanneFoe = 0;  // a plain fighter

class SuvanneTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({{"const_g_pszBlockingMessage_0", "{0} blocks"},
                                      {"const_g_pszCriticalStrikeMessage_0", "{0} strikes true"},
                                      {"const_g_pszChewingSatisfactionMessage_0", "{0} strikes the column"}}));
    BattleServices::getInstance().everyHitLands = [] { return true; };
  }
  void TearDown() override {
    BattleServices::getInstance().everyHitLands = nullptr;
    CharFloorTest::TearDown();
  }
  CActor& suvanne(int col, int row, int rank = 0) { return cast(kSuvanne, eActorCategory::Enemy, rank, col, row, 5000); }
  CActor& foe(int col, int row) { return cast(kSuvanneFoe, eActorCategory::Friend, 0, col, row, 5000); }
};

TEST_F(SuvanneTest, HerSureCriticalWeighsByCategoryAndRank) {
  struct Case {
    eActorCategory category;
    int rank;
    int weight;
  };
  const Case cases[] = {{eActorCategory::Enemy, 0, 25}, {eActorCategory::Enemy, 3, 30}, {eActorCategory::Boss, 4, 35},
                        {eActorCategory::Boss, 5, 0},   {eActorCategory::Enemy, 9, 0},  {eActorCategory::Friend, 0, 5},
                        {eActorCategory::NonPlayer, 2, 25}};
  for (const Case& c : cases) {
    freshFloor();
    CActor& s = cast(kSuvanne, c.category, c.rank, 5, 3);
    EXPECT_EQ(SkillClassesOf(*s.GetBehaviour()), (SkillClasses<CStrikeAttack, CriticalStrikeSuvanne>()));
    const CAttackMethod& critical = *s.GetBehaviour()->GetAttackMethod(1);
    EXPECT_EQ(critical.weight_, c.weight) << "category " << static_cast<int>(c.category) << " rank " << c.rank;
    EXPECT_EQ(critical.criticalRate_, 100);
    EXPECT_EQ(critical.GetSkillId(), 5);
  }
}

TEST_F(SuvanneTest, SheNeverLeavesHerRoom) {
  // In the open ground east of the room (no room) she warps instead of stepping or striking.
  struct Case {
    const char* name;
    bool attack;
  };
  for (const Case& c : {Case{"step", false}, Case{"strike", true}}) {
    freshFloor();
    CActor& s = suvanne(10, 3);
    CActor& target = foe(11, 3);
    IActorImpl& guard = *s.GetBehaviour();
    EXPECT_TRUE(c.attack ? guard.PerformAttack() : guard.MoveStep()) << c.name;
    runQueued();
    EXPECT_NE(s.GetPoints(), (QzPoint{10, 3})) << c.name;
    EXPECT_EQ(target.hp_, 5000) << c.name;
  }
  // Chasing a target seen leaving the room by the cell beside her, she stops at its last cell.
  freshFloor();
  CActor& s = suvanne(7, 3);
  CActor& target = foe(9, 3);
  s.GetBehaviour()->RememberTarget(QzPoint{8, 3}, &target);
  EXPECT_FALSE(s.GetBehaviour()->MoveStep());
  runQueued();
  EXPECT_EQ(s.GetPoints(), (QzPoint{7, 3}));
  // Without a target she wanders inside the room only.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    freshFloor();
    GameRandom::Instance().setSeed(seed);
    CActor& w = suvanne(7, 1);
    if (w.GetBehaviour()->MoveStep()) runQueued();
    EXPECT_GE(map_.GetRoomIndex(w.GetPoints().x, w.GetPoints().y), 0) << "seed " << seed;
  }
}

TEST_F(SuvanneTest, SkillHitsAreBlockedUnlessSheIsRestricted) {
  struct Case {
    const char* name;
    eActorCategory user;
    int index;
    bool confused;
    bool blocked;
  };
  // Festrel's straight barrage (skill damage), the partner's strip (fixed) and her strike (normal).
  const Case cases[] = {
      {"skill", eActorCategory::Player, 1, false, true},
      {"skill, confused", eActorCategory::Player, 1, true, false},
      {"fixed", eActorCategory::Friend, 2, false, false},
      {"normal", eActorCategory::Friend, 0, false, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& s = suvanne(5, 3);
    if (c.confused) s.conditions_.Add(static_cast<int>(eConditionType::Confusion), 10, false);
    CActor& user = cast(Festrel::kActorType, c.user, 0, 4, 3, 500);
    user.facing_ = 2;
    hideEverything();
    use(user, c.index, &s);
    EXPECT_EQ(s.hp_ == 5000, c.blocked) << c.name;
    const std::vector<std::string> all = lines();
    const bool logged = std::find(all.begin(), all.end(), s.GetLogName() + " blocks") != all.end();
    EXPECT_EQ(logged, c.blocked) << c.name;
  }
}

TEST_F(SuvanneTest, HerStrikeEndsAlikeSeenOrUnseen) {
  for (uint32_t seed : {3u, 7u, 11u}) {
    const auto both = SkillRun(seed, [&] {
      CActor& s = cast(kSuvanne, eActorCategory::Enemy, 1, 3, 3, 500);
      CActor& target = cast(kSuvanneFoe, eActorCategory::Friend, 0, 4, 3, 500);
      use(s, 1, &target);
      return std::vector<CActor*>{&s, &target};
    });
    ExpectSeenAndUnseenAlike(both, "seed " + std::to_string(seed));
    EXPECT_NE(both.first.actors.find("hp "), std::string::npos);
  }
}

}  // namespace
}  // namespace orrin::test

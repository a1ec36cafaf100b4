// SorNavel: her lists by rank, the sleep's length (rank + 2) and whom it
// may aim at, the coming of spring by rank (none at 0, neighbours half the
// time at 1, for sure at 2, the room from 3), its records and lines, the
// death-proof spared, and the sleep ending alike seen or unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/actor/actorflags.h"
#include "game/actor/chars/sornavel.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kSorNavel = SorNavel::kActorType;
constexpr int kFoe = 0;  // a plain fighter
constexpr int kFrelka = ActorTypeOf(eActorType::Frelka);
constexpr int kMivrosa = ActorTypeOf(eActorType::Mivrosa);
using C = eConditionType;

class SorNavelTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // A fatal failure inside addTexts returns only from that helper; the wrapper makes SetUp stop
    // as well.
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszComingOfSpringMessage_0", "spring melts {0}"},
        {"const_g_pszComingOfSpringMessage_1", "spring fades {0}"},
        {"const_g_pszConditionMessages_7", "asleep {0}"},
    }));
  }
};

TEST_F(SorNavelTest, HerListsAndHerSleepsLength) {
  CActor& player = cast(kSorNavel, eActorCategory::Player, 0, 5, 2);
  EXPECT_EQ(SkillClassesOf(*player.GetBehaviour()),
            (SkillClasses<CStrikeAttack, CGeneralBarrage, CGeneralSpreadBarrage, CGeneralPenetrateBarrage,
                          SleepingSpring>()));
  for (int rank = 0; rank < 6; ++rank) {
    // A new floor for each rank brings back an awake player; one still asleep from the last rank
    // would fail the CanTarget check below.
    freshFloor();
    CActor& s = cast(kSorNavel, eActorCategory::Enemy, rank, 3, 2);
    if (rank < 2) {
      EXPECT_EQ(SkillClassesOf(*s.GetBehaviour()), SkillClasses<CStrikeAttack>()) << rank;
      // Ranks 0 and 1 have no method at the sleep index, so the loop must move on before fetching
      // it.
      continue;
    }
    // Asserted, not just expected, because the next line dereferences the method at the sleep
    // index.
    ASSERT_EQ(SkillClassesOf(*s.GetBehaviour()), (SkillClasses<CStrikeAttack, SleepingSpring>())) << rank;
    auto& sleep = *methodAt<SleepingSpring>(s, SorNavel::kSleepIndex);
    EXPECT_TRUE(sleep.CanTarget(&s, player_));
    use(s, SorNavel::kSleepIndex, player_);
    ASSERT_TRUE(player_->HasCondition(C::Sleep)) << rank;
    // Rank 2 gives 4 turns and rank 5 gives 7.
    EXPECT_EQ(player_->conditions_.GetSlot(static_cast<int>(C::Sleep))->duration, rank + 2) << rank;
    EXPECT_FALSE(sleep.CanTarget(&s, player_)) << "already asleep";
  }
  freshFloor();
  CActor& s = cast(kSorNavel, eActorCategory::Enemy, 2, 3, 2);
  player_->conditions_.Add(static_cast<int>(C::Hibernation), 5, false);
  EXPECT_FALSE(methodAt<SleepingSpring>(s, SorNavel::kSleepIndex)->CanTarget(&s, player_));
}

TEST_F(SorNavelTest, SpringEndsTheWinterFairiesNearHerByRank) {
  struct Case {
    int rank;
    bool neighbourGoes;  // for certain
    bool roomGoes;
  };
  // Rank 1 is left out because its outcome is a matter of chance; the seeded loop further down
  // covers it.
  for (const Case& c : {Case{0, false, false}, Case{2, true, false}, Case{3, true, true}, Case{5, true, true}}) {
    SCOPED_TRACE(c.rank);
    freshFloor();
    CActor& s = cast(kSorNavel, eActorCategory::Enemy, c.rank, 4, 3);
    CActor& near = cast(kFrelka, eActorCategory::Enemy, 0, 5, 3);
    CActor& across = cast(kMivrosa, eActorCategory::Enemy, 0, 7, 5);
    // This one and the plain fighter stand next to her like the first fairy, so distance cannot be
    // what spares them: here it is the flag, there the kind of actor.
    CActor& proof = cast(kFrelka, eActorCategory::Enemy, 0, 3, 3);
    proof.stableFlags_ |= 1u << static_cast<unsigned>(eStableState::InvalidDeath);
    CActor& plain = cast(kFoe, eActorCategory::Enemy, 0, 4, 4);
    s.GetBehaviour()->OnTurnAI();
    // The records are compared as one string, so the neighbour's death must come before that of
    // the fairy across the room. The leading number tells the two victims apart.
    std::string expected;
    if (c.neighbourGoes) expected += "5:16:51\n";
    if (c.roomGoes) expected += "25:16:51\n";
    EXPECT_EQ(deathsNow(), expected);
    const std::vector<std::string> said = lines();
    EXPECT_EQ(std::count(said.begin(), said.end(), "spring melts " + near.GetLogName()), c.neighbourGoes ? 1 : 0);
    EXPECT_EQ(std::count(said.begin(), said.end(), "spring fades " + across.GetLogName()), c.roomGoes ? 1 : 0);
    EXPECT_TRUE(proof.IsAlive());
    EXPECT_TRUE(plain.IsAlive());
  }
  // At rank 1 a neighbour is spared about half the time; a restricted herald brings no spring.
  int gone = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    freshFloor();
    // Seeded before the actors are cast, so each seed fixes the whole run, including any draws
    // made while placing them.
    GameRandom::Instance().setSeed(seed);
    CActor& s = cast(kSorNavel, eActorCategory::Enemy, 1, 4, 3);
    cast(kFrelka, eActorCategory::Enemy, 0, 5, 3);
    cast(kFrelka, eActorCategory::Enemy, 0, 7, 5);  // out of her neighbours
    s.GetBehaviour()->OnTurnAI();
    const std::string deaths = deathsNow();
    // Only the neighbour's single record is allowed, so a death of the distant fairy would fail
    // here at rank 1.
    EXPECT_TRUE(deaths.empty() || deaths == "5:16:51\n") << seed;
    gone += !deaths.empty();
  }
  // The bounds rule out a spring that always or never works; they do not measure the exact half.
  EXPECT_GT(gone, 0);
  EXPECT_LT(gone, 20);
  freshFloor();
  // At rank 3 the neighbour would go for certain, so an empty death record can only come from the
  // confusion set below.
  CActor& s = cast(kSorNavel, eActorCategory::Enemy, 3, 4, 3);
  cast(kFrelka, eActorCategory::Enemy, 0, 5, 3);
  s.conditions_.Add(static_cast<int>(C::Confusion), 5, false);
  s.GetBehaviour()->OnTurnAI();
  EXPECT_EQ(deathsNow(), "");
}

TEST_F(SorNavelTest, HerSleepEndsAliveSeenOrUnseen) {
  // The same seed and the same steps serve both runs, so a difference in how the actors end must
  // come from being seen or not.
  const auto both = SkillRun(21, [&] {
    CActor& s = cast(kSorNavel, eActorCategory::Enemy, 3, 3, 2);
    use(s, SorNavel::kSleepIndex, player_);
    return std::vector<CActor*>{player_, &s};
  });
  ExpectSeenAndUnseenAlike(both);
}

}  // namespace
}  // namespace orrin::test

// PemBrisk: her lists by rank, the silencer's reach and mute turns by rank,
// every other actor in reach muted, friend or foe (a partner's mutes the
// player), the muted already refused by CanTarget yet still gathered, and
// the silencer ending alike seen or unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/actor/chars/pembrisk.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/command/commandcontroller.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kPemBrisk = PemBrisk::kActorType;
constexpr int kFoe = 0;  // a plain fighter
using C = eConditionType;

class PemBriskTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // Condition 53 has a text for one target and a text for an area. They are worded differently
    // so that the last test line can tell which one was logged.
    ASSERT_NO_FATAL_FAILURE(addTexts({{"const_g_pszConditionMessages_53", "mute {0}"},
                                      {"const_g_pszConditionMessagesForArea_53", "all muted"}}));
  }
};

TEST_F(PemBriskTest, HerListsAndTheSilencersReachByRank) {
  CActor& player = cast(kPemBrisk, eActorCategory::Player, 0, 5, 2);
  EXPECT_EQ(SkillClassesOf(*player.GetBehaviour()),
            (SkillClasses<CStrikeAttack, CGeneralBarrage, CGeneralSpreadBarrage, CGeneralPenetrateBarrage, Silencer>()));
  struct Case {
    int rank;
    eReachShape shape;
    int range;
    int turns;
  };
  // Only the diamond grows by range, from 3 to 5. At ranks 4 and 5 the shape is the room and
  // range_ stays 1, while the mute turns still rise to 20.
  const Case cases[] = {{2, eReachShape::Diamond, 3, 10}, {3, eReachShape::Diamond, 5, 15},
                        {4, eReachShape::SameRoom, 1, 20}, {5, eReachShape::SameRoom, 1, 20}};
  for (int rank : {0, 1}) {
    // No new floor is laid between these two ranks, so the column moves with the rank: (2, 4) and
    // then (3, 4), both clear of the player form at (5, 2).
    CActor& p = cast(kPemBrisk, eActorCategory::Enemy, rank, 2 + rank, 4);
    EXPECT_EQ(SkillClassesOf(*p.GetBehaviour()), SkillClasses<CStrikeAttack>()) << rank;
  }
  for (const Case& c : cases) {
    // The player must enter each case without Mute, or the duration read below might belong to the
    // rank before.
    freshFloor();
    CActor& p = cast(kPemBrisk, eActorCategory::Enemy, c.rank, 3, 2);
    ASSERT_EQ(SkillClassesOf(*p.GetBehaviour()), (SkillClasses<CStrikeAttack, Silencer>())) << c.rank;
    auto& silencer = *methodAt<Silencer>(p, PemBrisk::kSilencerIndex);
    EXPECT_EQ(silencer.reachShape_, c.shape) << c.rank;
    EXPECT_EQ(silencer.range_, c.range) << c.rank;
    EXPECT_EQ(silencer.GetSkillId(), 53);
    use(p, PemBrisk::kSilencerIndex, player_);
    // An ASSERT, because the next line dereferences the Mute slot.
    ASSERT_TRUE(player_->HasCondition(C::Mute)) << c.rank;
    EXPECT_EQ(player_->conditions_.GetSlot(static_cast<int>(C::Mute))->duration, c.turns) << c.rank;
  }
}

TEST_F(PemBriskTest, HerSilencerMutesFriendAndFoeInReach) {
  CActor& p = cast(kPemBrisk, eActorCategory::Friend, 2, 4, 2);
  CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 5, 3);
  CActor& ally = cast(kFoe, eActorCategory::Friend, 0, 3, 4);
  CActor& far = cast(kFoe, eActorCategory::Enemy, 0, 7, 5);  // five steps away
  // Muting the foe beforehand gives CanTarget a reason to refuse it, while the player, not muted
  // yet, is still accepted.
  foe.conditions_.Add(static_cast<int>(C::Mute), 3, false);
  auto& silencer = *methodAt<Silencer>(p, PemBrisk::kSilencerIndex);
  EXPECT_FALSE(silencer.CanTarget(&p, &foe)) << "muted already";
  EXPECT_TRUE(silencer.CanTarget(&p, player_));
  CCommandController sequence;
  // Prepare is called by hand so that targets_ can be read before the silencer has muted anyone.
  // The full use follows further down.
  silencer.Prepare(&p, player_, &sequence);
  ASSERT_TRUE(silencer.CanExecute());
  EXPECT_NE(std::find(silencer.targets_.begin(), silencer.targets_.end(), &foe), silencer.targets_.end())
      << "the muted stay in the gathered list";
  use(p, PemBrisk::kSilencerIndex, player_);
  EXPECT_TRUE(player_->HasCondition(C::Mute)) << "a partner's silencer mutes the player";
  EXPECT_TRUE(ally.HasCondition(C::Mute));
  EXPECT_TRUE(foe.HasCondition(C::Mute));
  EXPECT_FALSE(far.HasCondition(C::Mute));
  // The user stands inside her own reach and must still be left out.
  EXPECT_FALSE(p.HasCondition(C::Mute));
  // With several targets muted, the log has to close with the area text and not with a line for a
  // single name.
  EXPECT_EQ(lines().back(), "all muted");
}

TEST_F(PemBriskTest, HerSilencerEndsAliveSeenOrUnseen) {
  // Rank 4 gives the room-wide reach. The actor called foe is a Friend, so it stands against the
  // Enemy who uses the silencer, and its state is compared along with the other two.
  const auto both = SkillRun(4, [&] {
    CActor& p = cast(kPemBrisk, eActorCategory::Enemy, 4, 3, 2);
    CActor& foe = cast(kFoe, eActorCategory::Friend, 0, 5, 3);
    use(p, PemBrisk::kSilencerIndex, player_);
    return std::vector<CActor*>{player_, &p, &foe};
  });
  ExpectSeenAndUnseenAlike(both);
}

}  // namespace
}  // namespace orrin::test

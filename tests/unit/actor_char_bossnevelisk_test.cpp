// Nevelisk's boss form: its list and aura, the beam's timer, value, healed
// and hurt actors and camera, the summon's pace and its unplaceable rabbits,
// Emotional after a summon, the trophy on its defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/nevelisk.h"
#include "game/actor/damagerecords.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/effect.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kBossActor = BossNevelisk::kBossActorType;
constexpr int kRabbit = SummonLunarabbit::kRabbitType;

// Every test runs on a fresh floor from the base fixture, with message texts picked so that the
// log shows which skill ran and a trophy hook that records into the fixture.
class BossNeveliskTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // Later sources win on a shared key: trap texts replace drug texts, character texts replace
    // both, and the four entries written below replace all of them.
    std::map<std::string, std::string> texts = DrugTexts();
    for (const auto& [key, text] : trapTexts()) texts[key] = text;
    for (const auto& [key, text] : charTexts()) texts[key] = text;
    // The tests detect skill use by searching the log for "feels", "beams" and "loses", so
    // changing the wording here means changing those searches too.
    texts["const_g_pszEmotional_0"] = "{0} feels";
    texts["const_g_pszRabbitBeam_0"] = "{0} beams";
    texts["const_g_pszSummonLunarabbit_0"] = "{0} calls rabbits";
    texts["const_g_szInactivateConditionMessage_0"] = "{0} loses {1}";
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
    trophies_.clear();
    // The hook captures this fixture but is stored in a singleton that outlives it, so TearDown
    // has to reset it or a later unlock would write to a destroyed vector.
    ActorServices::getInstance().unlockTrophy = [this](int trophy) { trophies_.push_back(trophy); };
  }
  void TearDown() override {
    ActorServices::getInstance().unlockTrophy = nullptr;
    CharFloorTest::TearDown();
  }
  CActor& boss(int col = 5, int row = 3, int rank = 4) { return cast(kBossActor, eActorCategory::Boss, rank, col, row); }
  CActor& rabbit(int col, int row) { return cast(kRabbit, eActorCategory::Boss, 1, col, row); }
  // Counts by type alone, whatever the rabbit's hp or side, unlike CountAlliedRabbits, which
  // leaves out the dead.
  int rabbits() const {
    int n = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) n += static_cast<CActor*>(obj)->actorType_ == kRabbit;
    return n;
  }
  // Counts matching lines in the whole log so far, so a caller interested in a single turn has to
  // compare the count before and after it.
  static int countContaining(const std::string& part) {
    int n = 0;
    for (const std::string& line : lines()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<int> trophies_;
};

TEST_F(BossNeveliskTest, ItHasTheEnemyFormsSkillsThenTheBeamAndTheSummonAndWearsItsAura) {
  CActor& b = boss();
  auto& self = behaviourOf<BossNevelisk>(b);
  // Asserted rather than expected, because the lines below index into the list and would read past
  // a shorter one.
  ASSERT_EQ(self.GetAttackMethodCount(), 5);
  EXPECT_EQ(typeid(*self.GetAttackMethod(0)), typeid(CStrikeAttack));
  EXPECT_EQ(typeid(*self.GetAttackMethod(BossNevelisk::kEmotionalIndex)), typeid(Emotional));
  EXPECT_EQ(self.GetAttackMethod(BossNevelisk::kEmotionalIndex)->weight_, 0) << "a boss of another type";
  EXPECT_EQ(typeid(*self.GetAttackMethod(2)), typeid(NaginataAttack));
  EXPECT_EQ(self.GetAttackMethod(2)->range_, 4);
  const CAttackMethod* beam = self.GetAttackMethod(BossNevelisk::kBeamIndex);
  const CAttackMethod* summon = self.GetAttackMethod(BossNevelisk::kSummonIndex);
  EXPECT_EQ(beam->GetSkillId(), 242);
  EXPECT_EQ(beam->damageFormula_, static_cast<int8_t>(eDamageFormula::Fixed));
  // The beam has no weight and CanUse refuses it, yet OnTurnAI still fires it, driven by
  // beamTimer_.
  EXPECT_EQ(beam->weight_, 0);
  EXPECT_FALSE(beam->CanUse(&b));
  EXPECT_EQ(summon->GetSkillId(), 243);
  EXPECT_EQ(summon->weight_, 0);
  EXPECT_EQ(self.beamTimer_, BossNevelisk::kFirstBeamTimer);
  ASSERT_NE(self.GetFollower(), nullptr);
  EXPECT_EQ(self.GetFollower()->GetEffectType(), EffectTypeOf(eEffectType::Nevelisk_OmenAura));
  EXPECT_EQ(self.GetFollower()->playOnce_, 0) << "the aura repeats";
  // A new set-up rebuilds the aura and the timer.
  self.beamTimer_ = 0;
  self.Setup();
  EXPECT_EQ(self.beamTimer_, BossNevelisk::kFirstBeamTimer);
  EXPECT_NE(self.GetFollower(), nullptr);
}

TEST_F(BossNeveliskTest, TheAuraIsDrawnAtItsFeetLessTheFloatLiftWithItsAlpha) {
  CActor& b = boss();
  auto& self = behaviourOf<BossNevelisk>(b);
  b.pixelPos_ = {300.0f, 200.0f};
  b.alpha_ = 120;
  // The follower gets its position and alpha inside this call, and a zero offset makes the
  // expected coordinates the actor's own.
  self.DrawInFront(nullptr, {0.0f, 0.0f});
  EXPECT_EQ(self.GetFollower()->pixelPos_.x, 300.0f);
  EXPECT_EQ(self.GetFollower()->pixelPos_.y, 200.0f);
  EXPECT_EQ(self.GetFollower()->alpha_, 120);
  b.conditions_.Add(static_cast<int>(eConditionType::Float), -1, false);
  ASSERT_TRUE(b.HasCondition(eConditionType::Float));
  self.DrawInFront(nullptr, {0.0f, 0.0f});
  EXPECT_LT(self.GetFollower()->pixelPos_.y, 200.0f);
}

TEST_F(BossNeveliskTest, TheFirstBeamComesAtTheFifthTurnEndThenEveryThreeToTen) {
  CActor& b = boss(5, 3);
  auto& self = behaviourOf<BossNevelisk>(b);
  // The large hp, refilled each turn, keeps the player alive through forty turns of beams.
  player_->hp_ = player_->maxHp_ = 100000;
  std::vector<int> beamTurns;
  for (int turn = 1; turn <= 40; ++turn) {
    const int before = countContaining("beams");
    self.OnTurnAI();
    settle();
    if (countContaining("beams") > before) beamTurns.push_back(turn);
    player_->hp_ = player_->maxHp_;
    b.hp_ = b.maxHp_;
  }
  // Even at the slowest pace, beams on turns 5, 15, 25 and 35 fit within forty turns, so four is
  // the guaranteed minimum.
  ASSERT_GE(beamTurns.size(), 4u);
  EXPECT_EQ(beamTurns[0], 5);
  for (size_t i = 1; i < beamTurns.size(); ++i) {
    EXPECT_GE(beamTurns[i] - beamTurns[i - 1], 3);
    EXPECT_LE(beamTurns[i] - beamTurns[i - 1], 10);
  }
}

TEST_F(BossNeveliskTest, TheBeamsValueGrowsWithRankAndStaysRightForLargeHp) {
  // At rank 4 each of the first two arguments contributes 30 percent: 15 from 50 and 30 from 100.
  // At rank 0 each contributes 10 percent, hence 20 from 100 and 100.
  EXPECT_EQ(RabbitBeam::BeamValue(50, 100, 4), 15 + 30);
  EXPECT_EQ(RabbitBeam::BeamValue(200, 400, 4) / 2, 90);
  EXPECT_EQ(RabbitBeam::BeamValue(100, 100, 0), 20);
  // 32-bit products would wrap here.
  EXPECT_EQ(RabbitBeam::BeamValue(900000000, 900000000, 4), 540000000);
}

TEST_F(BossNeveliskTest, TheBeamHealsItselfAndItsRabbitsAndHurtsTheRest) {
  CActor& b = boss(5, 3, 4);
  b.maxHp_ = 400;
  b.hp_ = 200;
  CActor& friendRabbit = rabbit(6, 4);
  friendRabbit.maxHp_ = 100;
  friendRabbit.hp_ = 50;
  CActor& berserk = rabbit(6, 2);
  // Berserk alone separates this rabbit from the spared one: same type, same category, same rank.
  berserk.conditions_.Add(static_cast<int>(eConditionType::Berserk), 10, false);
  CActor& otherAlly = cast(Nevelisk::kActorType, eActorCategory::Enemy, 1, 4, 4, 100);
  player_->maxHp_ = 100;
  player_->hp_ = 50;
  EXPECT_TRUE(RabbitBeam::Spares(b, b));
  EXPECT_TRUE(RabbitBeam::Spares(b, friendRabbit));
  EXPECT_FALSE(RabbitBeam::Spares(b, berserk));
  EXPECT_FALSE(RabbitBeam::Spares(b, otherAlly));
  EXPECT_FALSE(RabbitBeam::Spares(b, *player_));
  // Its hp comes from the cast rather than from this test, so it is noted before the beam lands.
  const int32_t berserkBefore = berserk.hp_;
  use(b, BossNevelisk::kBeamIndex, player_);
  // The heal is half the beam value: 200 of 400 hp gives 60 + 120 = 180, so 90 is added to 200.
  EXPECT_EQ(b.hp_, 290);
  // The value comes from the rabbit's own hp but matches the boss's rank 4, not the rabbit's 1: 45
  // / 2 truncates to 22, leaving 72.
  EXPECT_EQ(friendRabbit.hp_, 50 + (15 + 30) / 2);
  EXPECT_LT(berserk.hp_, berserkBefore);
  EXPECT_LT(otherAlly.hp_, 100);
  EXPECT_LT(player_->hp_, 50);
}

TEST_F(BossNeveliskTest, TheBeamTakesGoodConditionsByHalvesButNotInnateOnes) {
  CActor& b = boss(5, 3);
  (void)b;
  int lost = 0;
  constexpr int kRuns = 200;
  for (int i = 0; i < kRuns; ++i) {
    player_->conditions_.Add(static_cast<int>(eConditionType::Strengthening), 20, true);
    player_->conditions_.Add(static_cast<int>(eConditionType::Slow), 20, true);
    RabbitBeam::RemoveConditions(player_);
    lost += player_->HasCondition(eConditionType::Strengthening) ? 0 : 1;
    EXPECT_TRUE(player_->HasCondition(eConditionType::Slow)) << "a bad condition stays";
  }
  // About 100 removals are expected with a standard deviation near 7, so a margin of 30 seldom
  // fails by chance.
  EXPECT_NEAR(lost, kRuns / 2, 30);
  // Each removal logs exactly one line, and the log is not cleared between rounds, so the totals
  // must agree.
  EXPECT_EQ(countContaining("loses"), lost);
}

TEST_F(BossNeveliskTest, ItSummonsEveryTurnEndUntilThreeRabbitsStandThenOneTimeInTen) {
  struct Case {
    int rabbits;
    int low, high;  // summons out of 200 turn ends
  };
  // With two rabbits a summon is due every turn, so the bounds are exact. With three, one in ten
  // of 200 turns gives about 20, and the band allows for chance.
  for (const Case& c : {Case{2, 200, 200}, Case{3, 8, 35}}) {
    SCOPED_TRACE(c.rabbits);
    freshFloor();
    CActor& b = boss(5, 3);
    auto& self = behaviourOf<BossNevelisk>(b);
    std::vector<CActor*> placed;
    for (int i = 0; i < c.rabbits; ++i) placed.push_back(&rabbit(1 + i, 5));
    int summons = 0;
    for (int turn = 0; turn < 200; ++turn) {
      // Clearing the flag makes it report this turn alone, and resetting the timer keeps a beam
      // from coming due during the loop.
      self.summoned_ = 0;
      self.beamTimer_ = 5;
      self.OnTurnAI();
      summons += self.summoned_;
      CActionManager::GetInstance()->Clear();
      // The rabbits it called do not stay: the count is the placed ones'.
      for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
        auto* actor = static_cast<CActor*>(obj);
        if (actor->actorType_ == kRabbit && std::find(placed.begin(), placed.end(), actor) == placed.end()) {
          // Zero hp takes a called rabbit out of the allied count without altering the list being
          // walked.
          actor->hp_ = 0;
        }
      }
    }
    EXPECT_GE(summons, c.low);
    EXPECT_LE(summons, c.high);
    // A rabbit that is not an ally, or not alive, does not count.
    for (CActor* r : placed) r->hp_ = 0;
    EXPECT_EQ(self.CountAlliedRabbits(), 0);
  }
}

TEST_F(BossNeveliskTest, ASummonCallsTwoToSixRabbitsAndSkipsThoseWithNoRoom) {
  CActor& b = boss(5, 3);
  use(b, BossNevelisk::kSummonIndex, player_);
  const int first = rabbits();
  EXPECT_GE(first, 2);
  EXPECT_LE(first, 6);
  for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
    auto* actor = static_cast<CActor*>(obj);
    if (actor->actorType_ == kRabbit) {
      EXPECT_TRUE(actor->IsAllyOf(b));
    }
  }
  // A full floor: the rabbits that find no cell do not come, and nothing fails.
  for (int i = 0; i < 10; ++i) use(b, BossNevelisk::kSummonIndex, player_);
  const int packed = rabbits();
  use(b, BossNevelisk::kSummonIndex, player_);
  // Rabbits already standing stay, and a few more may still find a cell, so the count may rise but
  // not fall.
  EXPECT_GE(rabbits(), packed);
  EXPECT_LE(rabbits(), 35);
}

TEST_F(BossNeveliskTest, EmotionalFollowsASummonAtTheNextTurnStart) {
  CActor& b = boss(5, 3);
  auto& self = behaviourOf<BossNevelisk>(b);
  // The flag is set by hand, so the follow-up is tested without running a real summon.
  self.summoned_ = 1;
  self.OnTurnStartAI();
  settle();
  EXPECT_EQ(countContaining("feels"), 1);
  // The flag is used up by the follow-up, so the loop below measures only the unprompted chance.
  EXPECT_EQ(self.summoned_, 0);
  int uses = 0;
  for (int i = 0; i < 400; ++i) {
    const int before = countContaining("feels");
    self.OnTurnStartAI();
    settle();
    uses += countContaining("feels") > before ? 1 : 0;
  }
  EXPECT_NEAR(uses, 20, 14) << "about 1 in 20 without a summon";
}

TEST_F(BossNeveliskTest, ItsDefeatUnlocksItsTrophy) {
  CActor& b = boss();
  DeadInfo info{};
  EXPECT_TRUE(b.GetBehaviour()->ConfirmDeath(info));
  // Comparing the whole vector also proves that the trophy is unlocked once and no other comes
  // with it.
  EXPECT_EQ(trophies_, std::vector<int>{BossNevelisk::kTrophy});
}

}  // namespace
}  // namespace orrin::test

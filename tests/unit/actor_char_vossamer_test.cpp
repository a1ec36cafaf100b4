// Vossamer: her lists by category, the hold and when it is offered, the
// cloud's return by category and rank, the transfer's picks, her record,
// the punches taking the cloud off their target, the flurry's hits, fists
// and timing, the boss's big cloud, and the skills ending alike seen and
// unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/actor/chars/vossamer.h"
#include "game/actor/chars/vossamerstrikes.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/battle/battleservices.h"
#include "game/command/commandcontroller.h"
#include "game/files/binaryio.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kVossamerType = Vossamer::kActorType;
constexpr int kCloudFighter = 0;  // a plain fighter
// Index of the hold in the list an enemy or a non-player gets, where the strike is 0. For a
// partner or a boss the same index gives KrakenStrike, so use it only on those two categories.
constexpr int kCloudHold = 1;
// Her cloud is not a flag of its own but the Armor condition: adding, removing or finding Armor on
// an actor is how these tests give, take and see the cloud.
constexpr int kCloudArmor = static_cast<int>(eConditionType::Armor);
constexpr int kCloudBind = static_cast<int>(eConditionType::Bind);

// Registers the message texts, then makes every hit land, so that expectations on hits, conditions
// and HP do not hang on an accuracy roll. The tests build on the floor helpers it inherits, such
// as cast, use and freshFloor.
class VossamerTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // A fatal failure inside addTexts would by itself only leave addTexts. The wrapper ends SetUp
    // as well, so the test body does not run with texts missing.
    ASSERT_NO_FATAL_FAILURE(addTexts({{"const_g_pszTrobbleHoldMessage_0", "{0} sends her cloud"},
                                      {"const_g_pszTrobbleHoldMessage_1", "{0} sends her cloud to guard"},
                                      {"const_g_pszKrakenStrikeMessage_0", "{0} looses the cloud's fists"},
                                      {"const_g_pszConditionMessages_17", "clouded {0}"},
                                      {"const_g_pszConditionMessagesForArea_17", "all clouded"},
                                      {"const_g_pszConditionMessages_27", "bound {0}"},
                                      {"const_g_pszAttackActionMessage_1", "{0} hits {1} for {2} in all"}}));
    BattleServices::getInstance().everyHitLands = [] { return true; };
  }
  void TearDown() override {
    // The services are one shared instance that outlives the test, so the hook has to be cleared
    // or it would still make hits land in whichever test runs next.
    BattleServices::getInstance().everyHitLands = nullptr;
    CharFloorTest::TearDown();
  }
  // Casts her with 400 HP and, unless told otherwise, with the cloud on. Passing false only leaves
  // out the adding; it takes nothing off.
  CActor& vossamer(eActorCategory category, int rank, int col, int row, bool cloud = true) {
    CActor& v = cast(kVossamerType, category, rank, col, row, 400);
    if (cloud) v.conditions_.Add(kCloudArmor, -1, false);
    return v;
  }
  // Calls the turn-start hook directly instead of playing out floor turns, so nothing but her own
  // reaction to a turn start moves on and the count is exact.
  static void turnStarts(CActor& actor, int count) {
    for (int i = 0; i < count; ++i) actor.GetBehaviour()->OnTurnStartAI();
  }
};

// The lists are compared as sequences, so order counts as much as content. The other tests reach
// skills by index and rest on it: the transfer is 2 for a partner but 3 for the player,
// KrakenStrike is 1 for a partner or boss but 4 for the player.
TEST_F(VossamerTest, EachCategoryHasItsList) {
  struct Case {
    eActorCategory category;
    std::vector<std::type_index> classes;
  };
  const std::vector<Case> cases = {
      {eActorCategory::Player, SkillClasses<TrobblePunch, CGeneralBarrage, CGeneralSpreadBarrage, TrobbleTransfer,
                                            KrakenStrike>()},
      {eActorCategory::Friend, SkillClasses<TrobblePunch, KrakenStrike, TrobbleTransfer>()},
      {eActorCategory::Boss, SkillClasses<TrobblePunch, KrakenStrike>()},
      {eActorCategory::Enemy, SkillClasses<CStrikeAttack, TrobbleHold>()},
      {eActorCategory::NonPlayer, SkillClasses<CStrikeAttack, TrobbleHold>()},
  };
  for (const Case& c : cases) {
    // Each case casts her on the same cell, so the floor is renewed first to keep the previous
    // case's actor out of the way.
    freshFloor();
    CActor& v = vossamer(c.category, 2, 5, 3);
    EXPECT_EQ(SkillClassesOf(*v.GetBehaviour()), c.classes) << static_cast<int>(c.category);
  }
}

// The hold is offered only while another able enemy or boss stands beside
// her, and never at a target that carries both the cloud and Bind.
TEST_F(VossamerTest, TheHoldNeedsAnAbleEnemyBesideHer) {
  struct Case {
    const char* name;
    bool cloud;
    eActorCategory neighbour;
    eConditionType neighbourCondition;
    bool usable;
  };
  // Quick is the neutral filling for cases that are not about the neighbour's condition: the first
  // two rows carry it and the hold is still offered. Each refused row differs from the first in
  // one column only, so that column is the reason for the refusal.
  const std::vector<Case> cases = {
      {"an enemy beside her", true, eActorCategory::Enemy, eConditionType::Quick, true},
      {"a boss beside her", true, eActorCategory::Boss, eConditionType::Quick, true},
      {"alone: only a non-player beside her", true, eActorCategory::NonPlayer, eConditionType::Quick, false},
      {"the enemy beside her is sheltered", true, eActorCategory::Enemy, eConditionType::Sheltered, false},
      {"the enemy beside her is a scapegoat", true, eActorCategory::Enemy, eConditionType::Scapegoat, false},
      {"without her cloud", false, eActorCategory::Enemy, eConditionType::Quick, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& v = vossamer(eActorCategory::Enemy, 1, 5, 3, c.cloud);
    CActor& other = cast(kCloudFighter, c.neighbour, 0, 6, 3);
    other.conditions_.Add(static_cast<int>(c.neighbourCondition), -1, false);
    EXPECT_EQ(v.GetBehaviour()->GetAttackMethod(kCloudHold)->CanUse(&v), c.usable) << c.name;
  }
  freshFloor();
  CActor& v = vossamer(eActorCategory::Enemy, 1, 5, 3);
  const CAttackMethod& hold = *v.GetBehaviour()->GetAttackMethod(kCloudHold);
  // From here CanTarget is asked on its own. No other enemy stands beside her on this floor, so
  // CanUse plays no part. The foe gains its conditions one at a time: with none and with the cloud
  // it is still a target, and only adding Bind on top turns the answer.
  CActor& foe = cast(kCloudFighter, eActorCategory::Friend, 0, 3, 3);
  EXPECT_TRUE(hold.CanTarget(&v, &foe));
  foe.conditions_.Add(kCloudArmor, -1, false);
  EXPECT_TRUE(hold.CanTarget(&v, &foe)) << "the cloud alone";
  foe.conditions_.Add(kCloudBind, 10, false);
  EXPECT_FALSE(hold.CanTarget(&v, &foe)) << "the cloud and Bind";
  // This actor carries neither condition and has the same category as the foe accepted above, so
  // it is its actor type that rules it out.
  CActor& cloud = cast(ActorTypeOf(eActorType::Trobble), eActorCategory::Friend, 0, 3, 4);
  EXPECT_FALSE(hold.CanTarget(&v, &cloud)) << "the cloud itself";
}

TEST_F(VossamerTest, TheHoldSendsHerCloudOntoTheFoeAliveSeenOrUnseen) {
  // The scene is a lambda so that it can be built anew for the seen and the unseen run. It returns
  // the actors whose outcome is then compared, which is why both she and the foe are handed back.
  const auto both = SkillRun(5, [this] {
    CActor& v = vossamer(eActorCategory::Enemy, 1, 4, 3);
    // The hold needs another enemy beside her. At (5,4) this one touches her at (4,3) diagonally,
    // while the foe stands on her other side at (3,3).
    cast(kCloudFighter, eActorCategory::Enemy, 0, 5, 4);
    CActor& foe = cast(kCloudFighter, eActorCategory::Friend, 0, 3, 3, 300);
    use(v, kCloudHold, &foe);
    EXPECT_FALSE(v.HasCondition(eConditionType::Armor)) << "she sent her cloud away";
    EXPECT_TRUE(foe.HasCondition(eConditionType::Armor));
    EXPECT_TRUE(foe.HasCondition(eConditionType::Bind));
    // The full count is expected right after the use, so no turn may have been taken off Bind by
    // then.
    EXPECT_EQ(foe.conditions_.GetSlot(kCloudBind)->duration, TrobbleHold::kBindTurns);
    return std::vector<CActor*>{&v, &foe};
  });
  ExpectSeenAndUnseenAlike(both, "hold");
}

// Turn starts without the cloud: an enemy stops attacking, and the cloud is
// back after 20 (a partner after its rank's count); a restricted one does
// not count.
TEST_F(VossamerTest, TheCloudComesBackAfterTheCategorysTurns) {
  struct Case {
    eActorCategory category;
    int rank;
    int turns;
  };
  // An enemy waits 20 at rank 1 and at rank 4 alike, so rank must not matter to her. A partner's
  // wait shrinks from 20 at rank 0 to 15 at rank 3 and 10 at rank 4, and rank 5 gains nothing
  // more.
  const std::vector<Case> cases = {{eActorCategory::Enemy, 1, 20}, {eActorCategory::Enemy, 4, 20},
                                   {eActorCategory::Friend, 0, 20}, {eActorCategory::Friend, 3, 15},
                                   {eActorCategory::Friend, 4, 10}, {eActorCategory::Friend, 5, 10}};
  for (const Case& c : cases) {
    freshFloor();
    const std::string note = "category " + std::to_string(static_cast<int>(c.category)) + " rank " +
                             std::to_string(c.rank);
    CActor& v = vossamer(c.category, c.rank, 5, 3, false);
    auto& b = behaviourOf<Vossamer>(v);
    // The return comes on the turn start after the count is full. A rank-3 partner has a counter
    // of 15 and still no cloud after 15 starts; the 16th gives the cloud back and sets the counter
    // to 0. Checking both sides catches an error of one turn.
    turnStarts(v, c.turns);
    EXPECT_FALSE(v.HasCondition(eConditionType::Armor)) << note;
    EXPECT_EQ(b.GetCloudCounter(), c.turns) << note;
    // Only an enemy is checked for holding back. DecideAttack gives 0 while her cloud is away, and
    // -1 once it is back, which is the answer expected of both categories below.
    if (c.category == eActorCategory::Enemy) {
      EXPECT_EQ(b.DecideAttack(), 0) << note << ": cloud-less, she holds back";
    }
    turnStarts(v, 1);
    EXPECT_TRUE(v.HasCondition(eConditionType::Armor)) << note;
    EXPECT_EQ(b.GetCloudCounter(), 0) << note;
    EXPECT_EQ(b.DecideAttack(), -1) << note;
  }
  // Confused she does not count; a boss and a non-player never do.
  CActor& confused = vossamer(eActorCategory::Enemy, 1, 6, 4, false);
  confused.conditions_.Add(static_cast<int>(eConditionType::Confusion), -1, false);
  turnStarts(confused, 30);
  EXPECT_EQ(behaviourOf<Vossamer>(confused).GetCloudCounter(), 0);
  CActor& boss = vossamer(eActorCategory::Boss, 1, 6, 2, false);
  // Thirty starts are well past the longest wait of 20, so a boss that did count would have her
  // cloud back by now.
  turnStarts(boss, 30);
  EXPECT_FALSE(boss.HasCondition(eConditionType::Armor));
}

TEST_F(VossamerTest, HerRecordKeepsTheCounterAndAShortOneReadsNought) {
  CActor& v = vossamer(eActorCategory::Enemy, 1, 5, 3, false);
  turnStarts(v, 7);
  BinaryWriter writer;
  v.GetBehaviour()->Save(writer);
  // Her record is the common actor record followed by her own part. The exact size is asserted
  // first because the cut further down is measured from the end of the common part.
  ASSERT_EQ(writer.Size(), IActorImpl::kRecordSize + Vossamer::kVossamerRecordSize);
  CActor& again = vossamer(eActorCategory::Enemy, 1, 6, 3, false);
  BinaryReader reader(writer.Data(), 0);
  again.GetBehaviour()->Load(reader);
  EXPECT_EQ(behaviourOf<Vossamer>(again).GetCloudCounter(), 7);
  std::vector<uint8_t> shortRecord = writer.Data();
  // Keeps the common part whole and leaves just 2 bytes of hers. The same actor still holds 7 from
  // the load before, so reading 0 afterwards shows that a short record resets the counter instead
  // of leaving the old value standing.
  shortRecord.resize(IActorImpl::kRecordSize + 2);
  BinaryReader cut(shortRecord, 0);
  again.GetBehaviour()->Load(cut);
  EXPECT_EQ(behaviourOf<Vossamer>(again).GetCloudCounter(), 0);
  EXPECT_TRUE(cut.Exhausted());
}

// A rank-2 partner guards the two allies lowest in HP among those at a
// quarter or less; the player guards any four.
TEST_F(VossamerTest, TheTransferGuardsTheWeakestAllies) {
  // Of 100 HP, 30 is above a quarter and 25 is exactly on it, so the limit is inclusive. The foe
  // has 1 HP, less than anybody, so it would be picked first if category were not looked at.
  CActor& v = vossamer(eActorCategory::Friend, 2, 4, 3);
  CActor& at30 = cast(kCloudFighter, eActorCategory::Friend, 0, 5, 2, 100);
  CActor& at25 = cast(kCloudFighter, eActorCategory::Friend, 0, 5, 4, 100);
  CActor& at10 = cast(kCloudFighter, eActorCategory::Friend, 0, 3, 4, 100);
  CActor& at20 = cast(kCloudFighter, eActorCategory::Friend, 0, 6, 3, 100);
  CActor& foe = cast(kCloudFighter, eActorCategory::Enemy, 0, 6, 5, 100);
  at30.hp_ = 30;
  at25.hp_ = 25;
  at10.hp_ = 10;
  at20.hp_ = 20;
  foe.hp_ = 1;
  EXPECT_FALSE(TrobbleTransfer::IsEligibleAlly(v, at30));
  EXPECT_TRUE(TrobbleTransfer::IsEligibleAlly(v, at25));
  EXPECT_FALSE(TrobbleTransfer::IsEligibleAlly(v, foe)) << "no ally";
  constexpr int kTransfer = 2;
  // No target is passed; the transfer finds its own. Those eligible are at25, at10 and at20, in
  // the order they were cast, and the two lowest win: 10 and 20. An implementation taking the
  // first two it meets would guard at25 and fail.
  use(v, kTransfer);
  EXPECT_FALSE(v.HasCondition(eConditionType::Armor));
  EXPECT_TRUE(at10.HasCondition(eConditionType::Armor));
  EXPECT_TRUE(at20.HasCondition(eConditionType::Armor));
  EXPECT_FALSE(at25.HasCondition(eConditionType::Armor)) << "only two at rank 2";
  EXPECT_FALSE(at30.HasCondition(eConditionType::Armor));
  const std::vector<std::string> logged = lines();
  EXPECT_NE(std::find(logged.begin(), logged.end(), "all clouded"), logged.end());
  // With nobody left to guard the partner no longer offers it; run all the
  // same, she still loses the cloud.
  v.conditions_.Add(kCloudArmor, -1, false);
  // With this every ally at a quarter or less carries the cloud, and at30 is above the limit, so
  // no candidate is left. She was given her own cloud again, which makes the missing candidates
  // the reason for the refusal.
  at25.conditions_.Add(kCloudArmor, -1, false);
  CAttackMethod& transfer = *v.GetBehaviour()->GetAttackMethod(kTransfer);
  EXPECT_FALSE(transfer.CanUse(&v));
  CCommandController sequence;
  // Prepare is called without regard to the refused offer. An empty target list must not block
  // execution: CanExecute still says yes, and Execute takes her cloud although nobody receives it.
  transfer.Prepare(&v, nullptr, &sequence);
  ASSERT_TRUE(transfer.CanExecute());
  EXPECT_TRUE(transfer.targets_.empty());
  transfer.Execute();
  EXPECT_FALSE(v.HasCondition(eConditionType::Armor));
}

TEST_F(VossamerTest, ThePlayersTransferGuardsAnyFourAliveSeenOrUnseen) {
  const auto both = SkillRun(8, [this] {
    // The leader is not cast by this scene, so any cloud on it is taken off to begin without one.
    player_->conditions_.Remove(kCloudArmor);
    std::vector<CActor*> watched;
    for (int col : {3, 4, 5, 6, 7}) watched.push_back(&cast(kCloudFighter, eActorCategory::Friend, 0, col, 4, 100));
    // With 50 to 53 HP of 100, none of them would pass the partner's limit of a quarter. That four
    // are guarded all the same shows that the player's transfer has no such limit and merely
    // prefers the most hurt.
    for (int i = 0; i < 4; ++i) watched[static_cast<size_t>(i)]->hp_ = 50 + i;  // the fifth is unhurt, as the leader
    CActor& v = vossamer(eActorCategory::Player, 1, 4, 2);
    use(v, 3);
    int guarded = 0;
    for (CActor* a : watched) guarded += a->HasCondition(eConditionType::Armor) ? 1 : 0;
    EXPECT_EQ(guarded, TrobbleTransfer::kPlayerTargets);
    EXPECT_FALSE(watched[4]->HasCondition(eConditionType::Armor)) << "the least hurt is left out";
    // She joins the list only after the count, so that guarded speaks of the five allies alone
    // while her own outcome is still compared between the runs.
    watched.push_back(&v);
    return watched;
  });
  ExpectSeenAndUnseenAlike(both, "player's transfer");
}

// A cloud-carrying puncher takes the cloud off her target before the blows
// are worked out; without the cloud she leaves it.
TEST_F(VossamerTest, APunchTakesTheCloudOffItsTarget) {
  for (bool cloud : {true, false}) {
    freshFloor();
    CActor& v = vossamer(eActorCategory::Friend, 2, 4, 3, cloud);
    CActor& foe = cast(kCloudFighter, eActorCategory::Enemy, 0, 5, 3, 500);
    foe.conditions_.Add(kCloudArmor, -1, false);
    // Execute is never called in this test. Power, critical rate, the removed cloud and the hit
    // count must all be settled by Prepare and CanExecute. The foe carries the cloud in both
    // rounds, so only the puncher's own cloud makes the difference.
    auto* punch = methodAt<TrobblePunch>(v, 0);
    ASSERT_NE(punch, nullptr);
    CCommandController sequence;
    punch->Prepare(&v, &foe, &sequence);
    EXPECT_FLOAT_EQ(punch->power_, cloud ? 1.5f : 1.0f);
    EXPECT_EQ(punch->criticalRate_, cloud ? 25 : 0);
    ASSERT_TRUE(punch->CanExecute());
    EXPECT_EQ(foe.HasCondition(eConditionType::Armor), !cloud) << "cloud " << cloud;
    EXPECT_EQ(punch->GetTargetRecords().front().hitCount, 1);
  }
}

TEST_F(VossamerTest, TheFlurryIsOfferedByTheCloudAndGrowsWithTheRank) {
  constexpr int kPartnerKraken = 1;
  CActor& partner = vossamer(eActorCategory::Friend, 3, 4, 3, false);
  auto* kraken = methodAt<KrakenStrike>(partner, kPartnerKraken);
  ASSERT_NE(kraken, nullptr);
  EXPECT_FALSE(kraken->CanUse(&partner)) << "a partner without the cloud";
  partner.conditions_.Add(kCloudArmor, -1, false);
  EXPECT_TRUE(kraken->CanUse(&partner));
  // She is cast without the cloud on purpose: what refuses the partner above must not refuse the
  // player.
  CActor& player = vossamer(eActorCategory::Player, 0, 6, 2, false);
  EXPECT_TRUE(methodAt<KrakenStrike>(player, 4)->CanUse(&player)) << "the player always";

  struct Case {
    eActorCategory category;
    int rank;
    int hits;
    int critical;
  };
  // Hits depend on category as well as rank: rank 3 gives a boss 6 and a partner 36, rank 1 gives
  // a partner 4 and the player 16. The rank-0 boss covers a flurry with no hits, which must still
  // prepare and execute without trouble.
  const std::vector<Case> cases = {{eActorCategory::Boss, 3, 6, 0},   {eActorCategory::Friend, 3, 36, 25},
                                   {eActorCategory::Friend, 1, 4, 0}, {eActorCategory::Player, 1, 16, 25},
                                   {eActorCategory::Boss, 0, 0, 0}};
  for (const Case& c : cases) {
    freshFloor();
    CActor& v = vossamer(c.category, c.rank, 2, 4);
    CActor& foe = cast(kCloudFighter, c.category == eActorCategory::Boss ? eActorCategory::Friend : eActorCategory::Enemy,
                       0, 5, 4, 5000);
    const int index = c.category == eActorCategory::Player ? 4 : 1;
    auto& strike = *methodAt<KrakenStrike>(v, index);
    CCommandController sequence;
    strike.Prepare(&v, &foe, &sequence);
    EXPECT_EQ(strike.hitsPerSwing_, c.hits) << c.rank;
    EXPECT_EQ(strike.criticalRate_, c.critical) << c.rank;
    // The guard keeps the zero-hit case from dividing by 0. Each hit weakens as their number
    // grows, yet the sum rises: 6 hits at 0.4 make 2.4, while 36 hits at about 0.192 make 6.9.
    if (c.hits > 0) {
      EXPECT_FLOAT_EQ(strike.power_, 1.5f / static_cast<float>(c.hits) + 0.15f) << c.rank;
    }
    ASSERT_TRUE(strike.CanExecute());
    // Even with no hits there must be a record for the target, with an empty result list; front()
    // relies on it.
    const auto& record = strike.GetTargetRecords().front();
    ASSERT_EQ(record.results.size(), static_cast<size_t>(c.hits));
    // Three cells off: every hit 3 x 0.0625 s later than the strike base puts it.
    for (size_t i = 0; i < record.results.size(); ++i) {
      const float base = CStrikeAttack::kFirstBlow + static_cast<float>(i) * CStrikeAttack::kBlowGap;
      EXPECT_NEAR(record.results[i].delay, base + 3 * 0.0625f, 1e-4f) << c.rank << " hit " << i;
    }
    // An empty result list has no last element, so back() may only be read when there are hits.
    // The 0.1875 is the three-cell delay, 3 x 0.0625, so the first hit time equals the delay of
    // hit 0, and the swing ends with its last hit.
    if (c.hits > 0) {
      EXPECT_NEAR(record.firstHitTime, CStrikeAttack::kFirstBlow + 0.1875f, 1e-4f);
      EXPECT_NEAR(strike.GetSwingRecords().front().endTime, record.results.back().delay, 1e-4f);
    }
    // Up to here the flurry was only prepared and queried. This use carries it out in full, and
    // any loss from the foe's 5000 HP shows that it struck.
    use(v, index, &foe);
    EXPECT_EQ(foe.hp_ < 5000, c.hits > 0) << c.rank << ": rank 0 strikes nothing";
  }
}

// The fists fan evenly over 160 pixels, in an order drawn from the game
// generator; a single fist flies on the line itself.
TEST_F(VossamerTest, TheFistsFanEvenlyInADrawnOrder) {
  struct Case {
    int hits;
    std::vector<int32_t> sorted;
  };
  // The step is 160 / (hits - 1): five fists stand 40 apart and two take the ends. One fist would
  // make that a division by 0, so it has a case of its own at the middle, 80, and no fists give an
  // empty list.
  const std::vector<Case> cases = {{0, {}}, {1, {80}}, {2, {0, 160}}, {5, {0, 40, 80, 120, 160}}};
  for (const Case& c : cases) {
    std::vector<int32_t> offsets = KrakenStrike::FistOffsets(c.hits);
    // Sorting drops the drawn order, so this loop checks the spacing alone; the order is checked
    // below with a fixed seed.
    std::sort(offsets.begin(), offsets.end());
    EXPECT_EQ(offsets, c.sorted) << c.hits;
  }
  GameRandom::Instance().setSeed(3);
  const std::vector<int32_t> first = KrakenStrike::FistOffsets(9);
  GameRandom::Instance().setSeed(3);
  EXPECT_EQ(KrakenStrike::FistOffsets(9), first) << "the same draws, the same order";
  // This holds for the chosen seed, not for every one: a shuffle may by chance return the sorted
  // order. Changing the seed, or the number of draws made, can therefore upset this line without
  // the fan being wrong.
  EXPECT_FALSE(std::is_sorted(first.begin(), first.end())) << "seed 3 shuffles them";
}

TEST_F(VossamerTest, TheFlurryEndsAliveSeenOrUnseen) {
  const auto both = SkillRun(12, [this] {
    CActor& v = vossamer(eActorCategory::Friend, 2, 2, 4);
    CActor& foe = cast(kCloudFighter, eActorCategory::Enemy, 0, 5, 4, 400);
    // Both sides carry the cloud, so the flurry is held to the same rule as the punch: the
    // attacker's cloud takes the target's off.
    foe.conditions_.Add(kCloudArmor, -1, false);
    use(v, 1, &foe);
    EXPECT_FALSE(foe.HasCondition(eConditionType::Armor));
    return std::vector<CActor*>{&v, &foe};
  });
  ExpectSeenAndUnseenAlike(both, "flurry");
}

// The boss's big cloud waits in her facing, strikes for its time, goes back
// to waiting once it has played or she turned, and goes with her.
TEST_F(VossamerTest, TheBossCloudFollowsHerFacing) {
  CActor& boss = vossamer(eActorCategory::Boss, 2, 5, 3);
  // The facing is set before Setup because the waiting set is chosen from it there: the base set
  // plus the facing, here plus 2.
  boss.facing_ = 2;
  boss.GetBehaviour()->Setup();
  auto& b = behaviourOf<Vossamer>(boss);
  EXPECT_EQ(b.GetCloudSet(), Vossamer::kCloudWaitSet + 2);
  b.PlayCloudAttack(0.7f);
  EXPECT_EQ(b.GetCloudSet(), Vossamer::kCloudAttackSet + 2);
  b.OnUpdate(0.5f);
  EXPECT_EQ(b.GetCloudSet(), Vossamer::kCloudAttackSet + 2) << "still striking";
  // 0.5 + 0.25 = 0.75 runs past the 0.7 asked for. The set is read only after one more small
  // update, so either of the two may make the change back to waiting.
  b.OnUpdate(0.25f);
  b.OnUpdate(0.01f);
  EXPECT_EQ(b.GetCloudSet(), Vossamer::kCloudWaitSet + 2) << "played out";
  b.PlayCloudAttack(0.7f);
  // Only 0.01 of the new 0.7 passes before the check, so it must be the turn that ends the strike,
  // and the remaining time has to be cleared with it.
  boss.facing_ = 6;
  b.OnUpdate(0.01f);
  EXPECT_EQ(b.GetCloudSet(), Vossamer::kCloudWaitSet + 6) << "she turned";
  EXPECT_FLOAT_EQ(b.GetCloudAttackTime(), 0.0f);
  EXPECT_TRUE(b.ConfirmDeath(DeadInfo{}));
  EXPECT_EQ(b.GetCloudSet(), Vossamer::kNoCloudSet);
  CActor& enemy = vossamer(eActorCategory::Enemy, 2, 6, 4);
  auto& e = behaviourOf<Vossamer>(enemy);
  // The call must be harmless for other categories: it leaves the enemy without a cloud set
  // instead of starting one.
  e.PlayCloudAttack(0.7f);
  EXPECT_EQ(e.GetCloudSet(), Vossamer::kNoCloudSet) << "only a boss shows the cloud";
}

}  // namespace
}  // namespace orrin::test

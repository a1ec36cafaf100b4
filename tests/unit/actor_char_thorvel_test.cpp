// Thorvel: her lists and the last judgement's weight by rank, the judgement's
// value from the run's kills and from fallen partners, the party power the
// last judgement drains, whom it aims at, the weapon's formula while she is
// not her own master, the judgement's line, the bun the Fatal orb leaves,
// and both forms ending alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "game/actor/actorservices.h"
#include "game/actor/chars/thorvel.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/item/foodimpl.h"
#include "game/item/orbdata.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

// Checks the judgements by their numbers: the static formulas are called with plain arguments, and
// the skills are run on the floor to compare damage, power left and messages. Kill counts and
// power live in game_, which is handed to the game code through the ActorServices singleton; the
// fixture sets that pointer, and tests that call freshFloor set it again. The judgement's damage
// is read after Prepare and then CanExecute. Random parts are controlled by seeding, over many
// seeds to collect the possible values or with one seed on both sides of a comparison.
constexpr int kThorvel = Thorvel::kActorType;

class ThorvelTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ActorServices::getInstance().gameData = &game_;
    // Tests compare whole lines, so their expected strings follow these templates: {0} is the
    // actor named first, {1} the target or the amount lost.
    addTexts({{"const_g_pszJudgementMessage_0", "{0} judges {1}"},
              {"const_g_pszLastJudgementMessage_0", "{0} hands down the last judgement"},
              {"const_g_pszDamageMessage_6", "{0} lost {1} power"}});
  }
  // The singleton outlives the fixture, and without this reset it would go on pointing at a game_
  // that is gone.
  void TearDown() override {
    ActorServices::getInstance().gameData = nullptr;
    CharFloorTest::TearDown();
  }
  // KillCountValue works with the sum of the two, so a test may split a total freely.
  void kills(int player, int partners) {
    game_.run.playerKills = player;
    game_.run.partnerKills = partners;
  }
};

TEST_F(ThorvelTest, SheJudgesOnEverySideAndTheLastJudgementWeighsByRank) {
  struct Case {
    eActorCategory category;
    int rank;
    std::vector<std::type_index> methods;
    int weight;
  };
  const Case cases[] = {
      {eActorCategory::Player, 2,
       SkillClasses<CStrikeAttack, CGeneralBarrage, CGeneralSpreadBarrage, CGeneralPenetrateBarrage, LastJudgement>(),
       20},
      {eActorCategory::Enemy, 0, SkillClasses<Judgement, LastJudgement>(), 0},
      {eActorCategory::Enemy, 1, SkillClasses<Judgement, LastJudgement>(), 0},
      {eActorCategory::Enemy, 2, SkillClasses<Judgement, LastJudgement>(), 20},
      {eActorCategory::Boss, 4, SkillClasses<Judgement, LastJudgement>(), 20},
      {eActorCategory::Friend, 5, SkillClasses<Judgement, LastJudgement>(), 0},
  };
  // The last judgement is in each of these lists, but its weight is 20 only for the player's rank
  // 2 and the hostile ranks 2 and 4. An Enemy of rank 0 or 1 has it at 0, and so has a Friend even
  // at rank 5.
  for (const Case& c : cases) {
    SCOPED_TRACE("category " + std::to_string(static_cast<int>(c.category)) + " rank " + std::to_string(c.rank));
    CActor& t = cast(kThorvel, c.category, c.rank, 5, 4);
    EXPECT_EQ(SkillClassesOf(*t.GetBehaviour()), c.methods);
    // The last entry whatever the length of the list: index 4 among the player's five skills,
    // index 1 in the lists of two.
    const CAttackMethod& last = *t.GetBehaviour()->GetAttackMethod(static_cast<int>(c.methods.size()) - 1);
    EXPECT_EQ(last.GetSkillId(), 20);
    EXPECT_EQ(last.weight_, c.weight);
    EXPECT_EQ(t.GetAnimDuration(c.category == eActorCategory::Player ? 50 : 25), 16.0f / 30.0f);
    map_.DestroyGameObj(&t);
  }
}

TEST_F(ThorvelTest, TheHostileJudgementCountsTheRunsKillsByRank) {
  struct Case {
    int rank;
    int kills;
    std::set<int> values;
  };
  // 200 kills: / 16 = 12 above rank byte 2 with 5 x [1, 3] at rank byte 3; / 32 = 6 with 5 x 1 at rank byte 1.
  const Case cases[] = {{3, 200, {17, 22, 27}}, {1, 200, {11}}, {0, 200, {6, 11}}, {4, 40, {7, 12, 17, 22}}};
  // The two rows not worked out above: rank 0 gives 200 / 32 = 6 plus 5 x [0, 1], so 6 or 11; rank
  // 4 gives 40 / 16 = 2 plus 5 x [1, 4], so 7 to 22 in steps of 5.
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank));
    // Splits the total so that counting one number alone would miss the expected values: 200 is
    // 150 + 50, and 40 is -10 + 50.
    kills(c.kills - 50, 50);
    CActor& t = cast(kThorvel, eActorCategory::Enemy, c.rank, 5, 4);
    std::set<int> seen;
    // Runs 59 seeds so that each possible value turns up. Comparing sets then fails on a missing
    // value as well as on one too many.
    for (uint32_t seed = 1; seed < 60; ++seed) {
      GameRandom::Instance().setSeed(seed);
      seen.insert(Thorvel::KillCountValue(t));
    }
    EXPECT_EQ(seen, c.values);
    map_.DestroyGameObj(&t);
  }
  // The judgement strikes with that value as fixed damage: once restricted, with the weapon's formula.
  kills(200, 0);
  // Rank 1 with 200 kills has a single possible value, 11, so the fixed damage can be checked
  // without a seed.
  CActor& t = cast(kThorvel, eActorCategory::Enemy, 1, 3, 2);
  CAttackMethod& judgement = *t.GetBehaviour()->GetAttackMethod(0);
  CCommandController sequence;
  judgement.Prepare(&t, player_, &sequence);
  ASSERT_TRUE(judgement.CanExecute());
  EXPECT_EQ(judgement.damageFormula_, static_cast<int8_t>(eDamageFormula::Fixed));
  EXPECT_EQ(judgement.fixedDamage_, 11);
  t.conditions_.Add(static_cast<int>(eConditionType::Confusion), 5, true);
  // The same skill object is prepared again and has to come back with Normal, so the Fixed choice
  // of the first round must not stick.
  judgement.Prepare(&t, player_, &sequence);
  ASSERT_TRUE(judgement.CanExecute());
  EXPECT_EQ(judgement.damageFormula_, static_cast<int8_t>(eDamageFormula::Normal));
}

TEST_F(ThorvelTest, ThePlayersSideAddsTheFallenPartnersBonus) {
  // rank x (partners - alive) x 5 / alive, truncated toward zero; nothing with nobody alive.
  EXPECT_EQ(Thorvel::FallenBonus(2, 3, 2), 5);
  // With nobody alive the formula would divide by zero, so this case has to be caught before it.
  EXPECT_EQ(Thorvel::FallenBonus(2, 3, 0), 0);
  // The 3 alive include the player, the 2 partners do not: 2 x (2 - 3) x 5 / 3 = -10 / 3, cut to
  // -3.
  EXPECT_EQ(Thorvel::FallenBonus(2, 2, 3), -3) << "a player with two living partners";
  EXPECT_EQ(Thorvel::FallenBonus(2, 0, 1), -10) << "a player alone";
  // A partner of rank byte 2 among three partners of whom one has fallen: 5 more than all alive.
  int32_t values[2] = {};
  for (int fallen = 0; fallen < 2; ++fallen) {
    freshFloor();
    ActorServices::getInstance().gameData = &game_;
    CActor& t = cast(kThorvel, eActorCategory::Friend, 2, 2, 3);
    CActor& a = cast(ActorTypeOf(eActorType::Mornstel), eActorCategory::Friend, 0, 3, 3);
    CActor& b = cast(ActorTypeOf(eActorType::Mornstel), eActorCategory::Friend, 0, 4, 3);
    // The partners are counted from this list. It is filled by hand and emptied at the end of each
    // round, so that it keeps no pointers to actors of a floor about to be replaced.
    map_.GetFriends() = {&t, &a, &b};
    // Fallen but still listed: the partners stay 3 while the living drop to 2, so the bonus goes
    // from 2 x 0 x 5 / 3 = 0 to 2 x 1 x 5 / 2 = 5.
    if (fallen == 1) b.hp_ = 0;
    CActor& foe = cast(ActorTypeOf(eActorType::Mornstel), eActorCategory::Enemy, 0, 2, 4, 1000);
    CAttackMethod& judgement = *t.GetBehaviour()->GetAttackMethod(0);
    CCommandController sequence;
    judgement.Prepare(&t, &foe, &sequence);
    // Seeded directly before CanExecute in both rounds, so the random part is equal and cancels
    // out in the difference below.
    GameRandom::Instance().setSeed(5);
    ASSERT_TRUE(judgement.CanExecute());
    values[fallen] = judgement.fixedDamage_;
    map_.GetFriends().clear();
  }
  EXPECT_EQ(values[1] - values[0], 5);
}

TEST_F(ThorvelTest, TheLastJudgementAimsAtThePlayerWhilePowerLastsAndDrainsIt) {
  CActor& t = cast(kThorvel, eActorCategory::Enemy, 3, 3, 2);
  CActor& partner = cast(ActorTypeOf(eActorType::Mornstel), eActorCategory::Friend, 0, 2, 3);
  const CAttackMethod& last = *t.GetBehaviour()->GetAttackMethod(Thorvel::kLastJudgementIndex);
  EXPECT_TRUE(last.CanTarget(&t, player_));
  EXPECT_FALSE(last.CanTarget(&t, &partner));
  game_.SetPower(0);
  EXPECT_FALSE(last.CanUse(&t)) << "no power left";
  game_.SetPower(5);
  EXPECT_TRUE(last.CanUse(&t));

  // kills mod 100 / 3 + 1, at most the power: 250 kills take 17, 300 one; none left logs 0.
  EXPECT_EQ(Thorvel::PowerDrain(40, 250), 17u);
  // The kills ask for 17, but only 10 are there to take.
  EXPECT_EQ(Thorvel::PowerDrain(10, 250), 10u);
  // 300 mod 100 is 0, and 0 / 3 + 1 is 1, so a round hundred of kills still costs one.
  EXPECT_EQ(Thorvel::PowerDrain(40, 300), 1u);
  EXPECT_EQ(Thorvel::PowerDrain(0, 250), 0u);
  struct Case {
    int kills;
    uint32_t power;
    uint32_t left;
  };
  // What is left is 40 - 17 = 23 and 40 - 1 = 39. The third row runs the skill at power 0, where
  // CanUse refuses it; use() carries it out all the same, and the line reports a loss of 0.
  for (const Case& c : {Case{250, 40, 23}, Case{300, 40, 39}, Case{250, 0, 0}}) {
    SCOPED_TRACE("kills " + std::to_string(c.kills) + " power " + std::to_string(c.power));
    freshFloor();
    ActorServices::getInstance().gameData = &game_;
    kills(c.kills, 0);
    game_.SetPower(c.power);
    // High enough for the player to survive, so that the check below can show damage landing
    // together with the drain.
    player_->hp_ = player_->maxHp_ = 5000;
    CActor& judge = cast(kThorvel, eActorCategory::Enemy, 3, 3, 2);
    use(judge, Thorvel::kLastJudgementIndex, player_);
    EXPECT_EQ(game_.BarrageStock(), c.left);
    const std::string drained = player_->GetLogName() + " lost " + std::to_string(c.power - c.left) + " power";
    const std::vector<std::string> log = lines();
    EXPECT_EQ(std::count(log.begin(), log.end(), drained), 1) << testing::PrintToString(log);
    EXPECT_LT(player_->hp_, 5000);
  }
  // A shielded target keeps its power.
  freshFloor();
  ActorServices::getInstance().gameData = &game_;
  kills(250, 0);
  game_.SetPower(40);
  // Kills and power are those of the first row, which lost 17, so the untouched 40 is owed to this
  // condition.
  player_->conditions_.Add(static_cast<int>(eConditionType::Invincible), 5, true);
  use(cast(kThorvel, eActorCategory::Enemy, 3, 3, 2), Thorvel::kLastJudgementIndex, player_);
  EXPECT_EQ(game_.BarrageStock(), 40u);
}

TEST_F(ThorvelTest, TheInstantDefeatFormulaReadsAsTheJudgementSeenAndUnseen) {
  CActor& t = cast(kThorvel, eActorCategory::Enemy, 2, 3, 2);
  auto& judgement = *dynamic_cast<Judgement*>(t.GetBehaviour()->GetAttackMethod(0));
  // Filled in by hand, so the line can be checked without bringing about a real instant defeat.
  // The damage of 9 appears only in the strike's ordinary line further down.
  DamageResult result;
  result.attacker = &t;
  result.target = player_;
  result.hit = 1;
  result.damage = 9;
  result.request.formula = eDamageFormula::InstantDefeat;
  result.request.stat = eDamageStat::Hp;
  const std::string line = t.GetLogName() + " judges " + player_->GetLogName();
  CCommandController sequence;
  judgement.Prepare(&t, player_, &sequence);
  // In the unseen form the line is logged at once, marked with a leading ~. In the seen form it
  // waits as a step in the sequence given to Prepare, together with its delay.
  judgement.shown_ = false;
  judgement.PutHitMessage(&t, player_, result, true, 0.3f);
  EXPECT_EQ(lines().back(), "~" + line);
  judgement.shown_ = true;
  judgement.PutHitMessage(&t, player_, result, false, 0.3f);
  ASSERT_EQ(sequence.GetStepCount(), 1u);
  const auto* queued = dynamic_cast<const CCmdLogMessage*>(sequence.GetStep(0));
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(queued->GetText(), line);
  EXPECT_EQ(queued->GetDelay(), 0.3f);
  // Any other formula keeps the strike's own line.
  result.request.formula = eDamageFormula::Fixed;
  // The first message is still queued, so this one becomes step 1.
  judgement.PutHitMessage(&t, player_, result, false, 0.3f);
  ASSERT_EQ(sequence.GetStepCount(), 2u);
  EXPECT_EQ(dynamic_cast<const CCmdLogMessage*>(sequence.GetStep(1))->GetText(),
            t.GetLogName() + " hits " + player_->GetLogName() + " for 9");
}

TEST_F(ThorvelTest, FelledByTheFatalOrbSheLeavesABunAndAnyOtherDeathLeavesNothing) {
  struct Case {
    int attackType;
    int skillId;
    int buns;
  };
  // Attack type and skill number must both match. The second row has the orb attack with another
  // number, the third the Fatal number under another attack type, and neither leaves a bun.
  for (const Case& c : {Case{static_cast<int>(eAttackType::EquipOrb), static_cast<int>(eOrbType::Fatal), 1},
                        Case{static_cast<int>(eAttackType::EquipOrb), 0, 0}, Case{0, static_cast<int>(eOrbType::Fatal), 0}}) {
    SCOPED_TRACE(std::to_string(c.attackType) + "/" + std::to_string(c.skillId));
    CActor& t = cast(kThorvel, eActorCategory::Enemy, 2, 5, 4);
    DeadInfo info;
    info.victim = &t;
    info.attackType = c.attackType;
    info.skillId = c.skillId;
    // The death is confirmed in all three cases; the bun does not save her. It goes into her own
    // bag, which is why it is counted before she is destroyed.
    EXPECT_TRUE(t.GetBehaviour()->ConfirmDeath(info));
    EXPECT_EQ(t.inventory_->CountItems(static_cast<int>(eItemCategory::Food), static_cast<int>(eFoodType::BlackWhiteBun)),
              c.buns);
    map_.DestroyGameObj(&t);
  }
}

TEST_F(ThorvelTest, HerJudgementsEndAlikeSeenAndUnseen) {
  for (uint32_t seed : {3u, 8u, 21u}) {
    const auto both = SkillRun(seed, [this, seed] {
      // The lambda sets up pointer, kills, power and hit points itself, because the judgements of
      // the first run change power and health and the second form must start from the same state.
      ActorServices::getInstance().gameData = &game_;
      kills(230, 20);
      game_.SetPower(30);
      player_->hp_ = player_->maxHp_ = 400;
      CActor& t = cast(kThorvel, eActorCategory::Enemy, 3, 3, 2);
      // The seen form's cries draw from the generator: each judgement from its own state.
      use(t, 0, player_);
      GameRandom::Instance().setSeed(seed + 1);
      use(t, Thorvel::kLastJudgementIndex, player_);
      // A judgement that kills.
      player_->hp_ = 3;
      GameRandom::Instance().setSeed(seed + 2);
      use(t, Thorvel::kLastJudgementIndex, player_);
      return std::vector<CActor*>{&t, player_};
    });
    ExpectSeenAndUnseenAlike(both, "seed " + std::to_string(seed));
  }
}

}  // namespace
}  // namespace orrin::test

// BossTalvo: its list, the chase for money and the taking of it, the phase
// thresholds by rank, the blow it survives and the fall that follows, what a
// phase voids, the counter from afar, its three spells on every actor in
// their areas, and the seen and unseen forms of its skills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/actor/chars/bosstalvo.h"
#include "game/attack/generalattack.h"
#include "game/condition/condition.h"
#include "game/item/moneyimpl.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

// Each test casts the boss onto a small test floor, then reads what its behaviour did from the
// actor, the map and the message log. Fields such as phasesDone_ and hp_ are set by hand to reach
// a state quickly, and the decision, damage and turn hooks are called directly instead of playing
// whole turns. Acting on a decision takes a fixed order: DecideAttack, ChooseSkill, PerformAttack,
// then settle() before the floor is read. Single skills go through use() with their index in the
// list. freshFloor() parts the cases within a test, and the actors are cast anew after it.
constexpr int kTalvo = BossTalvo::kActorType;
constexpr int kFoe = ActorTypeOf(eActorType::Mornstel);

class BossTalvoTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // The formats are kept short because tests search the log for their words, such as "fakes" and
    // " lost ". The wrapper is needed since a fatal assertion inside a helper returns from that
    // helper only, and SetUp would go on.
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszFantasyNatureFakeMethodMessage", "{0} fakes"},
        {"const_g_pszFantasticSealingAntiMethodMessage", "{0} seals"},
        {"const_g_pszDemonBindingCircleMethodMessage", "{0} binds"},
        {"const_g_pszConditionMessages_25", "vanished {0}"},
        {"const_g_szInactivateConditionMessage_0", "{0} lost {1}"},
    }));
  }
  CActor& boss(int col = 5, int row = 3, int rank = 0, int32_t hp = 100) {
    return cast(kTalvo, eActorCategory::Boss, rank, col, row, hp);
  }
  static BossTalvo& talvo(CActor& actor) { return behaviourOf<BossTalvo>(actor); }
  CItem* coins(int col, int row) {
    CItem* item = map_.CreateItemByType(static_cast<int>(eItemCategory::Other), Money::kType, {col, row}, 0);
    EXPECT_NE(item, nullptr);
    return item;
  }
  // The slot exists only once Add has run, so the flag is set second. An innate condition is one
  // the circle may not strip, which lets Invincible hold through a whole skill.
  static void makeInnate(CActor& actor, eConditionType type) {
    actor.conditions_.Add(static_cast<int>(type), -1, false);
    actor.conditions_.GetSlot(static_cast<int>(type))->flags |= ConditionSlotFlag::Innate;
  }
  int averageLines() const {
    int n = 0;
    for (const std::string& line : lines()) n += line.find("on average") != std::string::npos ? 1 : 0;
    return n;
  }
};

TEST_F(BossTalvoTest, ItsListWearsThePlayerFormsOverlays) {
  CActor& t = boss();
  // The lists are vectors, so their order counts as well as their content: the k...Index constants
  // point into them. The inner parentheses keep the template commas from splitting the macro's
  // arguments.
  EXPECT_EQ(SkillClassesOf(*t.GetBehaviour()),
            (SkillClasses<CGeneralAttack, FantasticSealingAnti, DemonBindingCircle, DoubleSanctuaryBoss,
                          FantasyNatureFake, TakesMoney, BossTalvoDead>()));
  const IActorImpl& b = *t.GetBehaviour();
  EXPECT_EQ(b.GetAttackMethod(BossTalvo::kSealingIndex)->GetSkillId(), 350);
  EXPECT_FALSE(b.GetAttackMethod(BossTalvo::kSealingIndex)->CanUse(&t)) << "only ever a counter";
  EXPECT_EQ(b.GetAttackMethod(BossTalvo::kSanctuaryIndex)->GetSkillId(), 167);
  EXPECT_EQ(b.GetAttackMethod(BossTalvo::kFakeIndex)->GetSkillId(), 352);
  EXPECT_FALSE(b.GetAttackMethod(BossTalvo::kDeadIndex)->CanUse(&t));
}

TEST_F(BossTalvoTest, MoneyInSightHastensItThereAndStandingOnItTakesIt) {
  CActor& t = boss(6, 4);
  BossTalvo& b = talvo(t);
  // Read before the first DecideAttack, because that call already raises the base attack and the
  // later check needs the unraised value.
  const int32_t attack = t.baseAttack_;
  CItem* money = coins(4, 4);
  EXPECT_EQ(b.DecideAttack(), 0) << "no foe beside it: it walks";
  EXPECT_TRUE(t.HasCondition(eConditionType::Quick2));
  // Half as much again in whole numbers, and at least 1: a base of 5 gives 7, a base of 0 gives 1.
  EXPECT_EQ(t.baseAttack_, std::max(attack * 3 / 2, 1));
  const auto destination = b.GetMoveDestination();
  ASSERT_TRUE(destination.has_value());
  EXPECT_EQ(*destination, money->GetPoints());
  DamageResult hit = DamageResult::Initial(true, false, 0, 0.0f);
  hit.damage = 10;
  DamageRequest request;
  b.FilterIncomingDamage(hit, request);
  EXPECT_EQ(hit.damage, 20) << "double damage while it chases";

  map_.PutGameObj(4, 4, &t);
  b.phaseActive_ = true;
  EXPECT_EQ(b.DecideAttack(), 1);
  EXPECT_TRUE(t.GetBehaviour()->GetAttackMethod(BossTalvo::kTakesMoneyIndex)->CanUse(&t));
  // As the enemy controller acts on the decision: the choice, then the action.
  b.ChooseSkill(false);
  EXPECT_TRUE(b.PerformAttack());
  settle();
  EXPECT_EQ(MoneyOnCell(&map_, {4, 4}), nullptr) << "taken";
  EXPECT_FALSE(b.phaseActive_) << "taking money ends a phase";
  // Called for its effect, not its answer: with no pile left in sight the haste must be gone and
  // the base attack back at its first value, or the added half would outlast the chase.
  b.DecideAttack();
  EXPECT_FALSE(t.HasCondition(eConditionType::Quick2));
  EXPECT_EQ(t.baseAttack_, attack);

  // A foe beside it and money in sight: it strikes about half the time.
  int strikes = 0;
  // A fixed seed per round makes the forty draws the same on each run. The bounds below accept 9
  // to 31 strikes, a wide band around the expected 20.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    freshFloor();
    GameRandom::Instance().setSeed(seed);
    CActor& u = boss(3, 3);
    coins(6, 4);
    strikes += talvo(u).DecideAttack() == 1 ? 1 : 0;
  }
  EXPECT_GT(strikes, 8);
  EXPECT_LT(strikes, 32);
}

TEST_F(BossTalvoTest, ItTakesThePileItStandsOnWhicheverComesFirstInTheList) {
  // As in the shrine: the pile laid first lies far off, the one it walked to
  // (the nearest) was laid later.
  CItem* far = coins(1, 1);
  CActor& t = boss(7, 4);
  CItem* near = coins(6, 4);
  BossTalvo& b = talvo(t);
  // The two queries differ on purpose: this one gives the first pile of the list, the destination
  // the nearest. From (7, 4) the near pile is one cell off and the far one six columns, so a
  // taking that relied on this query would pick the wrong pile.
  ASSERT_EQ(b.MoneyInSight(), far) << "the first pile of the list";
  EXPECT_EQ(*b.GetMoveDestination(), near->GetPoints());
  map_.PutGameObj(6, 4, &t);
  ASSERT_EQ(b.DecideAttack(), 1) << "on coins: it acts rather than head for its own cell";
  b.ChooseSkill(false);
  EXPECT_TRUE(b.PerformAttack());
  settle();
  EXPECT_EQ(MoneyOnCell(&map_, {6, 4}), nullptr) << "the pile under it taken";
  EXPECT_EQ(MoneyOnCell(&map_, {1, 1}), far) << "the other left";
  EXPECT_EQ(b.DecideAttack(), 0) << "then on to the next";
  EXPECT_EQ(*b.GetMoveDestination(), far->GetPoints());
}

TEST_F(BossTalvoTest, ThePhaseThresholdsByRank) {
  struct Case {
    int rank;
    uint8_t done;
    int32_t hp;  // of 100
    int expected;
  };
  // The answer is the deepest phase the hit points reach, not the next in order: at rank 1 with
  // none done, 24 of 100 gives 2 and skips 1. It is -1 when that phase is already done, as with 40
  // at rank 1 after phase 1. The bounds are strict, since 49 starts a phase at rank 0 and 50 does
  // not. A rank has one phase more than its number.
  const Case cases[] = {
      {0, 0, 49, 1}, {0, 0, 50, -1}, {0, 1, 10, -1},                                   // rank 0
      {1, 0, 40, 1}, {1, 0, 24, 2},  {1, 1, 40, -1}, {1, 2, 10, -1},                   // rank 1
      {2, 0, 74, 1}, {2, 0, 20, 3},  {2, 1, 45, 2},  {2, 3, 10, -1},                   // rank 2
      {3, 0, 99, 1}, {3, 0, 100, -1}, {3, 0, 20, 3}, {3, 1, 70, 2}, {3, 3, 4, 4}, {3, 4, 1, -1},  // rank 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank) + " done " + std::to_string(c.done) + " hp " + std::to_string(c.hp));
    freshFloor();
    CActor& t = boss(5, 3, c.rank);
    talvo(t).phasesDone_ = c.done;
    t.hp_ = c.hp;
    EXPECT_EQ(FantasyNatureFake::GetNextPhase(&t), c.expected);
  }
  // Also in the Boss category and almost dead, so neither of these may be what grants a phase; it
  // belongs to BossTalvo alone.
  CActor& other = cast(kFoe, eActorCategory::Boss, 0, 6, 4);
  other.hp_ = 1;
  EXPECT_EQ(FantasyNatureFake::GetNextPhase(&other), -1);
}

TEST_F(BossTalvoTest, TheFirstKillingBlowBecomesAPhaseAndTheNextKills) {
  // A maximum of 1 is the edge case: set back to 1 hit point the boss is at full health, below no
  // threshold, and the phase must begin all the same.
  for (const int32_t maxHp : {100, 1}) {
    SCOPED_TRACE("max HP " + std::to_string(maxHp));
    freshFloor();
    CActor& t = boss(5, 3, 0, maxHp);
    BossTalvo& b = talvo(t);
    t.hp_ = 0;
    EXPECT_FALSE(t.GetBehaviour()->ConfirmDeath(DeadInfo{}));
    EXPECT_EQ(t.hp_, 1);
    // Refusing the death only sets the phase going; it is looked for once the queued work has run.
    settle();
    ASSERT_TRUE(b.phaseActive_);
    EXPECT_GE(b.phasesDone_, 1);
    EXPECT_TRUE(t.HasCondition(eConditionType::StealthEx));
    EXPECT_TRUE(t.HasCondition(eConditionType::Float));
    const std::vector<std::string> logged = lines();
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
                            [](const std::string& line) { return line.find("fakes") != std::string::npos; }));
    // In a phase, damage and bad condition-only requests do not land; good ones do.
    struct Hit {
      const char* name;
      int32_t damage;
      eDamageFormula formula;
      eConditionType condition;
      uint8_t lands;
    };
    // The first and last rows carry the same good condition, so it is the damage formula that
    // voids the first. Among condition-only requests the kind of condition decides.
    for (const Hit& h : {Hit{"damage", 10, eDamageFormula::Normal, eConditionType::Quick, 0},
                         Hit{"bad condition", 0, eDamageFormula::ConditionOnly, eConditionType::Confusion, 0},
                         Hit{"good condition", 0, eDamageFormula::ConditionOnly, eConditionType::Quick, 1}}) {
      DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
      result.damage = h.damage;
      DamageRequest request;
      request.formula = h.formula;
      request.condition = static_cast<int>(h.condition);
      b.FilterIncomingDamage(result, request);
      EXPECT_EQ(result.hit, h.lands) << h.name;
    }
    // Counting from 1 makes one call fewer than the constant, so the phase must still hold here
    // and end on the very next call.
    for (int turn = 1; turn < BossTalvo::kPhaseTurnsPerRank; ++turn) b.OnTurnAI();
    EXPECT_TRUE(b.phaseActive_) << "nineteen turns";
    b.OnTurnAI();
    EXPECT_FALSE(b.phaseActive_);
    EXPECT_FALSE(t.HasCondition(eConditionType::StealthEx));
    t.hp_ = 0;
    EXPECT_TRUE(t.GetBehaviour()->ConfirmDeath(DeadInfo{})) << "a phase used: it falls";
  }
}

TEST_F(BossTalvoTest, ThePhaseStaysPutWithoutAFreeCell) {
  CActor& t = boss(4, 3);
  // Walls fill the room except for the boss's own cell and (2, 2), where the player stands, so the
  // search finds no cell to move to.
  for (int col = 1; col <= 7; ++col) {
    for (int row = 1; row <= 5; ++row) {
      if ((col != 4 || row != 3) && (col != 2 || row != 2)) wall(col, row);
    }
  }
  FantasyNatureFake::Relocate(&t);
  EXPECT_EQ(t.GetPoints().x, 4);
  EXPECT_EQ(t.GetPoints().y, 3);
}

TEST_F(BossTalvoTest, DamageFromFourCellsIsCounteredButNotFromThreeOrACounter) {
  struct Case {
    const char* name;
    int col;  // the attacker's; the boss stands at (6, 3)
    bool fromCounter;
    bool reacts;
  };
  // The attacker stands one row off, and the distance is the larger difference: columns 6 and 2
  // give four, 6 and 3 give three. The last row is far enough but marked noCounter, so that one
  // counter does not call forth another.
  for (const Case& c : {Case{"four", 2, false, true}, Case{"three", 3, false, false},
                        Case{"a counter from four", 2, true, false}}) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& t = boss(6, 3);
    CActor& attacker = cast(kFoe, eActorCategory::Friend, 0, c.col, 4);
    DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
    result.attacker = &attacker;
    result.damage = 5;
    result.request.noCounter = c.fromCounter ? 1 : 0;
    t.GetBehaviour()->OnDamaged(result);
    // Read without settling first: the counter is only queued by OnDamaged, and running it would
    // empty the record.
    const std::vector<ReactionRecord> queued = queuedReactions();
    ASSERT_EQ(queued.size(), c.reacts ? 1u : 0u);
    if (c.reacts) {
      EXPECT_EQ(queued[0].parameter, BossTalvo::kSealingIndex);
    }
  }
}

TEST_F(BossTalvoTest, TheSealingStrikesTheWholeRoomAlliesTooByItsShareOfMaximumHp) {
  CActor& t = boss(5, 3);
  CActor& ally = cast(kFoe, eActorCategory::Enemy, 0, 6, 4, 100000);
  CActor& partner = cast(kFoe, eActorCategory::Friend, 0, 3, 4, 100000);
  CActor& big = cast(kFoe, eActorCategory::Enemy, 0, 6, 2, 300000);
  player_->hp_ = player_->maxHp_ = 100000;
  const auto* sealing = methodAt<FantasticSealingAnti>(t, BossTalvo::kSealingIndex);
  // Both from one generator state: the skill damage draws its spread.
  const auto valueAgainst = [&](CActor& target) {
    // Seeding again before each value gives both targets the same random spread, so it cancels
    // out. What remains is 5 % of 300000 - 100000, which is 10000.
    GameRandom::Instance().setSeed(5);
    return sealing->ValueAgainst(t, target);
  };
  EXPECT_EQ(valueAgainst(big) - valueAgainst(ally), 10000) << "5 % of the difference";
  use(t, BossTalvo::kSealingIndex, player_);
  for (CActor* struck : {&ally, &partner, &big, player_}) EXPECT_LT(struck->hp_, struck->maxHp_);
  EXPECT_EQ(averageLines(), 1);
  // One of three hit: no average.
  freshFloor();
  CActor& u = boss(5, 3);
  CActor& a = cast(kFoe, eActorCategory::Enemy, 0, 6, 4, 100000);
  // With the ally and the player invincible, the partner cast below is the only one of the three
  // that can be hurt.
  makeInnate(a, eConditionType::Invincible);
  makeInnate(*player_, eConditionType::Invincible);
  cast(kFoe, eActorCategory::Friend, 0, 3, 4, 100000);
  use(u, BossTalvo::kSealingIndex, player_);
  EXPECT_EQ(averageLines(), 0);
}

TEST_F(BossTalvoTest, TheCircleStripsTwoGoodConditionsEvenOnAMiss) {
  CActor& t = boss(4, 3);
  makeInnate(*player_, eConditionType::Invincible);  // nothing lands on her
  for (eConditionType type : {eConditionType::Strong, eConditionType::Quick, eConditionType::Hardening}) {
    player_->conditions_.Add(static_cast<int>(type), -1, false);
  }
  const int32_t hp = player_->hp_;
  use(t, BossTalvo::kBindingCircleIndex, player_);
  EXPECT_EQ(player_->hp_, hp);
  // Which two of the three are stripped is left open, so the test counts what is left instead of
  // naming it.
  int left = 0;
  for (eConditionType type : {eConditionType::Strong, eConditionType::Quick, eConditionType::Hardening}) {
    left += player_->HasCondition(type) ? 1 : 0;
  }
  EXPECT_EQ(left, 1);
  EXPECT_TRUE(player_->HasCondition(eConditionType::Invincible)) << "innate";
  int lost = 0;
  for (const std::string& line : lines()) lost += line.find(" lost ") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lost, 2);
}

TEST_F(BossTalvoTest, TheBarrierStrikesAndKnocksBackAdjacentActorsOfEitherSide) {
  CActor& t = boss(3, 3);
  CActor& ally = cast(kFoe, eActorCategory::Enemy, 0, 4, 3, 100000);
  player_->hp_ = player_->maxHp_ = 100000;
  use(t, BossTalvo::kSanctuaryIndex, player_);
  for (CActor* struck : {&ally, player_}) {
    EXPECT_LT(struck->hp_, struck->maxHp_);
    EXPECT_GT(CDungeonMap::GetDistance(t.GetPoints(), struck->GetPoints()), 1) << "knocked back";
  }
  // Two beside it, one hit: the average is that one's damage.
  freshFloor();
  CActor& u = boss(3, 3);
  CActor& shielded = cast(kFoe, eActorCategory::Enemy, 0, 4, 3, 100000);
  makeInnate(shielded, eConditionType::Invincible);
  player_->hp_ = player_->maxHp_ = 100000;
  use(u, BossTalvo::kSanctuaryIndex, player_);
  EXPECT_EQ(averageLines(), 1);
  // The divisor is the number hit, not the number beside the boss: a loss of 1200 must read "1200
  // on average", not 600.
  EXPECT_NE(std::find(lines().begin(), lines().end(), std::to_string(player_->maxHp_ - player_->hp_) + " on average"),
            lines().end());
}

TEST_F(BossTalvoTest, SeenAndUnseenEndAlike) {
  struct Case {
    const char* name;
    int index;
  };
  const Case cases[] = {{"sealing", BossTalvo::kSealingIndex}, {"circle", BossTalvo::kBindingCircleIndex},
                        {"barrier", BossTalvo::kSanctuaryIndex}, {"fake", BossTalvo::kFakeIndex},
                        {"money", BossTalvo::kTakesMoneyIndex}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto both = SkillRun(29, [&] {
      CActor& t = boss(3, 3);
      // The state gives each skill something to do: 20 of 100 hit points is below the rank 0
      // threshold for a phase, the coins lie under the boss to be taken, and two good conditions
      // on each other actor can be stripped.
      t.hp_ = 20;
      coins(3, 3);
      CActor& partner = cast(kFoe, eActorCategory::Friend, 0, 4, 4);
      CActor& ally = cast(kFoe, eActorCategory::Enemy, 0, 2, 4);
      for (CActor* a : {player_, &partner, &ally}) {
        a->conditions_.Add(static_cast<int>(eConditionType::Quick), -1, false);
        a->conditions_.Add(static_cast<int>(eConditionType::Strong), -1, false);
      }
      use(t, c.index, player_);
      return std::vector<CActor*>{&t, player_, &partner, &ally};
    });
    ExpectSeenAndUnseenAlike(both);
  }
}

}  // namespace
}  // namespace orrin::test

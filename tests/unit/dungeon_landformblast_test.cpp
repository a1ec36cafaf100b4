// The detection mine and the P300 wave, on the death tests' floor (the
// player at (1, 1) sees the room (0,0)-(5,5); columns from 7 on are out of
// sight).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformblast.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/messagelog.h"
#include "support/const_texts.h"
#include "support/damage_fixture.h"
#include "support/item_database_chunks.h"
#include "support/landform_kinds.h"

namespace orrin::test {
namespace {

// Marks a case without a condition; it is tested before the value is used, so it never reaches the
// condition list.
constexpr int kNoCondition = -1;

// Races are kept as a set of bits with one bit for each value, so a race numbered 3 becomes 8.
constexpr uint32_t RaceBit(eActorRace race) { return 1u << static_cast<int>(race); }

// The floor tests' fixture with known message texts and helpers that give an actor an attack
// method and search the message log.
class BlastTest : public LandformFloorTest {
 protected:
  void SetUp() override {
    LifeActionTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(SetUpLandformFloor(EmptyItemDescChunks(), 13));
    // Replaces the texts with short ones the tests can search for; the number after "average" in
    // the last one is what the wave test compares.
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"const_g_pszDetectionMine", "the mine went off"},
        {"const_g_pszP300waveMessage", "the wave burst"},
        {"const_g_pszAttackActionMessage_0", "{0} hits {1} for {2}"},
        {"const_g_pszAttackActionMessage_2", "average {0}"},
    }));
  }
  void Enter(CLandform* landform, IGameObj* object) {
    landform->AffectObject(object);
    // A failed ASSERT in a helper ends only the helper, so the calling test still goes on to its
    // own checks.
    ASSERT_TRUE(RunActions());
  }
  // A method that lands deals the fixed damage, which never misses; one that
  // does not is a skill whose hit roll (accuracy 0) fails on all but the
  // Berserk, and deals the skill's damage.
  PlainTestMethod* GiveMethod(CActor& actor, int32_t damage, bool lands) {
    auto* method = new PlainTestMethod();
    method->attackKind_ = static_cast<int8_t>(eAttackType::Skill);
    method->damageFormula_ = static_cast<int8_t>(lands ? eDamageFormula::Fixed : eDamageFormula::Skill);
    method->fixedDamage_ = damage;
    method->accuracy_ = lands ? 100 : 0;
    actor.GetBehaviour()->AddAttackMethod(method);
    return method;
  }
  // Looks at the first line containing the text. The flag is written only when such a line exists,
  // so a caller has to check the result before reading it.
  static bool Logged(const std::string& part, bool* backlogOnly = nullptr) {
    for (const auto& line : MessageLog::getInstance().GetLines()) {
      if (line.text.find(part) == std::string::npos) continue;
      if (backlogOnly != nullptr) *backlogOnly = line.backlogOnly;
      return true;
    }
    return false;
  }

  ScopedConstTexts texts_;
};

// ---- the detection mine ----

TEST_F(BlastTest, TheMineJudgesWhoIsImpure) {
  struct Case {
    const char* name;
    eActorRace race;
    int actorType;
    int hp;
    int condition;
    bool goesOff;
  };
  const int ophessa = ActorTypeOf(eActorType::Ophessa);
  const Case cases[] = {
      {"healthy fairy", eActorRace::Fairy, 1, 100, kNoCondition, false},
      {"fairy one HP short", eActorRace::Fairy, 1, 99, kNoCondition, true},
      {"fairy, poisoned", eActorRace::Fairy, 1, 100, static_cast<int>(eConditionType::Poisoning), true},
      {"fairy, purified", eActorRace::Fairy, 1, 100, static_cast<int>(eConditionType::Purify), true},
      {"fairy, quick", eActorRace::Fairy, 1, 100, static_cast<int>(eConditionType::Quick), false},
      {"healthy human", eActorRace::Human, 1, 100, kNoCondition, true},
      {"healthy ogre", eActorRace::Ogre, 1, 100, kNoCondition, true},
      {"Ophessa, a hurt human", eActorRace::Human, ophessa, 10, kNoCondition, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor& enemy = Place(eActorCategory::Enemy, 3, 3, c.actorType);
    enemy.raceBits_ = RaceBit(c.race);
    enemy.hp_ = c.hp;
    if (c.condition != kNoCondition) enemy.conditions_.Add(c.condition, 5, true);
    CLandform* mine = Make(eLandformType::DetectionMine, {3, 3});
    // Plays out whatever making the mine has queued before the enemy is made to enter it.
    ASSERT_TRUE(RunActions());
    Enter(mine, &enemy);
    EXPECT_EQ(!Standing(mine), c.goesOff);
    // Going off and hurting are checked as a pair, so a mine that vanished without damage would
    // fail.
    EXPECT_EQ(enemy.hp_ < c.hp, c.goesOff);
    if (Standing(mine)) DestroyLandform(mine);
    Leave(enemy);
  }
}

TEST_F(BlastTest, TheMinesBaseTakesFromMaximumAndCurrentHp) {
  CActor& enemy = Place(eActorCategory::Enemy, 3, 3);
  enemy.maxHp_ = 200;
  enemy.hp_ = 150;
  // Fits a twentieth of the maximum plus a fifth of the current HP: 200 / 20 + 150 / 5 = 10 + 30 =
  // 40. With 19 and 4 each share rounds down to 0, whereas rounding only their sum, 0.95 + 0.8,
  // would give 1.
  EXPECT_EQ(CDetectionMineImpl::DamageBase(enemy), 40);
  enemy.maxHp_ = 19;
  enemy.hp_ = 4;
  EXPECT_EQ(CDetectionMineImpl::DamageBase(enemy), 0) << "each share in whole numbers";
}

TEST_F(BlastTest, OffScreenTheMineStillGoesAndHurtsWithItsLineAtOnce) {
  CActor& enemy = Place(eActorCategory::Enemy, kUnseenLandformCell.x, kUnseenLandformCell.y);
  enemy.raceBits_ = RaceBit(eActorRace::Human);
  CLandform* mine = Make(eLandformType::DetectionMine, kUnseenLandformCell);
  ASSERT_TRUE(RunActions());
  // Emptied after the mine is made, so the line found below comes from the reaction itself.
  MessageLog::getInstance().Clear();
  CCommandController commands;
  // The hook is called with a command list of its own so that its steps can be counted. Unseen, it
  // answers false and adds none, yet the mine is gone and the damage dealt by the time it returns.
  EXPECT_FALSE(mine->GetImpl()->AffectObject(commands, &enemy));
  EXPECT_EQ(commands.GetStepCount(), 0u);
  EXPECT_FALSE(Standing(mine));
  EXPECT_LT(enemy.hp_, 100);
  EXPECT_TRUE(Logged("the mine went off"));
  EXPECT_TRUE(mine->GetImpl()->TriggersAt(kUnseenLandformCell.x, kUnseenLandformCell.y)) << "floaters set it off";
}

// ---- the P300 wave ----

TEST_F(BlastTest, ThePlayersSideLeavesTheWaveAlone) {
  CActor& partner = Place(eActorCategory::Friend, 3, 3);
  CLandform* wave = Make(eLandformType::P300wave, {3, 3});
  // The wave gets a live source and a method that would land, so its silence is due to who stands
  // on it and not to a missing attacker.
  KindOf<CP300waveImpl>(wave)->SetSource(player, GiveMethod(*player, 10, true));
  Enter(wave, &partner);
  TurnEnd(wave);
  EXPECT_TRUE(Standing(wave));
  EXPECT_EQ(partner.hp_, 100);
}

// Bursts a wave under one enemy with up to two others beside it, and checks damage, log lines and
// average. A run with a miss shows that the average is taken over hits and not over targets.
TEST_F(BlastTest, AWaveHitsTheEnemyAndThoseAroundIt) {
  struct Case {
    const char* name;
    int neighbours;
    int landing;  // of the neighbours, those the method's hit reaches
    const char* average;
  };
  const Case cases[] = {
      {"two beside it", 2, 2, "average 10"},
      {"alone", 0, 0, nullptr},
      {"one of two beside it missed", 2, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog::getInstance().Clear();
    // Enough HP that no skill hit ends anyone, so each loss is the damage dealt.
    constexpr int kWhole = 10000;
    CActor& trigger = Place(eActorCategory::Enemy, 3, 3);
    std::vector<CActor*> around;
    // Puts the neighbours at (2, 2) and (4, 2), both touching the wave's cell (3, 3) at a corner.
    for (int n = 0; n < c.neighbours; ++n) around.push_back(&Place(eActorCategory::Enemy, 2 + 2 * n, 2));
    trigger.hp_ = trigger.maxHp_ = kWhole;
    for (CActor* actor : around) actor->hp_ = actor->maxHp_ = kWhole;
    // A missing method lands only on the Berserk: the others are missed.
    const bool missing = c.landing < c.neighbours;
    // The source stands at (0, 5), outside the ring around the wave, and is told apart from the
    // enemies by its category.
    CActor& source = Place(eActorCategory::NonPlayer, 0, 5);
    PlainTestMethod* method = GiveMethod(source, 10, !missing);
    if (missing) {
      trigger.conditions_.Add(static_cast<int>(eConditionType::Berserk), 5, true);
      for (int n = 0; n < c.landing; ++n) {
        around[n]->conditions_.Add(static_cast<int>(eConditionType::Berserk), 5, true);
      }
    }
    CLandform* wave = Make(eLandformType::P300wave, {3, 3});
    KindOf<CP300waveImpl>(wave)->SetSource(&source, method);
    ASSERT_EQ(KindOf<CP300waveImpl>(wave)->GetMethod(), method);
    Enter(wave, &trigger);
    EXPECT_FALSE(Standing(wave));
    // The fixed method takes 10 from each; the missing one its skill damage from the Berserk only.
    const int dealt = kWhole - trigger.hp_;
    // The skill's damage is not fixed by the test, so it is measured from the HP lost; it must be
    // above 0 for the sums below to mean anything.
    ASSERT_GT(dealt, 0);
    if (!missing) {
      EXPECT_EQ(dealt, 10);
    }
    int sum = dealt;
    for (int n = 0; n < c.neighbours; ++n) {
      if (n < c.landing) {
        EXPECT_LT(around[n]->hp_, kWhole) << n;
        sum += kWhole - around[n]->hp_;
      } else {
        EXPECT_EQ(around[n]->hp_, kWhole) << n << " missed";
      }
    }
    EXPECT_TRUE(Logged("the wave burst"));
    bool backlogOnly = false;
    ASSERT_TRUE(Logged(" hits ", &backlogOnly));
    // With one target the hit line is shown as usual; with neighbours present it goes to the
    // backlog only, even if one of them was missed.
    EXPECT_EQ(backlogOnly, c.neighbours > 0) << "with several targets the lines go to the backlog";
    if (c.average != nullptr) {
      EXPECT_TRUE(Logged(c.average));
    } else if (missing) {
      // The miss counts neither in the sum nor in the hits.
      EXPECT_TRUE(Logged("average " + std::to_string(sum / (1 + c.landing))));
    } else {
      // A lone target gets no average line, as its own hit line already gives the damage.
      EXPECT_FALSE(Logged("average"));
    }
    // The next case uses the same cells, so the floor is emptied again.
    Leave(trigger);
    for (CActor* actor : around) Leave(*actor);
    Leave(source);
  }
}

TEST_F(BlastTest, AnEnemyStandingOnTheWaveAtATurnEndSetsItOff) {
  CActor& enemy = Place(eActorCategory::Enemy, kUnseenLandformCell.x, kUnseenLandformCell.y);
  CLandform* wave = Make(eLandformType::P300wave, kUnseenLandformCell);
  KindOf<CP300waveImpl>(wave)->SetSource(player, GiveMethod(*player, 10, true));
  // The enemy was on the cell before the wave was laid and never enters it; the turn end alone
  // triggers the burst.
  TurnEnd(wave);
  EXPECT_FALSE(Standing(wave));
  EXPECT_EQ(enemy.hp_, 90) << "hurt at once off screen";
}

// Three ways for a wave to have no usable attacker: none was set, the source has left the floor,
// or the method is not among the source's own. In each the wave still bursts and logs its line,
// but deals no damage.
TEST_F(BlastTest, AWaveWithoutALiveSourceOnlyLogsItsLine) {
  struct Case {
    const char* name;
    bool laid;        // by a skill (else by a script or a floor table)
    bool sourceGone;  // the source left the floor before the burst
    bool ownMethod;   // the method given is the source's own
  };
  const Case cases[] = {
      {"laid by a script", false, false, false},
      {"the source left the floor", true, true, true},
      {"a method the source does not hold", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog::getInstance().Clear();
    CActor& source = Place(eActorCategory::NonPlayer, 0, 5);
    PlainTestMethod* own = GiveMethod(source, 10, true);
    // Never added to the source's behaviour, which is the only thing that sets the third case
    // apart from a working wave.
    PlainTestMethod stranger;
    CActor& enemy = Place(eActorCategory::Enemy, 3, 3);
    CLandform* wave = Make(eLandformType::P300wave, {3, 3});
    if (c.laid) KindOf<CP300waveImpl>(wave)->SetSource(&source, c.ownMethod ? own : &stranger);
    // The source leaves after it was set and before the burst, so the wave has to find out at the
    // burst that it is gone.
    if (c.sourceGone) Leave(source);
    Enter(wave, &enemy);
    EXPECT_FALSE(Standing(wave));
    EXPECT_EQ(enemy.hp_, 100);
    EXPECT_TRUE(Logged("the wave burst"));
    Leave(enemy);
    // A source that left before the burst must not be taken off the floor a second time.
    if (!c.sourceGone) Leave(source);
  }
}

}  // namespace
}  // namespace orrin::test

// The fixed counter strike: the shared method set up per reaction kind, its
// reach (the grudge anywhere on the floor, the plain counter next door), and
// its use through the attack action: even a counter of 0 deals the finishing
// rule's 1 or 2 and is logged, shown or not; its hit starts no further
// counters; a lethal one registers the death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actor.h"
#include "game/actor/damagerecords.h"
#include "game/attack/physicalcountermethod.h"
#include "game/battle/battlerandom.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "support/battle_fixture.h"
#include "support/const_texts.h"
#include "support/dungeon_floor.h"
#include "support/turn_controllers.h"

namespace {

using orrin::test::ScriptedBattleRandom;
using orrin::test::ScopedConstTexts;

// On the turn tests' open 8 x 4 floor, with the running object manager.
class CounterStrikeTest : public orrin::test::TurnTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first, since Place works on the objects and map that TurnTest
    // provides. The template set after it gives the log line a form that Line can rebuild exactly.
    TurnTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(texts.set({{"const_g_pszAttackActionMessage_0", "{0}|{1}|{2}"}}));
    MessageLog::getInstance().Clear();
    // The log is a singleton that outlives the test, so it is emptied before the listener goes in.
    // The lambda captures this, which is why TearDown has to take it out again.
    MessageLog::getInstance().SetListener([this](const MessageLog::Line& line) { logged.push_back(line.text); });
    // The former generator is kept for TearDown, because random is a member of this fixture and
    // would dangle if it stayed installed after the test.
    replaced = ReplaceBattleRandom(&random);
    user = Place(eActorCategory::Enemy, 1, 1);
    map.SetViewer(user);
  }
  void TearDown() override {
    ReplaceBattleRandom(replaced);
    MessageLog::getInstance().SetListener({});
    TurnTest::TearDown();
  }

  // Both hp_ and maxHp_ start at 50, so a test can read the damage as 50 - hp_. EXPECT is used
  // here because gtest's ASSERT needs a function returning void.
  CActor* Place(eActorCategory category, int x, int y) {
    CActor* actor = objects->CreateActor(static_cast<int>(category), 1, 0, 1, 0);
    EXPECT_TRUE(map.SetGameObjCell(x, y, actor));
    actor->hp_ = actor->maxHp_ = 50;
    return actor;
  }
  // Runs the queued actions out.
  void PlayOut() {
    // Update returns true once the queue has run out; the bound of 600 frames ends the loop even
    // if an action does not finish.
    for (int frame = 0; frame < 600 && !CActionManager::GetInstance()->Update(kFrame); ++frame) {
    }
  }
  std::string Line(const CActor* target, int damage) const {
    return user->GetLogName() + "|" + target->GetLogName() + "|" + std::to_string(damage);
  }

  ScopedConstTexts texts;
  ScriptedBattleRandom random;
  IBattleRandom* replaced = nullptr;
  std::vector<std::string> logged;
  CActor* user = nullptr;
};

TEST_F(CounterStrikeTest, SetSkillChoosesTheReachOfTheKind) {
  struct Case {
    const char* name;
    int16_t skill;
    eAttackType attackType;
    eReachShape shape;
    int range;
  };
  const Case cases[] = {
      {"plain counter", 0, eAttackType::Melee, eReachShape::Adjacent, 1},
      {"any other skill", 12, eAttackType::Melee, eReachShape::Adjacent, 1},
      {"grudge", kGrudgeSkillId, eAttackType::Collision, eReachShape::Anywhere, 0},
  };
  CPhysicalCounterMethod& method = CPhysicalCounterMethod::GetShared();
  EXPECT_EQ(&method, &CPhysicalCounterMethod::GetShared()) << "one shared instance";
  // The rows reconfigure one and the same object, so they also show that SetSkill replaces the
  // setup of the row before: the grudge follows two melee kinds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A stale 99 is planted so that the 0 expected below proves a reset and not just an untouched
    // field.
    method.fixedDamage_ = 99;
    method.SetSkill(c.skill);
    EXPECT_EQ(method.GetSkillId(), c.skill);
    EXPECT_EQ(method.attackKind_, static_cast<int8_t>(c.attackType));
    EXPECT_EQ(method.damageFormula_, static_cast<int8_t>(eDamageFormula::Fixed));
    EXPECT_EQ(method.flags_, MethodFlags::IgnoreWalls);
    EXPECT_EQ(method.fixedDamage_, 0);
    EXPECT_EQ(method.reachShape_, c.shape);
    EXPECT_EQ(method.range_, c.range);
    EXPECT_TRUE(method.CanExecute());
  }
  // SharedFor hands back the same object with the damage filled in: 7 stands here, although
  // SetSkill alone leaves 0.
  EXPECT_EQ(CPhysicalCounterMethod::SharedFor(kGrudgeSkillId, 7), &method);
  EXPECT_EQ(method.GetSkillId(), kGrudgeSkillId);
  EXPECT_EQ(method.fixedDamage_, 7);
}

TEST_F(CounterStrikeTest, TheGrudgeReachesTheWholeFloorThePlainCounterOnlyNeighbours) {
  map.SetDark(true);
  struct Case {
    const char* name;
    int x, y;
    bool plain, grudge;
  };
  const Case cases[] = {
      {"next to the user", 2, 1, true, true},
      {"diagonal neighbour", 2, 2, true, true},
      {"two cells away", 3, 1, false, true},
      {"the far corner, out of sight", 7, 3, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor* target = Place(eActorCategory::Player, c.x, c.y);
    // Both calls return the one shared method, so the reach must be asked before the next
    // SharedFor turns it into the other kind.
    EXPECT_EQ(CPhysicalCounterMethod::SharedFor(0, 5)->IsInReach(user, target), c.plain);
    EXPECT_EQ(CPhysicalCounterMethod::SharedFor(kGrudgeSkillId, 5)->IsInReach(user, target), c.grudge);
    map.DestroyGameObj(target);  // off its cell and released
  }
}

TEST_F(CounterStrikeTest, ACounterOfZeroStillDealsOneOrTwoAndLogsIt) {
  struct Case {
    const char* name;
    int16_t skill;
    int x, y;
    bool dark;
    uint32_t draw;  // the finishing rule's draw: below 8 modulo 10 gives 1
    bool shown;
    int damage;
  };
  // The draws traced: 0 gives 1; 9 modulo 10 is not below 8 and gives 2; 18 modulo 10 is 8 and
  // gives 2 as well.
  const Case cases[] = {
      {"shown, low draw", 0, 2, 1, false, 0, true, 1},
      {"shown, high draw", 0, 2, 1, false, 9, true, 2},
      {"grudge on an unseen cell", kGrudgeSkillId, 7, 3, true, 18, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map.SetDark(c.dark);
    CActor* target = Place(eActorCategory::Player, c.x, c.y);
    logged.clear();
    random.log.clear();
    random.answers = {static_cast<double>(c.draw)};
    CAttackMethod* method = CPhysicalCounterMethod::SharedFor(c.skill, 0);
    // The result tells whether there is a sequence to play. Just in that case is the target
    // checked for being unhurt before PlayOut.
    EXPECT_EQ(CAttackAction::QueueCounter(*user, *target, *method), c.shown);
    if (c.shown) {
      EXPECT_EQ(target->hp_, 50) << "the hit lands when the sequence reaches it";
      EXPECT_TRUE(logged.empty());
    }
    PlayOut();
    EXPECT_EQ(target->hp_, 50 - c.damage);
    EXPECT_EQ(logged, std::vector<std::string>{Line(target, c.damage)});
    // A single raw draw is all the counter takes: no roll to hit and none for a critical comes
    // before the finishing rule.
    EXPECT_EQ(random.log, std::vector<std::string>{"raw"});
    const CPhysicalCounterMethod& counter = CPhysicalCounterMethod::GetShared();
    EXPECT_EQ(counter.GetRequest().noCounter, 1) << "its hit queues no counters of its own";
    EXPECT_EQ(counter.GetRequest().stat, eDamageStat::Hp);
    EXPECT_EQ(counter.GetRequest().formula, eDamageFormula::Fixed);
    EXPECT_EQ(counter.GetResult().skillId, c.skill);
    EXPECT_TRUE(turns->GetRunner().GetDeaths().empty());
    // The first two rows share the cell (2,1), so the target has to leave it before the next row
    // places its own.
    map.DestroyGameObj(target);  // off its cell and released
  }
}

TEST_F(CounterStrikeTest, ALethalCounterRegistersTheDeath) {
  CActor* target = Place(eActorCategory::Player, 2, 1);
  // The draw of 0 makes the finishing rule deal 1, exactly the HP left, so the counter of 0 kills.
  target->hp_ = 1;
  random.answers = {0};
  EXPECT_TRUE(CAttackAction::QueueCounter(*user, *target, *CPhysicalCounterMethod::SharedFor(0, 0)));
  PlayOut();
  EXPECT_EQ(target->hp_, 0);
  const auto& deaths = turns->GetRunner().GetDeaths();
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].victim, target);
  EXPECT_EQ(deaths[0].killer, user);
  EXPECT_EQ(deaths[0].skillId, 0);
  EXPECT_EQ(logged, std::vector<std::string>{Line(target, 1)});
}

}  // namespace

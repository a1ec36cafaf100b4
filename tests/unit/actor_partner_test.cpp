// The partner's controller: its attack decision bent by conditions and by
// keeping up with the player, its steps by tactics, its regeneration, its
// room entry, and its level with rank, rebuild and the growth it keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorturnservices.h"
#include "game/actor/experience.h"
#include "game/condition/condition.h"
#include "support/actor_fixture.h"
#include "support/ai_floor.h"
#include "support/condition_support.h"

namespace {

using Orrin::Primitive::QzPoint;
using orrin::test::SetCondition;

// On the AI floor: room 0 is (1,1)-(6,5) with a pillar at (3,3).
class PartnerAiTest : public orrin::test::AiFloorTest {
 protected:
  void TearDown() override {
    ActorTurnServices::getInstance() = ActorTurnServices{};
    CActionManager::GetInstance()->Clear();
    AiFloorTest::TearDown();
  }
  CActor& partner(int x, int y, ePartnerTactics tactics) {
    CActor& a = aiActor(eActorCategory::Friend, x, y);
    a.partnerTactics_ = static_cast<int16_t>(tactics);
    method(a, eReachShape::Adjacent, 0);
    return a;
  }
  CActor& player(int x, int y) {
    CActor& p = aiActor(eActorCategory::Player, x, y);
    map_.SetViewer(&p);
    return p;
  }
  CActor& other(eActorCategory category, const QzPoint& at) { return aiActor(category, at.x, at.y); }
  // Takes every actor of the case off the floor.
  void clearActors() {
    CActionManager::GetInstance()->Clear();
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      auto* a = static_cast<CActor*>(obj);
      if (!a->IsAlive()) continue;
      map_.DetachFromCell(a);
      a->hp_ = 0;
    }
    map_.SetViewer(nullptr);
  }
};

TEST_F(PartnerAiTest, TheDecisionIsBentByConditionsAndByKeepingUpWithThePlayer) {
  // The partner at (2,2) has an enemy beside it at (1,2).
  struct Case {
    const char* name;
    std::optional<eConditionType> condition;
    ePartnerTactics tactics;
    QzPoint playerAt;
    int own;
    std::initializer_list<double> draws;
    std::vector<QzPoint> blockers;  // non-players in the way
    int expected;
  };
  const Case cases[] = {
      {"confused, roll 74", eConditionType::Confusion, ePartnerTactics::Free, {5, 5}, -1, {74}, {}, 0},
      {"confused, roll 75", eConditionType::Confusion, ePartnerTactics::Free, {5, 5}, -1, {75}, {}, 1},
      {"tripped, roll 74", eConditionType::Trip, ePartnerTactics::Free, {5, 5}, -1, {74}, {}, 0},
      {"berserk ignores the behaviour's no", eConditionType::Berserk, ePartnerTactics::Follow, {4, 2}, 0, {}, {}, 1},
      {"the behaviour's no stands", std::nullopt, ePartnerTactics::Free, {5, 5}, 0, {}, {}, 0},
      {"no opinion keeps the decision", std::nullopt, ePartnerTactics::Free, {5, 5}, -1, {}, {}, 1},
      {"following, the player two cells off: catch up", std::nullopt, ePartnerTactics::Follow, {4, 2}, -1, {}, {}, 0},
      {"catching up outweighs the behaviour's yes", std::nullopt, ePartnerTactics::Follow, {4, 2}, 1, {}, {}, 0},
      {"following, the way to him blocked: fight", std::nullopt, ePartnerTactics::Follow, {4, 2}, -1, {},
       {{3, 1}, {3, 2}}, 1},
      {"following, the player beside: fight", std::nullopt, ePartnerTactics::Follow, {2, 1}, -1, {}, {}, 1},
      {"free, the player two cells off: fight", std::nullopt, ePartnerTactics::Free, {4, 2}, -1, {}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor& f = partner(2, 2, c.tactics);
    other(eActorCategory::Enemy, {1, 2});
    player(c.playerAt.x, c.playerAt.y);
    for (const QzPoint& at : c.blockers) other(eActorCategory::NonPlayer, at);
    if (c.condition) SetCondition(f, *c.condition, true);
    probe(f).ownDecision = c.own;
    CFriendController controller(&f);
    draws_.log.clear();
    script(c.draws);
    EXPECT_EQ(controller.DecideAttack(f.GetBehaviour()), c.expected);
    EXPECT_EQ(draws_.log.size(), c.draws.size());
    clearActors();
  }
}

TEST_F(PartnerAiTest, StepsByTactics) {
  struct Case {
    const char* name;
    ePartnerTactics tactics;
    std::optional<eConditionType> condition;
    QzPoint partnerAt;
    QzPoint playerAt;
    std::optional<QzPoint> enemyAt;
    std::initializer_list<double> draws;
    std::optional<QzPoint> landed;  // none: no step
  };
  const Case cases[] = {
      {"staying never moves", ePartnerTactics::Stay, std::nullopt, {2, 2}, {5, 2}, std::nullopt, {}, std::nullopt},
      {"following, two cells off: toward him", ePartnerTactics::Follow, std::nullopt, {2, 2}, {4, 2}, std::nullopt, {},
       QzPoint{3, 2}},
      {"following, beside him: stays", ePartnerTactics::Follow, std::nullopt, {3, 2}, {4, 2}, std::nullopt, {},
       std::nullopt},
      {"beside him, an enemy beside him: the step that stays beside him", ePartnerTactics::Follow, std::nullopt,
       {3, 2}, {4, 2}, QzPoint{5, 1}, {}, QzPoint{4, 1}},
      {"beside him, an enemy away from him: stays", ePartnerTactics::Follow, std::nullopt, {3, 2}, {4, 2},
       QzPoint{6, 4}, {}, std::nullopt},
      {"following when idle, nothing in view: toward him", ePartnerTactics::FollowWhenIdle, std::nullopt, {2, 2},
       {4, 2}, std::nullopt, {}, QzPoint{3, 2}},
      {"following when idle, blind: a random neighbour", ePartnerTactics::FollowWhenIdle, eConditionType::Blind,
       {2, 2}, {4, 2}, std::nullopt, {0}, QzPoint{2, 1}},
      {"free: the behaviour heads for the room's exit", ePartnerTactics::Free, std::nullopt, {2, 2}, {5, 5},
       std::nullopt, {}, QzPoint{3, 2}},
      {"confused, roll 69: a random neighbour", ePartnerTactics::Stay, eConditionType::Confusion, {2, 2}, {5, 5},
       std::nullopt, {69, 6}, QzPoint{1, 1}},
      {"tripped, roll 70: toward the destination", ePartnerTactics::Stay, eConditionType::Trip, {2, 2}, {5, 5},
       std::nullopt, {70}, QzPoint{3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor& f = partner(c.partnerAt.x, c.partnerAt.y, c.tactics);
    player(c.playerAt.x, c.playerAt.y);
    if (c.enemyAt) other(eActorCategory::Enemy, *c.enemyAt);
    CFriendController controller(&f);
    controller.DecideAttack(f.GetBehaviour());  // the turn's targets first, as the turn cycle asks
    if (c.condition) SetCondition(f, *c.condition, true);
    script(c.draws);
    EXPECT_EQ(controller.Move(f.GetBehaviour()), c.landed.has_value());
    EXPECT_EQ(f.GetPoints(), c.landed.value_or(c.partnerAt));
    clearActors();
  }
}

TEST_F(PartnerAiTest, AStayingPartnerStillAttacksAndComesOutOfStealth) {
  CActor& f = partner(2, 2, ePartnerTactics::Stay);
  CActor& enemy = other(eActorCategory::Enemy, {1, 2});
  player(5, 5);
  SetCondition(f, eConditionType::Stealth, true);
  CFriendController controller(&f);
  EXPECT_EQ(controller.DecideAttack(f.GetBehaviour()), 1);
  EXPECT_FALSE(controller.Move(f.GetBehaviour()));
  EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u);
  EXPECT_TRUE(controller.Attack(f.GetBehaviour()));
  EXPECT_FALSE(f.HasCondition(eConditionType::Stealth));
  ASSERT_NE(f.GetBehaviour()->GetChosenTarget(), nullptr);
  EXPECT_EQ(f.GetBehaviour()->GetChosenTarget()->target, &enemy);
}

TEST_F(PartnerAiTest, RegenerationAddsWholeHpAsTheyBuildUp) {
  struct Case {
    const char* name;
    int32_t maxHp;
    int32_t hp;
    std::optional<eConditionType> condition;
    eFloorType floor;
    std::vector<int32_t> hpByTurn;
  };
  const Case cases[] = {
      {"max HP 50: half an HP a turn", 50, 10, std::nullopt, eFloorType::Normal, {10, 11, 11, 12}},
      {"max HP 300: the 1.8 cap, nine in five turns", 300, 100, std::nullopt, eFloorType::Normal,
       {101, 103, 105, 107, 109}},
      {"max HP 37", 37, 1, std::nullopt, eFloorType::Normal, {1, 1, 2}},
      {"never above max HP", 300, 299, std::nullopt, eFloorType::Normal, {300, 300}},
      {"poisoned", 50, 10, eConditionType::Poisoning, eFloorType::Normal, {10, 10, 10}},
      {"weakened", 50, 10, eConditionType::Debility, eFloorType::Normal, {10, 10, 10}},
      {"blood-fed", 50, 10, eConditionType::BloodFeeding, eFloorType::Normal, {10, 10, 10}},
      {"a stronghold floor", 50, 10, std::nullopt, eFloorType::Stronghold, {10, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor& f = partner(2, 2, ePartnerTactics::Follow);
    f.maxHp_ = c.maxHp;
    f.hp_ = c.hp;
    if (c.condition) SetCondition(f, *c.condition, true);
    map_.floorType_ = c.floor;
    CFriendController controller(&f);
    std::vector<int32_t> seen;
    for (size_t turn = 0; turn < c.hpByTurn.size(); ++turn) {
      controller.OnPhaseEndNotify();
      seen.push_back(f.hp_);
    }
    EXPECT_EQ(seen, c.hpByTurn);
    map_.floorType_ = eFloorType::Normal;
    clearActors();
  }
}

TEST_F(PartnerAiTest, EnteringARoomPicksAWanderCellAndAsksForTheRoomsEvent) {
  std::vector<int> asked;
  ActorTurnServices::getInstance().playMonsterHouseEvent = [&asked](int room) {
    asked.push_back(room);
    return true;
  };
  CActor& f = partner(2, 2, ePartnerTactics::Free);
  CFriendController controller(&f);
  controller.OnEnterRoom(f.GetBehaviour(), 0);
  EXPECT_EQ(asked, std::vector<int>{0});
  EXPECT_EQ(f.GetBehaviour()->GetWanderCell(), map_.GetCell(6, 3)) << "the room's only exit";
  controller.OnLeaveRoom(f.GetBehaviour(), 0);
  EXPECT_EQ(f.GetBehaviour()->GetWanderCell(), nullptr);
}

// Partners of type 19 (and 11, its other form) with one record per rank.
class PartnerLevelTest : public orrin::test::ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    const std::string ranks =
        R"(friend = { { name = "R0", hp = 80, pow = 6 }, { name = "R1", hp = 90, pow = 7 },
                      { name = "R2", hp = 100, pow = 8 }, { name = "R3", hp = 150, pow = 10 },
                      { name = "R4", hp = 200, pow = 12 } })";
    ASSERT_TRUE(loadStatus({{11, "Status = { fullname = \"Horned\", " + ranks + " }"},
                            {19, "Status = { fullname = \"Plain\", " + ranks + " }"}}));
  }
  // A partner at the level with the rank its level gives, 10 base max HP
  // and 1 max power earned above its curve, power 5 and 30 HP short.
  static void grown(CActor& partner, int type, int level) {
    spawn(partner, eActorCategory::Friend, type, CFriendController::RankForLevel(level), level);
    partner.baseMaxHp_ += 10;
    partner.maxPower_ += 1;
    partner.power_ = 5;
    partner.RecalcStatus();
    partner.hp_ = partner.maxHp_ - 30;
    partner.exp_ = ExpForLevel(static_cast<uint32_t>(level));
  }
};

TEST_F(PartnerLevelTest, TheRankFollowsTheLevelAndTheGrowthAboveTheCurveIsKept) {
  struct Case {
    const char* name;
    int from;
    int to;
    int rank;
    bool rebuilt;
    int32_t baseMaxHp;
    int32_t hpGain;  // INT_MIN: not raised (only kept within max HP)
    uint8_t maxPower;
    uint8_t power;
    int32_t level;
  };
  const Case cases[] = {
      {"24 to 25: rank 3, rebuilt, HP up by the gain", 24, 25, 3, true, 160, 50, 11, 7, 25},
      {"23 to 24: rank 2 kept", 23, 24, 2, false, 110, 0, 9, 5, 24},
      {"the same level refreshes", 24, 24, 2, false, 110, 0, 9, 5, 24},
      {"25 to 24: back to rank 2", 25, 24, 2, true, 110, INT_MIN, 9, 3, 24},
      {"49 to 50: rank 4", 49, 50, 4, true, 210, 50, 13, 7, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor partner;
    grown(partner, 19, c.from);
    IActorImpl* behaviour = partner.GetBehaviour();
    ASSERT_NE(behaviour, nullptr);
    const int methods = behaviour->GetAttackMethodCount();
    behaviour->AddAttackMethod(new orrin::test::PlainTestMethod());  // gone only when rebuilt
    const int32_t hp = partner.hp_;
    const uint64_t exp = partner.exp_;

    const int answer = partner.GetController()->SetLevel(c.to);
    EXPECT_EQ(partner.level_, c.level);
    EXPECT_EQ(partner.rank_, c.rank);
    EXPECT_EQ(partner.GetBehaviour()->GetAttackMethodCount(), c.rebuilt ? methods : methods + 1);
    EXPECT_EQ(partner.baseMaxHp_, c.baseMaxHp);
    EXPECT_EQ(partner.maxPower_, c.maxPower);
    EXPECT_EQ(partner.power_, c.power);
    if (c.hpGain != INT_MIN) {
      EXPECT_EQ(partner.hp_, hp + c.hpGain);
    }
    EXPECT_LE(partner.hp_, partner.maxHp_);
    const uint64_t expected = c.level < c.from ? ExpForLevel(static_cast<uint32_t>(c.level) + 1) - 1
                                               : std::max(exp, ExpForLevel(static_cast<uint32_t>(c.level)));
    EXPECT_EQ(partner.exp_, expected);
    EXPECT_EQ(answer, static_cast<int>(std::min<uint64_t>(expected, INT_MAX)));
  }
  CActor far;
  grown(far, 19, 60);
  EXPECT_EQ(far.GetController()->SetLevel(150000000), INT_MAX) << "the last level's experience, held to an int";
  EXPECT_EQ(far.level_, kMaxActorLevel);
  EXPECT_EQ(far.rank_, 4);
}

TEST_F(PartnerLevelTest, ANewFloorTurnsTheHornedFormBackAtTheSameLevel) {
  struct Case {
    int type;
    int becomes;
    bool rebuilt;
  };
  for (const Case& c : {Case{11, 19, true}, Case{19, 19, false}}) {
    SCOPED_TRACE(c.type);
    CActor partner;
    grown(partner, c.type, 30);
    const int methods = partner.GetBehaviour()->GetAttackMethodCount();
    partner.GetBehaviour()->AddAttackMethod(new orrin::test::PlainTestMethod());
    partner.GetController()->OnFloorChange();
    EXPECT_EQ(partner.actorType_, c.becomes);
    EXPECT_EQ(partner.level_, 30);
    EXPECT_EQ(partner.rank_, 3);
    EXPECT_EQ(partner.baseMaxHp_, 160) << "the earned HP stay";
    EXPECT_EQ(partner.GetBehaviour()->GetAttackMethodCount(), c.rebuilt ? methods : methods + 1);
  }
}

}  // namespace

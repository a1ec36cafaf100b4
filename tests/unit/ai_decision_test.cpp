// Computer-controlled actors' decisions: which actors are targets and how
// urgent, whether to attack, which method by weight, where to head next, and
// the enemy and non-player controllers' bends of it by condition. Every AI
// draw is scripted through the battle rules' random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorimpl.h"
#include "game/actor/moveai.h"
#include "game/condition/condition.h"
#include "game/dungeon/gameobjmanager.h"
#include "support/ai_floor.h"
#include "support/condition_support.h"
#include "support/damage_fixture.h"
#include "support/dungeon_floor.h"

namespace {

using Orrin::Primitive::QzPoint;
using orrin::test::AiProbeBehaviour;
using orrin::test::AiVetoMethod;
using orrin::test::PlainTestMethod;
using orrin::test::SetCondition;

// The floor these tests share has a first room with a pillar at (3,3) and its only exit at (6,3),
// then a corridor along row 3 through (8,3) and (9,3), then a second room with openings at (10,3)
// and (14,3). Many expected cells below follow from that layout.
class AiDecisionTest : public orrin::test::AiFloorTest {};

TEST_F(AiDecisionTest, ClassificationByConditionAndFlag) {
  struct Case {
    const char* name;
    eConditionType targetCondition;
    bool viewerSeesStealth;
    bool isTarget;
  };
  const Case cases[] = {
      {"stealth hides", eConditionType::Stealth, false, false},
      {"stealth seen through", eConditionType::Stealth, true, true},
      {"stealthex always hides", eConditionType::StealthEx, true, false},
      {"sheltered hides", eConditionType::Sheltered, true, false},
      {"plain partner", eConditionType::Good, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor& enemy = aiActor(eActorCategory::Enemy, 2, 2);
    CActor& partner = aiActor(eActorCategory::Friend, 4, 2);
    // This state lets the viewer see through Stealth. It does not help against StealthEx or
    // Sheltered, which the next cases show by setting it and still expecting no target.
    if (c.viewerSeesStealth) stable(enemy, eStableState::InvalidTargetlost);
    SetCondition(partner, c.targetCondition, true);
    // Both results start at 9, which no case expects, so the 0 and the 2 below must have been
    // written by the call.
    uint8_t relation = 9;
    int bucket = 9;
    EXPECT_EQ(enemy.GetBehaviour()->ClassifyTarget(relation, bucket, &partner), c.isTarget);
    if (c.isTarget) {
      EXPECT_EQ(relation, 0);
      EXPECT_EQ(bucket, 2);
    }
    map_.DetachFromCell(&enemy);
    map_.DetachFromCell(&partner);
    // Zero HP takes the used actors out of later target searches, and detaching them frees their
    // cells. Without both steps the next case would find the actors of this one.
    enemy.hp_ = partner.hp_ = 0;
  }
}

// A Scapegoat in view narrows the candidates before any reach is looked at. The partner at (2,3)
// is adjacent and could be struck, but the enemy turns to the decoy at (6,5), cannot reach it and
// so decides not to attack.
TEST_F(AiDecisionTest, ScapegoatInViewIsChosenOverACloserPartner) {
  CActor& enemy = aiActor(eActorCategory::Enemy, 2, 2);
  aiActor(eActorCategory::Friend, 2, 3);
  CActor& decoy = aiActor(eActorCategory::Friend, 6, 5);
  SetCondition(decoy, eConditionType::Scapegoat, true);
  method(enemy, eReachShape::Adjacent, 0);
  EXPECT_FALSE(enemy.GetBehaviour()->FindTargetAndDecide()) << "the decoy is out of reach; the partner is no candidate";
  ASSERT_NE(enemy.GetBehaviour()->GetChosenTarget(), nullptr);
  EXPECT_EQ(enemy.GetBehaviour()->GetChosenTarget()->target, &decoy);
  // Although the decision is no, the decoy's cell is remembered, which gives the following move a
  // place to head for.
  EXPECT_EQ(enemy.GetBehaviour()->GetRememberedCell(), map_.GetCell(6, 5));
}

// Both targets are two cells away, at (5,2) and (1,2). The one created first stands first in the
// actor list and wins, so the order of these two calls matters and must not be swapped.
TEST_F(AiDecisionTest, EqualDistancesGoToTheFirstInTheActorList) {
  CActor& enemy = aiActor(eActorCategory::Enemy, 3, 2);
  CActor& first = aiActor(eActorCategory::Friend, 5, 2);
  aiActor(eActorCategory::Player, 1, 2);
  method(enemy, eReachShape::Adjacent, 0);
  EXPECT_FALSE(enemy.GetBehaviour()->FindTargetAndDecide());
  ASSERT_NE(enemy.GetBehaviour()->GetChosenTarget(), nullptr);
  EXPECT_EQ(enemy.GetBehaviour()->GetChosenTarget()->target, &first);
  EXPECT_EQ(enemy.GetBehaviour()->GetCandidates().size(), 2u);
}

// The player at (5,2) stands in the same room and the same row, so a seeing enemy would list it.
// Blindness cuts the candidates down to the eight surrounding cells, and (3,1) is a diagonal one.
TEST_F(AiDecisionTest, BlindActorsSeeOnlyTheirNeighbours) {
  CActor& enemy = aiActor(eActorCategory::Enemy, 2, 2);
  CActor& near = aiActor(eActorCategory::Friend, 3, 1);
  aiActor(eActorCategory::Player, 5, 2);
  SetCondition(enemy, eConditionType::Blind, true);
  method(enemy, eReachShape::Adjacent, 0);
  EXPECT_TRUE(enemy.GetBehaviour()->FindTargetAndDecide());
  ASSERT_EQ(enemy.GetBehaviour()->GetCandidates().size(), 1u);
  EXPECT_EQ(enemy.GetBehaviour()->GetCandidates()[0].target, &near);
}

TEST_F(AiDecisionTest, RestrictedActorsStrikeOnlyWhereTheyCanStep) {
  // The target is diagonal past the pillar's corner: in a square reach, but
  // no step leads there. The decision and the skill choice agree.
  struct Case {
    const char* name;
    eConditionType condition;
    bool attacks;
  };
  const Case cases[] = {
      {"free", eConditionType::Good, true},
      {"confused", eConditionType::Confusion, false},
      {"berserk", eConditionType::Berserk, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor& enemy = aiActor(eActorCategory::Enemy, 2, 4);
    CActor& partner = aiActor(eActorCategory::Friend, 3, 5);
    map_.SetCellTypeAt(3, 4, eCellType::Wall);
    SetCondition(enemy, c.condition, true);
    CAttackMethod& basic = method(enemy, eReachShape::Square, 0);
    EXPECT_EQ(enemy.GetBehaviour()->FindTargetAndDecide(), c.attacks);
    // The decision and the skill choice each test reach for themselves. If they disagreed, an
    // actor could decide to attack and then find no method to do it with.
    enemy.GetBehaviour()->ChooseSkill(false);
    EXPECT_EQ(enemy.GetBehaviour()->GetChosenMethod(), c.attacks ? &basic : nullptr);
    // The wall belongs to this case only. It is taken away again so that the next pair of actors
    // starts on the same floor.
    map_.SetCellTypeAt(3, 4, eCellType::Floor);
    map_.DetachFromCell(&enemy);
    map_.DetachFromCell(&partner);
    enemy.hp_ = partner.hp_ = 0;
  }
}

TEST_F(AiDecisionTest, ASkillOfWeight30AttacksOnDrawsBelow30) {
  struct Case {
    const char* name;
    bool unhinged;
    double draw;
    bool attacks;
    size_t draws;
  };
  // The draw is reduced modulo 100 before it is compared: 130 becomes 30, which is not below the
  // weight of 30. An unhinged actor attacks without asking for a draw at all, hence the expected
  // count of 0.
  const Case cases[] = {
      {"draw 29", false, 29, true, 1},
      {"draw 30", false, 130, false, 1},
      {"unhinged", true, 99, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor& enemy = aiActor(eActorCategory::Enemy, 1, 1);
    // At three cells the partner is beyond the adjacent basic attack. Whether the enemy attacks
    // then depends on the skill alone.
    CActor& partner = aiActor(eActorCategory::Friend, 4, 1);
    method(enemy, eReachShape::Adjacent, 0);
    method(enemy, eReachShape::Anywhere, 30);
    if (c.unhinged) SetCondition(enemy, eConditionType::Unhinged, true);
    // The log is emptied after the set-up, so the count below covers just the decision.
    draws_.log.clear();
    script({c.draw});
    EXPECT_EQ(enemy.GetBehaviour()->FindTargetAndDecide(), c.attacks);
    EXPECT_EQ(draws_.log.size(), c.draws);
    map_.DetachFromCell(&enemy);
    map_.DetachFromCell(&partner);
    enemy.hp_ = partner.hp_ = 0;
  }
}

// The enemy is alone, so the skill of weight 50 has nobody to hit and is left out of the sum. With
// a sum of 0 there is nothing to roll for, and the empty log proves that no draw is used up.
TEST_F(AiDecisionTest, SkillsNeedingTargetsAddNothingWithoutOne) {
  CActor& enemy = aiActor(eActorCategory::Enemy, 1, 1);
  method(enemy, eReachShape::Adjacent, 0);
  method(enemy, eReachShape::Square, 50, 2);
  EXPECT_FALSE(enemy.GetBehaviour()->FindTargetAndDecide());
  EXPECT_TRUE(draws_.log.empty());
}

TEST_F(AiDecisionTest, AnAllySeenFromACorridorIsNeverChosen) {
  CActor& enemy = aiActor(eActorCategory::Enemy, 8, 3);
  aiActor(eActorCategory::Enemy, 9, 3);
  // The probe is told to count allies as candidates. That separates the two steps: the neighbour
  // at (9,3) is listed as a candidate, but the choice then passes over it.
  probe(enemy).alliesAmongEnemies = true;
  method(enemy, eReachShape::Adjacent, 0);
  enemy.GetBehaviour()->FindTargetAndDecide();
  EXPECT_EQ(enemy.GetBehaviour()->GetCandidates().size(), 1u);
  EXPECT_EQ(enemy.GetBehaviour()->GetChosenTarget(), nullptr);
}

TEST_F(AiDecisionTest, SkillRollsTileTheWeights) {
  struct Case {
    const char* name;
    bool basicTarget;
    int weightA, weightB;
    double draw;
    int chosen;  // method index, -1 none
    const char* note;
  };
  // Each skill owns a stretch of the roll as long as its weight, laid end to end in the order
  // added. With the basic attack in reach the roll runs to 100, or to the total if that is larger,
  // and whatever the skills leave falls to the basic attack. Without it the roll runs to the
  // total, so that some skill is always picked.
  const Case cases[] = {
      {"first skill low", true, 30, 20, 0, 1, "[0, 30)"},
      {"first skill high", true, 30, 20, 29, 1, "[0, 30)"},
      {"second skill", true, 30, 20, 30, 2, "[30, 50)"},
      {"second skill high", true, 30, 20, 49, 2, "[30, 50)"},
      {"basic above", true, 30, 20, 50, 0, "50..99"},
      {"no basic target: modulo 50", false, 30, 20, 70, 1, "70 % 50 = 20"},
      {"total 120: modulo 120", true, 60, 60, 110, 2, "110 < 120"},
      {"weight 0 never", true, 0, 20, 10, 2, "only the second counts"},
      {"weight 0 never, basic above", true, 0, 20, 20, 0, "20 >= 20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.note);
    CActor& enemy = aiActor(eActorCategory::Enemy, 1, 1);
    // Column 2 is next to the enemy and within the basic attack's reach. Column 4 leaves the
    // partner to the skills that reach anywhere.
    CActor& partner = aiActor(eActorCategory::Friend, c.basicTarget ? 2 : 4, 1);
    // A braced list is evaluated from left to right, so the methods are added as basic, A, B, and
    // the index in the case table matches the order in which the behaviour holds them.
    CAttackMethod* expected[] = {&method(enemy, eReachShape::Adjacent, 0),
                                 &method(enemy, eReachShape::Anywhere, c.weightA),
                                 &method(enemy, eReachShape::Anywhere, c.weightB)};
    script({c.draw});
    // The skill choice is called without a decision before it, which works because it gathers its
    // own targets.
    enemy.GetBehaviour()->ChooseSkill(false);
    EXPECT_EQ(enemy.GetBehaviour()->GetChosenMethod(), c.chosen < 0 ? nullptr : expected[c.chosen]);
    ASSERT_NE(enemy.GetBehaviour()->GetChosenTarget(), nullptr);
    EXPECT_EQ(enemy.GetBehaviour()->GetChosenTarget()->target, &partner);
    map_.DetachFromCell(&enemy);
    map_.DetachFromCell(&partner);
    enemy.hp_ = partner.hp_ = 0;
  }
}

TEST_F(AiDecisionTest, ARememberedCellIsFollowedNineStepsThenMayBeDropped) {
  CActor& enemy = aiActor(eActorCategory::Enemy, 1, 1);
  IActorImpl& behaviour = *enemy.GetBehaviour();
  behaviour.RememberTarget({5, 5}, nullptr);
  // Each request counts as one step toward the remembered cell, even though the enemy never moves
  // here. Asking is therefore not free of effects, and an extra call would shorten the pursuit.
  for (int step = 1; step <= 9; ++step) {
    ASSERT_EQ(behaviour.GetMoveDestination(), std::optional<QzPoint>(QzPoint{5, 5})) << "step " << step;
  }
  EXPECT_TRUE(draws_.log.empty()) << "no roll in the first nine steps";
  // From the tenth request on, each one draws, and the memory is dropped when the low three bits
  // are zero, a chance of one in eight. 3 leaves 3 and 16 leaves 0.
  script({3, 16});  // low bits 011: kept; 000: given up
  EXPECT_EQ(behaviour.GetMoveDestination(), std::optional<QzPoint>(QzPoint{5, 5}));
  // The request that gives up the memory goes on to look for another destination in the same call,
  // so the old cell must not come back as its answer.
  const std::optional<QzPoint> after = behaviour.GetMoveDestination();
  EXPECT_EQ(behaviour.GetRememberedCell(), nullptr);
  EXPECT_NE(after, std::optional<QzPoint>(QzPoint{5, 5}));
}

TEST_F(AiDecisionTest, AReachedWanderCellGivesNoDestinationThatTurn) {
  CActor& enemy = aiActor(eActorCategory::Enemy, 6, 3);
  IActorImpl& behaviour = *enemy.GetBehaviour();
  // The enemy already stands on its wander cell. The request notices this, forgets the cell and
  // answers with no destination, which costs the actor that turn.
  behaviour.SetWanderCell(map_.GetCell(6, 3));
  EXPECT_EQ(behaviour.GetMoveDestination(), std::nullopt);
  EXPECT_EQ(behaviour.GetWanderCell(), nullptr);
  // The next request picks the room's only exit.
  EXPECT_EQ(behaviour.GetMoveDestination(), std::optional<QzPoint>(QzPoint{6, 3}));
}

// With nobody else on the floor the skill choice ends without a method. PerformAttack has to
// accept that and answer false instead of relying on an earlier decision.
TEST_F(AiDecisionTest, PerformAttackWithoutAChoiceQueuesNothing) {
  CActor& enemy = aiActor(eActorCategory::Enemy, 1, 1);
  method(enemy, eReachShape::Adjacent, 0);
  enemy.GetBehaviour()->ChooseSkill(false);
  EXPECT_EQ(enemy.GetBehaviour()->GetChosenMethod(), nullptr);
  EXPECT_FALSE(enemy.GetBehaviour()->PerformAttack());
}

TEST_F(AiDecisionTest, TheSkillChoiceCollectsItsTargetsAnew) {
  // Two partners beside the enemy at the same distance, the first in the
  // actor list at (3,1); between the decision and the skill choice the world
  // changes, and the choice asks the classification about every other actor
  // on the list again.
  enum class Since { Nothing, FirstNoLongerScapegoat, FirstDied, FirstSheltered, ScapegoatSummoned };
  enum class Expect { First, Second, Summon };
  struct Case {
    const char* name;
    Since since;
    int asks;  // hostile-side classifications made by the choice
    Expect chosen;
  };
  // The choice does not reuse the list made by the decision. Two partners mean two questions, a
  // dead or sheltered one is dropped before it is asked about, and a newcomer makes it three. The
  // summoned Scapegoat stands last in the list and still wins, so its condition outweighs the
  // order.
  const Case cases[] = {
      {"nothing changed: the tie goes to the first", Since::Nothing, 2, Expect::First},
      {"the first was a Scapegoat at the decision: the tie still goes to it", Since::FirstNoLongerScapegoat, 2,
       Expect::First},
      {"the first died since", Since::FirstDied, 1, Expect::Second},
      {"the first took shelter since", Since::FirstSheltered, 1, Expect::Second},
      {"a Scapegoat summoned beside it since draws the choice", Since::ScapegoatSummoned, 3, Expect::Summon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Here the objects are really released and not just set to zero HP. The cases depend on the
    // exact list, with the first partner ahead of the second and nobody else in it. The new floor
    // is one open room without the pillar.
    objects_->ReleaseAll(false);
    BuildFloor(map_, {"########", "#......#", "#......#", "#......#", "#......#", "#......#", "########"});
    AddTestRoom(map_, 1, 1, 6, 5);
    CActor& enemy = aiActor(eActorCategory::Enemy, 2, 2);
    CActor& first = aiActor(eActorCategory::Friend, 3, 1);
    CActor& second = aiActor(eActorCategory::Friend, 3, 3);
    CAttackMethod& basic = method(enemy, eReachShape::Adjacent, 0);
    if (c.since == Since::FirstNoLongerScapegoat) SetCondition(first, eConditionType::Scapegoat, true);
    ASSERT_TRUE(enemy.GetBehaviour()->FindTargetAndDecide());
    ASSERT_NE(enemy.GetBehaviour()->GetChosenTarget(), nullptr);
    EXPECT_EQ(enemy.GetBehaviour()->GetChosenTarget()->target, &first);
    CActor* summon = nullptr;
    switch (c.since) {
      case Since::Nothing: break;
      case Since::FirstNoLongerScapegoat: SetCondition(first, eConditionType::Scapegoat, false); break;
      case Since::FirstDied: first.hp_ = 0; break;
      case Since::FirstSheltered: SetCondition(first, eConditionType::Sheltered, true); break;
      case Since::ScapegoatSummoned:
        summon = &aiActor(eActorCategory::Friend, 1, 2);
        SetCondition(*summon, eConditionType::Scapegoat, true);
        break;
    }
    // The decision above has already asked about both partners. The counter is reset between the
    // two calls so that it holds the questions of the skill choice alone.
    probe(enemy).hostileSideAsks = 0;
    enemy.GetBehaviour()->ChooseSkill(false);
    EXPECT_EQ(probe(enemy).hostileSideAsks, c.asks);
    const CActor* expected = c.chosen == Expect::First ? &first : c.chosen == Expect::Second ? &second : summon;
    const ActorTargetEntry* chosen = enemy.GetBehaviour()->GetChosenTarget();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->target, expected);
    EXPECT_EQ(enemy.GetBehaviour()->GetChosenMethod(), &basic);
  }
}

// The answer must come from the method itself. Both cases have an adjacent target and a chosen
// method, and differ just in whether the method accepts, so a PerformAttack that always reported
// success would fail the second.
TEST_F(AiDecisionTest, PerformAttackAnswersWhetherTheAttackWasMade) {
  for (bool accepted : {true, false}) {
    SCOPED_TRACE(accepted ? "accepted (played unseen)" : "refused");
    CActor& enemy = aiActor(eActorCategory::Enemy, 1, 1);
    CActor& partner = aiActor(eActorCategory::Friend, 2, 1);
    auto* veto = new AiVetoMethod();
    // This method is built by hand and not through the method() helper, so its reach and its map
    // have to be filled in before the behaviour uses it.
    veto->reachShape_ = eReachShape::Adjacent;
    veto->map_ = &map_;
    veto->accepts = accepted;
    enemy.GetBehaviour()->AddAttackMethod(veto);
    enemy.GetBehaviour()->ChooseSkill(false);
    ASSERT_EQ(enemy.GetBehaviour()->GetChosenMethod(), veto);
    EXPECT_EQ(enemy.GetBehaviour()->PerformAttack(), accepted);
    // The action queue is a single shared instance. It is emptied before the actors are retired,
    // so nothing left from one case plays into the next.
    CActionManager::GetInstance()->Clear();
    map_.DetachFromCell(&enemy);
    map_.DetachFromCell(&partner);
    enemy.hp_ = partner.hp_ = 0;
  }
}

TEST_F(AiDecisionTest, EnemyControllerBendsTheDecisionByCondition) {
  struct Case {
    const char* name;
    eConditionType condition;
    // The behaviour's own say in the matter: -1 for no opinion, 0 for a firm no. The expected
    // results use 1 for attack and 0 for no attack.
    int own;
    double draw;
    int expected;
  };
  // Confusion rolls first, and a roll below 75 gives up the attack, so 74 ends in 0 and 75 lets
  // the normal decision through. Berserk skips the behaviour's answer altogether, while in the
  // plain case a 0 from it overrides the adjacent target.
  const Case cases[] = {
      {"confused, roll 74", eConditionType::Confusion, -1, 74, 0},
      {"confused, roll 75", eConditionType::Confusion, -1, 75, 1},
      {"berserk ignores the behaviour", eConditionType::Berserk, 0, 0, 1},
      {"the behaviour's no stands", eConditionType::Good, 0, 0, 0},
      {"no opinion keeps the decision", eConditionType::Good, -1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor& enemy = aiActor(eActorCategory::Enemy, 1, 1);
    CActor& partner = aiActor(eActorCategory::Friend, 2, 1);
    method(enemy, eReachShape::Adjacent, 0);
    SetCondition(enemy, c.condition, true);
    probe(enemy).ownDecision = c.own;
    CEnemyController controller(&enemy);
    script({c.draw});
    EXPECT_EQ(controller.DecideAttack(enemy.GetBehaviour()), c.expected);
    map_.DetachFromCell(&enemy);
    map_.DetachFromCell(&partner);
    enemy.hp_ = partner.hp_ = 0;
  }
}

TEST_F(AiDecisionTest, EnemyLevelAndRankChangesRefreshTheActor) {
  CActor& enemy = aiActor(eActorCategory::Enemy, 1, 1);
  method(enemy, eReachShape::Adjacent, 0);
  method(enemy, eReachShape::Anywhere, 30);
  // The expectations below rest on these two conditions being of different kinds. Strong is
  // neither bad nor persistent and goes with the level change; Slow is bad and stays. The asserts
  // stop the test if the condition table ever says otherwise.
  ASSERT_FALSE(Condition::IsBadType(static_cast<int>(eConditionType::Strong)));
  ASSERT_FALSE(Condition::IsFloorPersistent(static_cast<int>(eConditionType::Strong)));
  ASSERT_TRUE(Condition::IsBadType(static_cast<int>(eConditionType::Slow)));
  SetCondition(enemy, eConditionType::Strong, true);
  SetCondition(enemy, eConditionType::Slow, true);
  enemy.hp_ = 1;
  CEnemyController controller(&enemy);
  // The request lies far above the limit. SetLevel cuts it down and returns the level really set,
  // not the one asked for.
  EXPECT_EQ(controller.SetLevel(150000000), kMaxActorLevel);
  EXPECT_EQ(enemy.level_, kMaxActorLevel);
  // The maximum is taken with 0 because HP is not filled below zero, even if the actor's computed
  // maximum were negative.
  EXPECT_EQ(enemy.hp_, std::max(enemy.maxHp_, 0)) << "full HP";
  EXPECT_FALSE(enemy.HasCondition(eConditionType::Strong));
  EXPECT_TRUE(enemy.HasCondition(eConditionType::Slow));
  EXPECT_EQ(probe(enemy).setups, 1);
  // Two methods were added above, and one is left after the set-up ran again. The old list is
  // thrown away, so pointers to methods taken before a level change must not be kept.
  EXPECT_EQ(enemy.GetBehaviour()->GetAttackMethodCount(), 1) << "the methods are made anew";

  // The level is set by hand to a value other than 0, so that the reset done by SetRank can be
  // seen. The rank -3 is raised to 0, and the set-up runs once more even though the rank is
  // clamped.
  enemy.level_ = 7;
  controller.SetRank(-3);
  EXPECT_EQ(enemy.rank_, 0);
  EXPECT_EQ(enemy.level_, 0);
  EXPECT_EQ(probe(enemy).setups, 2);
}

TEST_F(AiDecisionTest, EnemyStepsByCondition) {
  // From (2,2) the passable neighbours in direction order are N, NE, E, S,
  // SW, W, NW (the pillar blocks SE); toward the room's exit (6,3) the
  // direct step is E.
  // Moves nobody sees are made at once and count as made; a held actor's
  // move is refused and its turn ends.
  struct Case {
    const char* name;
    eConditionType condition;
    std::initializer_list<double> draws;
    QzPoint landed;
    bool moves;
  };
  // A random step takes the draw as an index into the list of passable neighbours: 2 is E, which
  // is (3,2), and 6 is NW, which is (1,1). Confusion first draws against 70 and needs the second
  // draw only when that roll is below it.
  const Case cases[] = {
      {"blind: a random neighbour", eConditionType::Blind, {2}, {3, 2}, true},
      {"confused, roll 69: a random neighbour", eConditionType::Confusion, {69, 6}, {1, 1}, true},
      {"confused, roll 70: toward the destination", eConditionType::Confusion, {70}, {3, 2}, true},
      {"free: toward the destination", eConditionType::Good, {}, {3, 2}, true},
      {"bound: refused", eConditionType::Bind, {}, {2, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor& enemy = aiActor(eActorCategory::Enemy, 2, 2);
    SetCondition(enemy, c.condition, true);
    CEnemyController controller(&enemy);
    script(c.draws);
    EXPECT_EQ(controller.Move(enemy.GetBehaviour()), c.moves);
    // Emptied before the landing cell is checked: the expected cell must already hold without any
    // queued action being played.
    CActionManager::GetInstance()->Clear();
    EXPECT_EQ(enemy.GetPoints(), c.landed);
    map_.DetachFromCell(&enemy);
    enemy.hp_ = 0;
  }
}

TEST_F(AiDecisionTest, AControllersStepTowardTheDestinationIsSearchedOnce) {
  // Boxed into the room's corner with a remembered cell in sight: the step
  // toward it finds nothing, and the behaviour's own move does not search
  // (and count a step toward the memory) again.
  struct Case {
    const char* name;
    eConditionType condition;
    std::initializer_list<double> draws;
  };
  const Case cases[] = {
      {"berserk", eConditionType::Berserk, {}},
      {"sealed", eConditionType::Sealed, {}},
      {"confused, roll 70", eConditionType::Confusion, {70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor& enemy = aiActor(eActorCategory::Enemy, 1, 1);
    std::vector<CActor*> boxed{&enemy};
    // These three cells are all the ways out of the corner (1,1), as the rest of its surroundings
    // is wall. The remembered cell stays in sight, so there is a destination but no step toward
    // it.
    for (const QzPoint at : {QzPoint{2, 1}, QzPoint{1, 2}, QzPoint{2, 2}}) {
      boxed.push_back(&aiActor(eActorCategory::Enemy, at.x, at.y));
    }
    SetCondition(enemy, c.condition, true);
    enemy.GetBehaviour()->RememberTarget({5, 5}, nullptr);
    CEnemyController controller(&enemy);
    draws_.log.clear();
    script(c.draws);
    EXPECT_FALSE(controller.Move(enemy.GetBehaviour()));
    // The controller searches first and falls back on the behaviour's own move. If that searched
    // again the count would be 2, and the memory would reach its nine free steps in half the
    // turns.
    EXPECT_EQ(enemy.GetBehaviour()->GetSteps(), 1) << "one step toward the memory counted";
    // Just the confused case uses a draw. A second search or a random step as a fallback would
    // show up here as an extra one.
    EXPECT_EQ(draws_.log.size(), c.draws.size());
    EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u);
    for (CActor* actor : boxed) {
      map_.DetachFromCell(actor);
      actor->hp_ = 0;
    }
  }
}

TEST_F(AiDecisionTest, TownsfolkWaitInRoomsOnly) {
  struct Case {
    const char* name;
    int x, y;
    eFloorType floor;
    double draw;
    int expected;
    size_t draws;
  };
  // For townsfolk a result of 1 means spending the turn waiting. In a room this happens on rolls
  // below 70. In a corridor the answer is 0 without a roll, so they do not stand in the way, and
  // on a Stronghold floor it is 1 without a roll, even at the corridor cell.
  const Case cases[] = {
      {"room, roll 69", 2, 2, eFloorType::Normal, 69, 1, 1},
      {"room, roll 70", 2, 2, eFloorType::Normal, 70, 0, 1},
      {"corridor", 8, 3, eFloorType::Normal, 0, 0, 0},
      {"stronghold", 8, 3, eFloorType::Stronghold, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor& npc = aiActor(eActorCategory::NonPlayer, c.x, c.y);
    map_.floorType_ = c.floor;
    CNpcController controller(&npc);
    draws_.log.clear();
    script({c.draw});
    EXPECT_EQ(controller.DecideAttack(npc.GetBehaviour()), c.expected);
    EXPECT_EQ(draws_.log.size(), c.draws);
    EXPECT_FALSE(controller.Attack(npc.GetBehaviour())) << "waiting does nothing";
    // The floor type belongs to the shared map and not to the actor, so it is put back before the
    // next case is set up.
    map_.floorType_ = eFloorType::Normal;
    map_.DetachFromCell(&npc);
    npc.hp_ = 0;
  }
}

TEST_F(AiDecisionTest, StepsOfTheMovementAi) {
  CActor& enemy = aiActor(eActorCategory::Enemy, 2, 2);
  MoveAI& ai = enemy.GetBehaviour()->GetMoveAI();
  EXPECT_EQ(ai.StepToward(QzPoint{2, 2}), nullptr) << "already there";
  // In sight: the direct step, straight toward the goal.
  EXPECT_EQ(ai.StepToward(QzPoint{5, 2}), map_.GetCell(3, 2));
  // Out of sight in the other room: the route's first step, eastward past the pillar.
  enemy.facing_ = static_cast<int>(eDirectionType::East);
  CCell* step = ai.StepToward(QzPoint{12, 3});
  ASSERT_NE(step, nullptr);
  // Just the column is checked. The pillar closes (3,3), but (3,1) and (3,2) both lead on
  // eastward, and the test does not bind the route search to one of them.
  EXPECT_EQ(step->GetColumn(), 3);
}

TEST_F(AiDecisionTest, ForwardStepTurnsBackOnlyWhenBlocked) {
  // In the corridor facing east toward room 1's entrance: the entrance first.
  CActor& walker = aiActor(eActorCategory::Enemy, 9, 3);
  walker.facing_ = static_cast<int>(eDirectionType::East);
  EXPECT_EQ(walker.GetBehaviour()->GetMoveAI().ForwardStep(), map_.GetCell(10, 3));
  // Facing the corridor's wall: the entrance ahead-right wins over the corridor behind-left.
  walker.facing_ = static_cast<int>(eDirectionType::North);
  EXPECT_EQ(walker.GetBehaviour()->GetMoveAI().ForwardStep(), map_.GetCell(10, 3));
  // Boxed in: no step.
  aiActor(eActorCategory::Enemy, 8, 3);
  aiActor(eActorCategory::Enemy, 10, 3);
  // Both corridor cells beside the walker are now occupied and walls close off the rest. Turning
  // back is the last resort, and when that is blocked too the answer is null, which callers have
  // to expect.
  EXPECT_EQ(walker.GetBehaviour()->GetMoveAI().ForwardStep(), nullptr);
}

TEST_F(AiDecisionTest, ARandomExitAvoidsTheEntranceJustUsed) {
  CActor& enemy = aiActor(eActorCategory::Enemy, 10, 3);
  map_.SetGameObjCell(11, 3, &enemy);  // previous (10,3), an entrance
  // The entrance at (10,3) is left out because the enemy has just come from there, which leaves a
  // single exit. Small and large draws must all land on (14,3), so the draw has to be reduced to
  // the number of exits that remain.
  for (double draw : {0.0, 1.0, 7.0}) {
    script({draw});
    CCell* exit = enemy.GetBehaviour()->GetMoveAI().RandomRoomExit();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->GetPoint(), (QzPoint{14, 3})) << "draw " << draw;
  }
}

}  // namespace

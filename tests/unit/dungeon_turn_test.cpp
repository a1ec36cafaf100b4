// The turn cycle with scripted controllers: action points by speed, who acts
// in which phase, moves played together, stopped time, frames per turn and
// the outcome codes.
#include <gtest/gtest.h>

#include "game/dungeon/dungeon.h"
#include "support/turn_controllers.h"

namespace {

using orrin::test::ScriptedController;
using Action = ScriptedController::PlayerAction;

// Add places an actor with a scripted controller, Start begins the cycle, and Update or
// PlayUntilTurn runs it, giving -1 while it goes on and the outcome's bit index once it ends. Log
// entries read name.action@phase, so e.attack@4 is an attack by e in phase 4. A decision of 1
// attacks, 0 moves.
class TurnCycleTest : public orrin::test::TurnTest {};

// An action costs 100 points and the rest carries over. Slow2 gains 33 a turn: the fourth turn
// reaches 132, pays for one attack and leaves 32, and turns five and six only get to 65 and 98,
// hence the single 1 in its row.
TEST_F(TurnCycleTest, ActionPointsBySpeedDecideTheTurnsAnActorActsIn) {
  struct Case {
    eSpeedType speed;
    std::vector<int> actsInTurns;  // attacks in turns 1..6
  };
  const Case cases[] = {
      {eSpeedType::Slow2, {0, 0, 0, 1, 0, 0}},  // 33, 66, 99, 132
      {eSpeedType::Slow, {0, 1, 0, 1, 0, 1}},
      {eSpeedType::Normal, {1, 1, 1, 1, 1, 1}},
      {eSpeedType::Quick, {2, 2, 2, 2, 2, 2}},
      {eSpeedType::Quick2, {3, 3, 3, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.speed));
    // All speeds share one test body, so the world is rebuilt by hand for each; otherwise the last
    // case's enemy and turn count would carry into the next. These calls pair up with the
    // framework's own SetUp before the body and TearDown after it.
    TearDown();
    SetUp();
    log.Clear();
    Add("e", eActorCategory::Enemy, 3, 1, c.speed).decision = 1;
    Start();
    ASSERT_EQ(PlayUntilTurn(6), -1);
    std::vector<int> acts;
    for (int turn = 1; turn <= 6; ++turn) acts.push_back(log.Count(turn, "e.attack@4"));
    EXPECT_EQ(acts, c.actsInTurns);
  }
}

TEST_F(TurnCycleTest, SlowTwoActorKeepsThirtyTwoPointsAfterItsFirstAction) {
  Add("e", eActorCategory::Enemy, 3, 1, eSpeedType::Slow2).decision = 1;
  // Add returns the controller, while the actor is the key of this map. The first entry is the
  // right one only because a single actor has been added.
  CActor* actor = controllers.begin()->first;
  Start();
  ASSERT_EQ(PlayUntilTurn(3), -1);  // the fourth turn has begun and stands at its end
  // Not even a decision is logged: an actor short of 100 points is not asked for one.
  EXPECT_EQ(log.OfTurn(1) + log.OfTurn(2) + log.OfTurn(3), "");
  EXPECT_EQ(log.OfTurn(4), "e.decide@3 e.attack@4");
  EXPECT_EQ(actor->GetActionGauge(), 32);
  ASSERT_EQ(PlayUntilTurn(4), -1);
  EXPECT_EQ(actor->GetActionGauge(), 65);  // no whole action: the points carry over
}

// After his first action the player has one left, so the enemy strikes in phase 2, between the
// two. After his last it decides in phase 3 and attacks in phase 4, which uses up its own two
// actions.
TEST_F(TurnCycleTest, QuickAttackerStrikesBetweenThePlayersActionsAndAgainAfter) {
  ScriptedController& player = Add("p", eActorCategory::Player, 1, 1, eSpeedType::Quick);
  ScriptedController& enemy = Add("e", eActorCategory::Enemy, 2, 1, eSpeedType::Quick);
  player.playerAction = Action::Attack;
  enemy.decision = 1;
  Start();
  ASSERT_EQ(PlayUntilTurn(1), -1);
  EXPECT_EQ(log.OfTurn(1),
            "p.input@1 p.attack@1 e.decide@2 e.attack@2 p.input@1 p.attack@1 e.decide@3 e.attack@4");
}

// The enemy spends both actions in phase 3 and decides anew before each move, so it logs nothing
// in phase 4.
TEST_F(TurnCycleTest, QuickMoverPlansBothMovesInThePlanningPhase) {
  ScriptedController& player = Add("p", eActorCategory::Player, 1, 1);
  ScriptedController& enemy = Add("e", eActorCategory::Enemy, 5, 1, eSpeedType::Quick);
  player.playerAction = Action::Attack;
  enemy.decision = 0;
  Start();
  ASSERT_EQ(PlayUntilTurn(1), -1);
  EXPECT_EQ(log.OfTurn(1), "p.input@1 p.attack@1 e.decide@3 e.move@3 e.decide@3 e.move@3");
}

// Quick2 allows three actions a turn, yet the landform on the enemy's cell stops it after the
// first move. The gauge drops to 0, so the unused actions are lost instead of carried over.
TEST_F(TurnCycleTest, StandingOnALandformWhilePlanningEndsTheActorsTurn) {
  ScriptedController& enemy = Add("e", eActorCategory::Enemy, 5, 1, eSpeedType::Quick2);
  CActor* actor = controllers.begin()->first;
  TestObj landform(eGameObjType::Landform, "bog");
  enemy.onMove = [&] { map.GetCell(5, 1)->SetObj(eGameObjType::Landform, &landform); };
  Start();
  ASSERT_EQ(PlayUntilTurn(1), -1);
  EXPECT_EQ(log.OfTurn(1), "e.decide@3 e.move@3");
  EXPECT_EQ(actor->GetActionGauge(), 0);
  EXPECT_EQ(turns->GetRunner().GetLandformQueue().size(), 0u);  // worked off by the resolution
  // The landform is a local of this test while the map belongs to the fixture and outlives it, so
  // the cell must let go of the pointer before the body ends.
  map.GetCell(5, 1)->SetObj(eGameObjType::Landform, nullptr);
}

// The trap lies on the cell from the outset and the enemy still gets one decision and one move, so
// the check comes after a move, not before it. The remaining points are forfeited as with a
// landform.
TEST_F(TurnCycleTest, StandingOnATrapWhilePlanningEndsTheActorsTurn) {
  Add("e", eActorCategory::Enemy, 5, 1, eSpeedType::Quick2);
  CActor* actor = controllers.begin()->first;
  CItem* item = objects->CreateItem(Impl(eItemCategory::Trap));
  ASSERT_TRUE(map.SetGameObjCell(5, 1, item));
  std::vector<std::string> stepped;
  turns->GetRules().stepOnTrap = [&](CItem&, CActor&) {
    // The counter holds finished turns and is still 0 during turn 1, hence the + 1.
    stepped.push_back("trap in turn " + std::to_string(turns->GetTurnCounter() + 1));
    return true;
  };
  Start();
  ASSERT_EQ(PlayUntilTurn(1), -1);
  EXPECT_EQ(log.OfTurn(1), "e.decide@3 e.move@3");
  EXPECT_EQ(actor->GetActionGauge(), 0);
  ASSERT_FALSE(stepped.empty());
  EXPECT_EQ(stepped[0], "trap in turn 1");
}

TEST_F(TurnCycleTest, StoppedTimeGivesOnlyThePlayerPointsAndRepeatsHisPhase) {
  ScriptedController& player = Add("p", eActorCategory::Player, 1, 1);
  Add("e", eActorCategory::Enemy, 5, 1).decision = 1;
  player.playerAction = Action::Attack;
  // Set before Start because points are handed out when a turn begins; set later, the enemy would
  // already have its share.
  timeStopped = true;
  Start();
  // Turn 1 cannot finish while time stands still, so PlayUntilTurn would have no turn to reach; a
  // fixed number of frames is played instead.
  for (int frame = 0; frame < 20; ++frame) ASSERT_EQ(turns->Update(kFrame), -1);
  EXPECT_EQ(turns->GetPhase(), TurnPhase::Player);
  EXPECT_EQ(turns->GetTurnCounter(), 0);
  CActor* enemy = nullptr;
  // With two actors the order of the pointer keys says nothing about who was added first, so the
  // enemy is found by category.
  for (auto& [actor, controller] : controllers) {
    if (actor->category_ == eActorCategory::Enemy) enemy = actor;
  }
  EXPECT_EQ(enemy->GetActionGauge(), 0);
  const std::string lines = log.OfTurn(1);
  EXPECT_EQ(lines.find("e."), std::string::npos);
  EXPECT_NE(lines.find("p.attack@1 p.input@1"), std::string::npos);  // he acts again and again

  timeStopped = false;  // the flag clears: the others get their turn
  ASSERT_EQ(PlayUntilTurn(2), -1);
  EXPECT_EQ(log.Count(1, "e.attack@4"), 0) << "no points were given at the turn's start";
  EXPECT_EQ(log.Count(2, "e.attack@4"), 1);
}

// The counter reads 0 after the first frame and 4 after the fifth: one turn to each Update, even
// when no action takes up any time.
TEST_F(TurnCycleTest, ATurnWhereNobodyActsStillSpansAFrame) {
  Add("e", eActorCategory::Enemy, 5, 1).moves = false;
  Start();
  for (int frame = 1; frame <= 5; ++frame) {
    ASSERT_EQ(turns->Update(kFrame), -1);
    EXPECT_EQ(turns->GetTurnCounter(), frame - 1);
  }
}

TEST_F(TurnCycleTest, APlayerMoveWithoutActionsLeftPlaysWithTheEnemiesMoves) {
  ScriptedController& player = Add("p", eActorCategory::Player, 1, 1);
  Add("e", eActorCategory::Enemy, 5, 1);
  player.playerAction = Action::Move;
  Start();
  ASSERT_EQ(PlayUntilTurn(1), -1);
  EXPECT_EQ(log.OfTurn(1), "p.input@1 p.move@1 e.decide@3 e.move@3");
  // Both moves begin in one batch.
  const std::string played = journal.Take();
  // The two entries must be adjacent: had the player's move played on its own first, its later
  // entries would stand between them.
  EXPECT_NE(played.find("p.mv.Begin e.mv.Begin"), std::string::npos) << played;
}

// As the burnout hook does: an action queued for the player at his turn end
// plays in that turn's end, every turn, before he is asked for a key again.
TEST_F(TurnCycleTest, AnActionTheTurnEndHookQueuesPlaysInThatTurnEveryTurn) {
  ScriptedController& player = Add("p", eActorCategory::Player, 1, 1);
  player.playerAction = Action::Nothing;
  CActor* actor = player.GetActor();
  int fired = 0;
  turns->GetRules().turnEnd = [this, actor, &fired](CActor& ending) {
    // The hook is called for whichever actor ends its turn, so the enemies' and others' calls must
    // be let through without queueing anything.
    if (&ending != actor) return;
    ++fired;
    CActionManager::GetInstance()->AddAction(
        std::make_unique<RecordingAction>(journal, AttackRecipe("fire", actor, 3)));
  };
  Start();
  ASSERT_EQ(PlayUntilTurn(3), -1);
  EXPECT_EQ(fired, 3);
  const std::string played = journal.Take();
  size_t ends = 0;
  for (size_t at = played.find("fire.End"); at != std::string::npos; at = played.find("fire.End", at + 1)) ++ends;
  EXPECT_EQ(ends, 3u) << played;
  EXPECT_FALSE(turns->IsBusy()) << "nothing is left queued";
  for (int turn = 1; turn <= 3; ++turn) EXPECT_EQ(log.Count(turn, "p.input"), 1) << "turn " << turn;
}

TEST_F(TurnCycleTest, APlayerAttackResolvesBeforeAnyEnemyMoves) {
  ScriptedController& player = Add("p", eActorCategory::Player, 1, 1);
  Add("e", eActorCategory::Enemy, 5, 1);
  player.playerAction = Action::Attack;
  // A longer attack leaves several frames in which a move begun too early would show up ahead of
  // the attack's end.
  player.frames = 3;
  Start();
  ASSERT_EQ(PlayUntilTurn(1), -1);
  const std::string played = journal.Take();
  const size_t attackEnd = played.find("p.at.End");
  const size_t moveStart = played.find("e.mv.Start");
  ASSERT_NE(attackEnd, std::string::npos) << played;
  // npos is the largest size_t, so without this check a move that never started would pass the
  // comparison below as a late one.
  ASSERT_NE(moveStart, std::string::npos) << played;
  EXPECT_LT(attackEnd, moveStart) << played;
}

// A berserk player is not asked for a key: there is no p.input in the log, and his decision is
// taken in phase 3 beside the enemy's, which is why decision is set here and not playerAction.
TEST_F(TurnCycleTest, ABerserkPlayerDecidesWithTheOthers) {
  ScriptedController& player = Add("p", eActorCategory::Player, 1, 1);
  Add("e", eActorCategory::Enemy, 5, 1);
  player.decision = 0;
  CActor* actor = map.GetViewer();
  actor->conditions_.Add(static_cast<int>(eConditionType::Berserk), -1, false);
  ASSERT_TRUE(actor->HasCondition(eConditionType::Berserk));
  Start();
  ASSERT_EQ(PlayUntilTurn(1), -1);
  EXPECT_EQ(log.OfTurn(1), "p.decide@3 p.move@3 e.decide@3 e.move@3");
}

// Codes 8 to 16 stand for the flags in bit order, so the index is the code less 8: 13 is Suspend
// and leaves the cycle as 5. The neighbours 7 and 17 give no flag.
TEST_F(TurnCycleTest, OutcomeCodesMapToTheVisitFlags) {
  const struct {
    int code;
    uint32_t flag;
  } cases[] = {{8, eGameFlags::GameOver},   {9, eGameFlags::GameClear}, {10, eGameFlags::NextFloor},
               {11, eGameFlags::PrevFloor}, {12, eGameFlags::NextDungeon}, {13, eGameFlags::Suspend},
               {14, eGameFlags::GiveUp},    {15, eGameFlags::Return},    {16, eGameFlags::Teleport}};
  for (const auto& c : cases) EXPECT_EQ(OutcomeFlagOf(c.code), c.flag) << c.code;
  EXPECT_EQ(OutcomeFlagOf(7), 0u);
  EXPECT_EQ(OutcomeFlagOf(17), 0u);

  // Raised at turn start, they leave the cycle with their bit index.
  const struct {
    uint32_t flag;
    int index;
  } starts[] = {{eGameFlags::GameOver, 0}, {eGameFlags::NextDungeon, 4}, {eGameFlags::Suspend, 5},
                {eGameFlags::GiveUp, 6},   {eGameFlags::Teleport, 8}};
  Add("p", eActorCategory::Player, 1, 1);
  for (const auto& s : starts) {
    Start();
    // Raised between Start and the first Update so that the turn's start finds it. Plain
    // assignment also drops the flag of the case before, leaving one bit set.
    outcome = s.flag;
    EXPECT_EQ(turns->Update(kFrame), s.index);
  }
}

// The suspend menu on a cell opens at the end of the player's step and
// raises no request: what it confirms ends the cycle there, before the
// enemies act and before the player is asked for another key.
TEST_F(TurnCycleTest, ASuspensionOrGiveUpConfirmedOnACellEndsTheCycleAfterTheStep) {
  const struct {
    uint32_t flag;
    int index;
  } cases[] = {{eGameFlags::Suspend, 5}, {eGameFlags::GiveUp, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    TearDown();
    SetUp();
    log.Clear();
    // The hook below only adds bits, so each case has to begin with none.
    outcome = 0;
    ScriptedController& player = Add("p", eActorCategory::Player, 1, 1);
    player.playerAction = Action::Move;
    Add("e", eActorCategory::Enemy, 5, 1).decision = 1;
    // Plays the part of the menu: it raises the flag from within the step. The flag is captured by
    // value, so the hook does not depend on the loop variable.
    turns->GetRules().triggerCellEvent = [this, flag = c.flag](CActor&) {
      outcome |= flag;
      return false;
    };
    Start();
    // Three turns are asked for, but the cycle ends in the first and its index comes back early;
    // the counter below is still 0 because that turn never finished.
    EXPECT_EQ(PlayUntilTurn(3), c.index);
    EXPECT_EQ(log.Count(1, "p.input"), 1);
    EXPECT_EQ(log.Count(1, "e.attack"), 0) << log.OfTurn(1);
    EXPECT_EQ(turns->GetTurnCounter(), 0);
  }
}

TEST_F(TurnCycleTest, SuspendWhileThePlayerDecidesEndsTheCycle) {
  ScriptedController& player = Add("p", eActorCategory::Player, 1, 1);
  // Raises the flag from inside the player's input, so the same Update that asked him must already
  // return index 5.
  player.input = [this](float) {
    outcome |= eGameFlags::Suspend;
    return true;
  };
  Start();
  EXPECT_EQ(turns->Update(kFrame), 5);
}

}  // namespace

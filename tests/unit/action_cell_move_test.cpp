// The cell move: the refused move under Bind, the unseen move at once, merged
// steps sharing one step's time, the dash, the walk cycle across a turn, the
// viewer's message of a stealthy actor's move, and a merged step that is
// refused; the player's arrival on each cell of a walk, and the moving flag,
// also when a walk is dropped before its end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/action/cellmoveaction.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorservices.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/turnmanager.h"
#include "support/life_actions.h"

namespace orrin::test {
namespace {

using Orrin::Primitive::QzPoint;

// Collects the messages delivered through the turn manager's queue and offers helpers that look at
// moves inside the shared action manager. A move sits in the queue until the first Update and in
// the batch after it, which is why there is one helper for each place.
class CellMoveTest : public LifeActionTest {
 protected:
  void SetUp() override {
    LifeActionTest::SetUp();
    turns->GetMessages().SetReceiver(
        [this](IGameObj* target, const DelayedMessage& message) { viewerMessages.push_back({target, message}); });
  }
  void TearDown() override {
    // Both hooks are global, and the tests fill them with lambdas that refer to their own local
    // variables. They are cleared here so that no later test calls into variables that no longer
    // exist.
    ActorServices::getInstance().stealthRevealed = nullptr;
    CCellMoveAction::PlayerArrivalHook() = nullptr;
    LifeActionTest::TearDown();
  }

  // True only for a move that is left to play, which includes one merged into a queued walk. A
  // refused move and one done unseen both give false, so tests that must tell these apart use
  // MoveOutcome.
  static bool Move(CActor& actor, QzPoint to) { return MoveOutcome(actor, to) == ActionAdded::Queued; }
  static ActionAdded MoveOutcome(CActor& actor, QzPoint to) {
    return CActionManager::GetInstance()->Add(std::make_unique<CCellMoveAction>(&actor, to));
  }
  // Null stands both for an index past the end of the queue and for a queued action that is not a
  // cell move.
  static const CCellMoveAction* QueuedMove(size_t index = 0) {
    auto* manager = CActionManager::GetInstance();
    if (index >= manager->GetQueueSize()) return nullptr;
    return dynamic_cast<const CCellMoveAction*>(manager->GetQueued(index));
  }
  // The first batch action, once the manager has begun the batch.
  static CCellMoveAction* RunningMove() {
    auto* manager = CActionManager::GetInstance();
    if (manager->GetBatchSize() == 0) return nullptr;
    return dynamic_cast<CCellMoveAction*>(const_cast<CAction*>(manager->GetBatchAction(0)));
  }
  static FloatPoint PixelOf(const CActor& actor, QzPoint cell) {
    FloatPoint out;
    actor.CellToPixel(out, cell);
    return out;
  }
  // Compares the logical cell and the drawn position. The two agree only once a walk has finished,
  // because the cell changes as soon as the move is accepted and the pixels follow during play.
  static void ExpectAt(const CActor& actor, QzPoint cell) {
    EXPECT_EQ(actor.GetPoints().x, cell.x);
    EXPECT_EQ(actor.GetPoints().y, cell.y);
    const FloatPoint pixel = PixelOf(actor, cell);
    EXPECT_FLOAT_EQ(actor.pixelPos_.x, pixel.x);
    EXPECT_FLOAT_EQ(actor.pixelPos_.y, pixel.y);
  }
  // The condition must be active on the actor, as its slot is used without a check.
  static int StepCounter(CActor& actor) {
    return actor.conditions_.GetSlot(static_cast<int>(eConditionType::ThreeStepKiller))->counter;
  }

  struct ViewerMessage {
    IGameObj* target;
    DelayedMessage message;
  };
  std::vector<ViewerMessage> viewerMessages;
};

TEST_F(CellMoveTest, BindOnlyTurnsTheActor) {
  Place(eActorCategory::Player, 0, 0);
  CActor& enemy = Place(eActorCategory::Enemy, 2, 2);
  enemy.conditions_.Add(static_cast<int>(eConditionType::Bind), 5, false);
  // Starting from south, the turn toward the wanted cell is visible. From (2,2) to (3,1) x rises
  // and y falls, which is direction 1.
  enemy.facing_ = 4;
  EXPECT_EQ(MoveOutcome(enemy, {3, 1}), ActionAdded::Refused);
  EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u);
  EXPECT_EQ(enemy.GetPoints().x, 2);
  EXPECT_EQ(enemy.GetPoints().y, 2);
  EXPECT_EQ(enemy.facing_, 1) << "faces north-east, toward the cell it wanted";
  EXPECT_TRUE(viewerMessages.empty());
}

TEST_F(CellMoveTest, AnUnseenMoveIsDoneAtOnceAndLeavesNoAction) {
  Place(eActorCategory::Player, 0, 0);
  CActor& enemy = Place(eActorCategory::Enemy, 8, 2);
  enemy.conditions_.Add(static_cast<int>(eConditionType::ThreeStepKiller), 10, false);
  EXPECT_EQ(MoveOutcome(enemy, {9, 3}), ActionAdded::AppliedUnseen) << "done, not refused";
  EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u);
  ExpectAt(enemy, {9, 3});
  EXPECT_EQ(enemy.facing_, 3);
  EXPECT_EQ(StepCounter(enemy), 1);
  EXPECT_TRUE(viewerMessages.empty());
  // The ThreeStepKiller count stops at three.
  for (const QzPoint to : {QzPoint{9, 4}, QzPoint{9, 5}, QzPoint{10, 5}}) {
    EXPECT_EQ(MoveOutcome(enemy, to), ActionAdded::AppliedUnseen);
  }
  EXPECT_EQ(StepCounter(enemy), 3);
}

TEST_F(CellMoveTest, AWalkDroppedMidStepLeavesItsActorStill) {
  struct Case {
    const char* what;
    bool actorGoneFirst;  // the floor's actors go before the queue is cleared
  };
  const Case cases[] = {{"the queue cleared mid-step", false}, {"the walker gone before the queue", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(eActorCategory::Player, 0, 0);
    CActor& enemy = Place(eActorCategory::Enemy, 2, 2);
    ASSERT_TRUE(Move(enemy, {3, 2}));
    auto* manager = CActionManager::GetInstance();
    manager->Update(0.0f);  // the first frame begins the batch
    // 0.04 s is less than one step takes, so the walk is caught between two cells and Update
    // answers false.
    EXPECT_FALSE(manager->Update(0.04f));
    ASSERT_TRUE(enemy.moving_) << "the step has begun";
    // Destroying the released objects ends the life of the walker while its action is still in the
    // batch. The reference to the enemy is dangling from then on, so this branch leaves without
    // reading the moving flag.
    if (c.actorGoneFirst) {
      objects->ReleaseAll(false);
      objects->DestroyReleased(nullptr);
      manager->Clear();  // no dangling actor touched (the sanitizer watches)
      continue;
    }
    manager->Clear();
    EXPECT_FALSE(enemy.moving_);
    // The floor is emptied at the end of each pass, because the next one places its actors on the
    // same cells without building a new fixture.
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
  }
}

TEST_F(CellMoveTest, TwoStepsOfOneActorMergeIntoOneWalkOfOneStepsTime) {
  CActor& player = Place(eActorCategory::Player, 0, 0);
  CActor& enemy = Place(eActorCategory::Enemy, 2, 2);
  // The drawn position is set to the centre of the starting cell, as the interpolation checks
  // below measure from there.
  enemy.pixelPos_ = PixelOf(enemy, {2, 2});
  ASSERT_TRUE(Move(enemy, {3, 2}));
  EXPECT_TRUE(Move(enemy, {4, 3})) << "merged into the queued move";
  ASSERT_EQ(CActionManager::GetInstance()->GetQueueSize(), 1u);
  const CCellMoveAction* queued = QueuedMove();
  ASSERT_NE(queued, nullptr);
  // The path holds the starting cell and then one point for each merged step: (2,2), (3,2) and
  // (4,3).
  ASSERT_EQ(queued->GetPath().size(), 3u);
  EXPECT_EQ(queued->GetPath()[1].x, 3);
  EXPECT_EQ(queued->GetPath()[2].x, 4);
  EXPECT_EQ(enemy.GetPoints().x, 4) << "the cell changes when the move starts";
  EXPECT_EQ(enemy.GetPoints().y, 3);
  EXPECT_EQ(viewerMessages.size(), 1u) << "the viewer is told once, when the walk starts";
  EXPECT_EQ(viewerMessages[0].target, &player);
  EXPECT_EQ(viewerMessages[0].message.kind, kFloorMessageKind);
  EXPECT_EQ(viewerMessages[0].message.argument, static_cast<int32_t>(eFloorMessage::WalkSpeed));

  // The first frame begins the batch; then 0.085 s per step.
  auto* manager = CActionManager::GetInstance();
  EXPECT_FALSE(enemy.moving_) << "queued, not yet walking";
  manager->Update(0.0f);
  CCellMoveAction* walk = RunningMove();
  ASSERT_NE(walk, nullptr);
  EXPECT_FLOAT_EQ(walk->GetStepDuration(), 0.085f);
  EXPECT_TRUE(enemy.moving_) << "the first step has begun";
  EXPECT_FALSE(manager->Update(0.04f));
  // A cell is 100 pixels wide here, so 0.04 s of a step of 0.085 s gives about 47 pixels.
  EXPECT_NEAR(enemy.pixelPos_.x, PixelOf(enemy, {2, 2}).x + 100.0f * 0.04f / 0.085f, 0.01f);
  // 0.04 and 0.045 add up to exactly one step. The actor stands on the middle cell but still faces
  // east; the turn to the south-east belongs to the second step.
  EXPECT_FALSE(manager->Update(0.045f));
  EXPECT_NEAR(enemy.pixelPos_.x, PixelOf(enemy, {3, 2}).x, 0.01f);
  EXPECT_EQ(enemy.facing_, 2);
  EXPECT_TRUE(enemy.moving_) << "between the two steps of one walk";
  EXPECT_TRUE(manager->Update(0.085f)) << "both steps in 0.17 s";
  EXPECT_FALSE(enemy.moving_) << "the walk is over";
  EXPECT_EQ(enemy.facing_, 3);
  ExpectAt(enemy, {4, 3});
}

TEST_F(CellMoveTest, OnlyConsecutiveMovesOfOneActorMerge) {
  Place(eActorCategory::Player, 0, 0);
  CActor& a = Place(eActorCategory::Enemy, 2, 2);
  CActor& b = Place(eActorCategory::Enemy, 2, 4);
  ASSERT_TRUE(Move(a, {3, 2}));
  ASSERT_TRUE(Move(b, {3, 4}));
  // The last queued move belongs to the other actor by now, so this one starts a walk of its own,
  // although an earlier move of the same actor is still waiting.
  ASSERT_TRUE(Move(a, {4, 2}));
  ASSERT_EQ(CActionManager::GetInstance()->GetQueueSize(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(QueuedMove(i)->GetPath().size(), 2u);
}

TEST_F(CellMoveTest, WhileThePlayerDashesAWalkJumpsToItsLastPoint) {
  CActor& player = Place(eActorCategory::Player, 0, 0);
  CActor& enemy = Place(eActorCategory::Enemy, 2, 2);
  ASSERT_TRUE(Move(enemy, {3, 2}));
  ASSERT_TRUE(Move(enemy, {4, 2}));
  // Set after both moves were queued, so the dash is noticed when the walk is played and not when
  // it is added. No time passes in either Update: the jump to the end does not need any.
  player.dashing_ = true;
  auto* manager = CActionManager::GetInstance();
  manager->Update(0.0f);
  ExpectAt(enemy, {4, 2});
  EXPECT_TRUE(manager->Update(0.0f));
}

TEST_F(CellMoveTest, TurningMidWalkKeepsTheWalkCyclesPhase) {
  Place(eActorCategory::Player, 0, 0);
  CActor& enemy = Place(eActorCategory::Enemy, 2, 2);
  // The walk animations are indexed by direction, so adding 2 selects east and 4 selects south.
  const int east = AnimIndex::Walk + 2;
  const int south = AnimIndex::Walk + 4;
  // The time set below must lie inside the south cycle. Otherwise it could not be carried over
  // unchanged.
  ASSERT_GT(enemy.GetAnimDuration(south), 0.2f);
  ASSERT_TRUE(Move(enemy, {3, 2}));
  ASSERT_TRUE(Move(enemy, {3, 3}));
  auto* manager = CActionManager::GetInstance();
  manager->Update(0.0f);
  EXPECT_EQ(enemy.curAnim_, east);
  // Unusual values for speed and time make a restart visible, since that would not leave them as
  // they are.
  enemy.animSpeed_ = 1.75f;
  enemy.animTime_ = 0.2f;  // the walk cycle has run on meanwhile
  // This update completes the step to the east, and the short one after it enters the step to the
  // south, where the animation changes.
  manager->Update(0.085f);
  manager->Update(0.01f);
  EXPECT_EQ(enemy.curAnim_, south);
  EXPECT_FLOAT_EQ(enemy.animTime_, 0.2f) << "not restarted";
  EXPECT_FLOAT_EQ(enemy.animSpeed_, 1.75f);

  // From a standing animation the walk simply starts.
  RunActions();
  enemy.SetAnim(AnimIndex::Attack + 4);
  ASSERT_EQ(enemy.curAnim_, AnimIndex::Attack + 4);
  // A time other than zero shows that the walk really begins anew and does not take over the phase
  // of the attack animation.
  enemy.animTime_ = 0.3f;
  ASSERT_TRUE(Move(enemy, {4, 3}));
  manager->Update(0.0f);
  EXPECT_EQ(enemy.curAnim_, east);
  EXPECT_FLOAT_EQ(enemy.animTime_, 0.0f);
}

TEST_F(CellMoveTest, AStealthyActorsSeenMoveTellsTheViewerOnlyOnARevealedFloor) {
  struct Case {
    const char* name;
    bool stealth;
    bool revealed;
    size_t messages;
  };
  const Case cases[] = {
      {"plain actor", false, false, 1},
      {"stealthy actor", true, false, 0},
      {"stealthy actor on a revealed floor", true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case rebuilds the whole fixture by hand, with the scripts shut down before it is taken
    // apart. The hook has to be set after this, because TearDown clears it.
    scripts_->Shutdown();
    TearDown();
    SetUp();
    viewerMessages.clear();
    ActorServices::getInstance().stealthRevealed = [&c] { return c.revealed; };
    Place(eActorCategory::Player, 0, 0);
    CActor& enemy = Place(eActorCategory::Enemy, 2, 2);
    if (c.stealth) enemy.conditions_.Add(static_cast<int>(eConditionType::Stealth), 5, false);
    // The move plays in each case. Stealth decides only whether the viewer is told about it.
    EXPECT_TRUE(Move(enemy, {3, 2})) << "seen: it plays";
    EXPECT_EQ(viewerMessages.size(), c.messages);
  }
}

TEST_F(CellMoveTest, AMergedStepThatIsRefusedLeavesThePath) {
  Place(eActorCategory::Player, 0, 0);
  CActor& enemy = Place(eActorCategory::Enemy, 2, 2);
  ASSERT_TRUE(Move(enemy, {3, 2}));
  enemy.conditions_.Add(static_cast<int>(eConditionType::Bind), 5, false);
  // The second step is first tried as part of the queued walk. Its refusal must leave that walk
  // with its two points and the actor on the cell it had already reached.
  EXPECT_EQ(MoveOutcome(enemy, {4, 2}), ActionAdded::Refused);
  ASSERT_EQ(CActionManager::GetInstance()->GetQueueSize(), 1u);
  EXPECT_EQ(QueuedMove()->GetPath().size(), 2u);
  EXPECT_EQ(enemy.GetPoints().x, 3);
  // The Bind that came later does not stop the step accepted before it, which still plays to its
  // end.
  ASSERT_TRUE(RunActions());
  ExpectAt(enemy, {3, 2});
}

TEST_F(CellMoveTest, ThePlayersArrivalAndTheStepCounterComeWithEachStep) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  player.conditions_.Add(static_cast<int>(eConditionType::ThreeStepKiller), 10, false);
  std::vector<QzPoint> arrivals;
  std::vector<bool> lasts;
  CCellMoveAction::PlayerArrivalHook() = [&arrivals, &lasts](CActor&, const QzPoint& cell, bool last) {
    arrivals.push_back(cell);
    lasts.push_back(last);
  };
  // The enemy walks in the same run to show that its arrival does not reach the hook.
  CActor& enemy = Place(eActorCategory::Enemy, 4, 4);
  ASSERT_TRUE(Move(player, {2, 1}));
  ASSERT_TRUE(Move(player, {3, 1}));
  ASSERT_TRUE(Move(enemy, {4, 3}));
  ASSERT_TRUE(RunActions());
  EXPECT_EQ(arrivals, (std::vector<QzPoint>{{2, 1}, {3, 1}})) << "each step's own cell, once, only for the player";
  EXPECT_EQ(lasts, (std::vector<bool>{false, true})) << "only the walk's end is its last cell";
  // Merging two steps into one walk does not merge their counts: the counter goes up once for each
  // cell entered.
  EXPECT_EQ(StepCounter(player), 2);
  ExpectAt(player, {3, 1});
}

TEST_F(CellMoveTest, AWalkThatJumpsToItsEndStillArrivesOnEachCellOnce) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  std::vector<QzPoint> arrivals;
  std::vector<bool> lasts;
  CCellMoveAction::PlayerArrivalHook() = [&arrivals, &lasts](CActor&, const QzPoint& cell, bool last) {
    arrivals.push_back(cell);
    lasts.push_back(last);
  };
  ASSERT_TRUE(Move(player, {2, 1}));
  ASSERT_TRUE(Move(player, {3, 2}));
  // The jump skips the time of the walk but not its cells. The hook still hears of (2,1) as a cell
  // on the way and of (3,2) as the last one.
  player.dashing_ = true;
  ASSERT_TRUE(RunActions());
  EXPECT_EQ(arrivals, (std::vector<QzPoint>{{2, 1}, {3, 2}}));
  EXPECT_EQ(lasts, (std::vector<bool>{false, true}));
  ExpectAt(player, {3, 2});
}

}  // namespace
}  // namespace orrin::test

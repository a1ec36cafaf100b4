// The action manager: cell moves of one actor merge, batches of the front
// action and the moves behind it run frame by frame, concurrent actions run
// beside the queue, the answer of Update, removal and clearing without End,
// refused actions, the floor map written into each action, and the bases.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/action.h"
#include "game/action/actionmanager.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "support/frame_step.h"
#include "support/recording_actions.h"

namespace {

using orrin::test::kFrame;

// Each test works on the process-wide manager, so the fixture replaces the instance before a test
// and destroys it after. TearDown runs while the journal and the actors still exist; actions
// deleted with the manager write their "~" entry into that journal, so the manager must go first.
class ActionManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Table tests call SetUp again for each row, on top of the call gtest has already made.
    // Destroying first makes that harmless: a row starts with empty lists whatever the row or the
    // framework left behind.
    CActionManager::DestroyInstance();
    manager = CActionManager::GetInstance();
  }
  void TearDown() override { CActionManager::DestroyInstance(); }

  // Hands ownership to the manager and returns its answer. After this call the action may already
  // be gone, because a merged or refused one is deleted inside AddAction; tests therefore follow
  // it by name through the journal.
  bool Queue(const ActionRecipe& recipe) {
    return manager->AddAction(std::make_unique<RecordingAction>(journal, recipe));
  }
  bool Concurrent(const ActionRecipe& recipe) {
    return manager->AddConcurrentAction(std::make_unique<RecordingAction>(journal, recipe));
  }
  // Covers only the actions still waiting. Those taken into the running batch have left the queue,
  // so after Fill below the list has x2, m2, x3 and t, but neither x1 nor m1.
  std::vector<std::string> QueuedNames() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < manager->GetQueueSize(); ++i) {
      // The downcast holds because tests that call this helper queue nothing but RecordingAction
      // objects. Queuing another CAction type and then calling it would be undefined behaviour.
      names.push_back(static_cast<const RecordingAction*>(manager->GetQueued(i))->GetName());
    }
    return names;
  }

  // Stale after TearDown or DestroyInstance until the next SetUp assigns it again.
  CActionManager* manager = nullptr;
  // Take returns the entries since the last Take, joined by spaces, and empties the journal. A
  // bare call is used to throw away entries that a check is not about.
  ActionJournal journal;
  // Recipes carry the addresses of these actors, and the actors stay the same when a table test
  // repeats SetUp, so handles read once remain valid for later rows.
  CActor a, b, c;
};

// --- Adding: merging of one actor's cell moves -------------------------------

struct MergeCase {
  const char* name;
  // Added in this order, which matters: a move is compared with the newest queued action only.
  // With m1, x1, m2 of one actor, the attack between them keeps m2 apart.
  std::vector<ActionRecipe> adds;
  std::vector<std::string> queued;
  // Entries read "name.event", with "~" for deletion. "m1.Start m1.Append m2.~" means that m2 was
  // handed to m1 and deleted without its own Start.
  std::string journal;
};

TEST_F(ActionManagerTest, MergesOnlyConsecutiveCellMovesOfOneActor) {
  // Same name and actor as the m2 that merges in the first row. The emptied path is the only
  // difference, so it alone explains why this one is queued and started by itself.
  ActionRecipe noPath = MoveRecipe("m2", &a);
  noPath.path.clear();
  const std::vector<MergeCase> cases = {
      {"two moves of one actor: the second is appended, never started",
       {MoveRecipe("m1", &a), MoveRecipe("m2", &a)},
       {"m1"},
       "m1.Start m1.Append m2.~"},
      {"three moves of one actor",
       {MoveRecipe("m1", &a), MoveRecipe("m2", &a), MoveRecipe("m3", &a)},
       {"m1"},
       "m1.Start m1.Append m2.~ m1.Append m3.~"},
      {"moves of two actors", {MoveRecipe("m1", &a), MoveRecipe("m2", &b)}, {"m1", "m2"}, "m1.Start m2.Start"},
      {"a move after an attack of the same actor",
       {AttackRecipe("x1", &a), MoveRecipe("m1", &a)},
       {"x1", "m1"},
       "x1.Start m1.Start"},
      {"a move after the actor's move with an attack between",
       {MoveRecipe("m1", &a), AttackRecipe("x1", &a), MoveRecipe("m2", &a)},
       {"m1", "x1", "m2"},
       "m1.Start x1.Start m2.Start"},
      {"an attack after a move of the same actor",
       {MoveRecipe("m1", &a), AttackRecipe("x1", &a)},
       {"m1", "x1"},
       "m1.Start x1.Start"},
      {"a later move without a path has no step to hand over", {MoveRecipe("m1", &a), noPath}, {"m1", "m2"},
       "m1.Start m2.Start"},
  };
  for (const MergeCase& test : cases) {
    SCOPED_TRACE(test.name);
    SetUp();
    // A merged move is answered with true as well, although its object no longer exists when
    // AddAction returns.
    for (const ActionRecipe& recipe : test.adds) EXPECT_TRUE(Queue(recipe));
    EXPECT_EQ(QueuedNames(), test.queued);
    EXPECT_EQ(journal.Take(), test.journal);
    TearDown();
    // TearDown deletes what is still queued, which writes more "~" entries. Without this second
    // Take they would show up at the front of the next row's journal.
    journal.Take();
  }
}

TEST_F(ActionManagerTest, MergedMoveCarriesTheLaterMovesLastCell) {
  ActionRecipe second = MoveRecipe("m2", &a);
  // The last cell differs from the two before it, so the check on the back of the merged path can
  // tell which cell of m2 was handed over.
  second.path = {{2, 2}, {3, 2}, {4, 3}};
  Queue(MoveRecipe("m1", &a));
  Queue(second);
  // An ASSERT, since without the merge index 0 would still be m1 but with its own path, and the
  // checks below would fail for a misleading reason. The path reference points into an action the
  // manager owns.
  ASSERT_EQ(manager->GetQueueSize(), 1u);
  const auto& path = static_cast<const RecordingAction*>(manager->GetQueued(0))->GetPath();
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path.back(), (Orrin::Primitive::QzPoint{4, 3}));
}

// --- Running: batches, concurrent actions and the answer of Update -----------

struct Added {
  ActionRecipe recipe;
  // Left out of a row, it sends the recipe to the queue; {recipe, true} sends it to the concurrent
  // list.
  bool concurrent = false;
};

// One call of Update: what it wrote and what it answered. The answer is true only when no batch,
// queued action or concurrent action is left, so a frame that ends a batch still answers false
// while x2 waits in the queue.
struct Frame {
  std::string journal;
  bool done;
};

struct RunCase {
  const char* name;
  std::vector<Added> adds;
  std::vector<Frame> frames;
};

// The number in a recipe is how many Updates the action needs. In the four-action row x1 leads, m1
// and m2 join as parallel moves, and the attack x2 stops the batch. Frame 1 ends x1 and m2, but m1
// needs 2 Updates, so all three stay allocated until frame 2 ends m1 and deletes them in batch
// order. Only frame 3 begins x2.
TEST_F(ActionManagerTest, RunsBatchesAndConcurrentActionsFrameByFrame) {
  // Its Begin does not set the running flag. In a batch that counts as finished, with neither
  // Update nor End, so it cannot block the moves beside it. In the concurrent list such an action
  // is passed over and never removed, so Update goes on answering false.
  ActionRecipe idle = AttackRecipe("i", &a);
  idle.setsRunning = false;
  // The concurrent list is walked before the batch, so c, added by the batch in frame 1, has
  // missed that frame's walk. It gets its 2 Updates in frames 2 and 3, and frame 1 answers false
  // although the batch and the queue are empty.
  ActionRecipe spawner = AttackRecipe("x", &a);
  spawner.concurrentOnUpdate = {AttackRecipe("c", &b, 2)};
  // Here the addition comes from inside the walk itself, which reaches c2 in the same pass: it
  // starts, begins, updates and is deleted in frame 1. The walk must therefore cope with a list
  // that grows under it. c1 adds c2 in its first Update only, as frame 2 shows.
  ActionRecipe chainer = AttackRecipe("c1", &a, 2);
  chainer.concurrentOnUpdate = {AttackRecipe("c2", &b)};
  // x2 is queued while the batch of x1 is still running. It gets its Start at once but does not
  // join that batch; its Begin waits for frame 2.
  ActionRecipe follower = AttackRecipe("x1", &a);
  follower.queueOnUpdate = {AttackRecipe("x2", &a)};

  const std::vector<RunCase> cases = {
      {"nothing to run", {}, {{"", true}}},
      {"attack, move, move, attack: the first three form a batch; the next batch starts a frame after it ends",
       {{AttackRecipe("x1", &a)}, {MoveRecipe("m1", &b, 2)}, {MoveRecipe("m2", &c)}, {AttackRecipe("x2", &a)}},
       {{"x1.Begin m1.Begin m2.Begin x1.Update x1.End m1.Update m2.Update m2.End", false},
        {"m1.Update m1.End x1.~ m1.~ m2.~", false},
        {"x2.Begin x2.Update x2.End x2.~", true}}},
      {"moves of two actors play in one batch",
       {{MoveRecipe("m1", &a)}, {MoveRecipe("m2", &b)}},
       {{"m1.Begin m2.Begin m1.Update m1.End m2.Update m2.End m1.~ m2.~", true}}},
      {"a move leads its batch; the attack behind it waits",
       {{MoveRecipe("m1", &a)}, {AttackRecipe("x1", &b)}},
       {{"m1.Begin m1.Update m1.End m1.~", false}, {"x1.Begin x1.Update x1.End x1.~", true}}},
      {"a batch action that does not run counts as finished, unupdated and without End",
       {{idle}, {MoveRecipe("m1", &b)}},
       {{"i.Begin m1.Begin m1.Update m1.End i.~ m1.~", true}}},
      {"a running concurrent action keeps the answer false",
       {{AttackRecipe("c", &a, 2), true}},
       {{"c.Update", false}, {"c.Update c.End c.~", true}}},
      {"a concurrent action that does not run stays and keeps the answer false",
       {{idle, true}},
       {{"", false}, {"", false}}},
      {"a concurrent action added during an Update is walked in the same pass",
       {{chainer, true}},
       {{"c1.Update c2.Start c2.Begin c2.Update c2.End c2.~", false}, {"c1.Update c1.End c1.~", true}}},
      {"the walk goes on with the action that took a finished one's place",
       {{AttackRecipe("c1", &a), true}, {AttackRecipe("c2", &b, 2), true}},
       {{"c1.Update c1.End c1.~ c2.Update", false}, {"c2.Update c2.End c2.~", true}}},
      {"a batch ending while a concurrent action runs",
       {{AttackRecipe("c", &b, 2), true}, {AttackRecipe("x", &a)}},
       {{"c.Update x.Begin x.Update x.End x.~", false}, {"c.Update c.End c.~", true}}},
      {"a batch whose last Update adds a concurrent action: not done in that frame",
       {{spawner}},
       {{"x.Begin x.Update c.Start c.Begin x.End x.~", false}, {"c.Update", false}, {"c.Update c.End c.~", true}}},
      {"an action queued during the batch runs in the next batch",
       {{follower}},
       {{"x1.Begin x1.Update x2.Start x1.End x1.~", false}, {"x2.Begin x2.Update x2.End x2.~", true}}},
  };
  for (const RunCase& test : cases) {
    SCOPED_TRACE(test.name);
    SetUp();
    for (const Added& add : test.adds) EXPECT_TRUE(add.concurrent ? Concurrent(add.recipe) : Queue(add.recipe));
    journal.Take();  // Start, and Begin of the concurrent ones
    for (size_t f = 0; f < test.frames.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f + 1));
      // Update must come before Take, so that the journal holds the entries of exactly this frame.
      EXPECT_EQ(manager->Update(kFrame), test.frames[f].done);
      EXPECT_EQ(journal.Take(), test.frames[f].journal);
    }
    TearDown();
    journal.Take();
  }
}

// A concurrent action gets Start and Begin inside the add call, whereas a queued one gets only
// Start and begins with its batch. It then sits in the pending list until an Update moves it to
// the running one, hence the counts 1 and 0.
TEST_F(ActionManagerTest, ConcurrentActionStartsAndBeginsWhenAdded) {
  EXPECT_TRUE(Concurrent(AttackRecipe("c", &a)));
  EXPECT_EQ(journal.Take(), "c.Start c.Begin");
  EXPECT_EQ(manager->GetPendingConcurrentCount(), 1u);
  EXPECT_EQ(manager->GetConcurrentCount(), 0u);
}

TEST_F(ActionManagerTest, DrawsRunningConcurrentActionsThenRunningBatchActions) {
  // Being a move, it joins the batch behind x. Its absence from the second Draw is thus due to its
  // running flag and not to waiting in the queue. The 3 Updates keep x and c alive beyond the
  // single Update made here.
  ActionRecipe idle = MoveRecipe("i", &c, 3);
  idle.setsRunning = false;
  Queue(AttackRecipe("x", &a, 3));
  Queue(idle);
  Concurrent(AttackRecipe("c", &b, 3));
  manager->Draw();  // nothing has begun in the queue; c runs but is pending
  EXPECT_EQ(journal.Take(), "x.Start i.Start c.Start c.Begin");
  // This Update does two things the second Draw depends on: it takes c from pending to running,
  // and it forms and begins the batch of x and i.
  manager->Update(kFrame);
  journal.Take();
  manager->Draw();
  EXPECT_EQ(journal.Take(), "c.Draw x.Draw");
}

TEST_F(ActionManagerTest, IsLastQueuedParallelFollowsTheNewestAction) {
  // An empty queue has no newest action and answers false.
  EXPECT_FALSE(manager->IsLastQueuedParallel());
  Queue(AttackRecipe("x", &a));
  EXPECT_FALSE(manager->IsLastQueuedParallel());
  Queue(MoveRecipe("m", &b));
  EXPECT_TRUE(manager->IsLastQueuedParallel());
}

// --- Refusing, removing and clearing ----------------------------------------

TEST_F(ActionManagerTest, RefusedActionIsDeletedAtOnce) {
  ActionRecipe refused = AttackRecipe("r", &a);
  // Start will answer false. The manager must then delete the action, keep it out of its lists and
  // pass the false on to the caller.
  refused.accept = false;
  ActionRecipe refusedMove = MoveRecipe("r", &b);
  refusedMove.accept = false;
  // Its Start queues y before answering false. At that moment y is the newest queued entry, so the
  // manager has to drop r itself and not whatever stands last: x and y must both survive.
  ActionRecipe refusedAfterQueuing = AttackRecipe("r", &a);
  refusedAfterQueuing.accept = false;
  refusedAfterQueuing.queueOnStart = {AttackRecipe("y", &a)};
  struct Case {
    const char* name;
    ActionRecipe recipe;
    bool concurrent;
    std::string journal;
    std::vector<std::string> queued;
  } cases[] = {
      {"queued", refused, false, "r.Start r.~", {"x"}},
      {"a move", refusedMove, false, "r.Start r.~", {"x"}},
      {"queued, after its Start queued another", refusedAfterQueuing, false, "r.Start y.Start r.~", {"x", "y"}},
      {"concurrent: never begins", refused, true, "r.Start r.~", {"x"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SetUp();
    // An earlier entry of a third actor, so that a refusal which disturbs the existing queue is
    // noticed. It also keeps the refused move of b from having anything to merge with.
    Queue(AttackRecipe("x", &c));
    journal.Take();
    EXPECT_FALSE(test.concurrent ? Concurrent(test.recipe) : Queue(test.recipe));
    EXPECT_EQ(journal.Take(), test.journal);
    EXPECT_EQ(QueuedNames(), test.queued);
    EXPECT_EQ(manager->GetPendingConcurrentCount(), 0u);
    TearDown();
    journal.Take();
  }
  // The last row's TearDown destroyed the instance, so manager has to be renewed before it is used
  // again.
  SetUp();
  EXPECT_FALSE(manager->AddAction(nullptr));
  EXPECT_FALSE(manager->AddConcurrentAction(nullptr));
  // True means that neither refused null pointer left an entry behind to be run.
  EXPECT_TRUE(manager->Update(kFrame));
}

// A running batch (x1 of a, a move of b behind it), a running concurrent
// action, a pending one, and the queue x2 (a), m2 (a), x3 (b), t (a, talk).
class ActionManagerRemovalTest : public ActionManagerTest {
 protected:
  // Leaves one or more actions in each of the four lists. The 5 Updates of x1, m1 and c1 let them
  // outlive the single Update below.
  void Fill() {
    Queue(AttackRecipe("x1", &a, 5));
    Queue(MoveRecipe("m1", &b, 5));
    Concurrent(AttackRecipe("c1", &c, 5));
    // Splits the lists: x1 and m1 become the running batch and c1 moves from pending to running.
    // What is added after this line stays pending or queued, because no further Update follows.
    manager->Update(kFrame);
    Concurrent(AttackRecipe("c2", &c, 5));
    Queue(AttackRecipe("x2", &a));
    // Not merged with anything, as the newest queued action before it is the attack x2.
    Queue(MoveRecipe("m2", &a));
    Queue(AttackRecipe("x3", &b));
    ActionRecipe talk = AttackRecipe("t", &a);
    // An attack recipe under another type, which gives actor a three queued actions of different
    // types for the removal by type to choose from.
    talk.type = eActionType::Talk;
    Queue(talk);
    journal.Take();
  }
};

TEST_F(ActionManagerRemovalTest, RemovesQueuedActionsOfOneActorWithoutEnd) {
  struct Case {
    const char* name;
    std::function<void(CActionManager&)> remove;
    std::string journal;
    std::vector<std::string> queued;
  };
  const int actorA = a.GetHandle();
  const std::vector<Case> cases = {
      {"every type", [&](CActionManager& m) { m.RemoveActions(actorA); }, "x2.~ m2.~ t.~", {"x3"}},
      {"one type", [&](CActionManager& m) { m.RemoveActions(actorA, eActionType::Talk); }, "t.~", {"x2", "m2", "x3"}},
      {"moves", [&](CActionManager& m) { m.RemoveActions(actorA, eActionType::CellMove); }, "m2.~", {"x2", "x3", "t"}},
      {"a type the actor has none of", [&](CActionManager& m) { m.RemoveActions(actorA, eActionType::Throw); }, "",
       {"x2", "m2", "x3", "t"}},
      {"an actor with nothing queued", [&](CActionManager& m) { m.RemoveActions(c.GetHandle()); }, "",
       {"x2", "m2", "x3", "t"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SetUp();
    Fill();
    test.remove(*manager);
    EXPECT_EQ(journal.Take(), test.journal);
    EXPECT_EQ(QueuedNames(), test.queued);
    // x1 in the batch belongs to actor a too, yet the size stays 2 even when everything of a is
    // removed: RemoveActions touches the waiting queue only.
    EXPECT_EQ(manager->GetBatchSize(), 2u);
    EXPECT_EQ(manager->GetConcurrentCount(), 1u);
    EXPECT_EQ(manager->GetPendingConcurrentCount(), 1u);
    TearDown();
    journal.Take();
  }
}

TEST_F(ActionManagerRemovalTest, ClearAndDestroyDeleteEverythingInOrderWithoutEnd) {
  // The order is running concurrent, pending concurrent, batch, then queue, each from front to
  // back. No ".End" appears, so actions that have begun are dropped without a chance to finish.
  const std::string everything = "c1.~ c2.~ x1.~ m1.~ x2.~ m2.~ x3.~ t.~";
  Fill();
  manager->Clear();
  EXPECT_EQ(journal.Take(), everything);
  EXPECT_EQ(manager->GetQueueSize() + manager->GetBatchSize() + manager->GetConcurrentCount() +
                manager->GetPendingConcurrentCount(),
            0u);

  SetUp();
  Fill();
  CActionManager::DestroyInstance();
  EXPECT_EQ(journal.Take(), everything);
  // FindInstance is the way to ask without side effects; GetInstance, as SetUp uses it, supplies a
  // new manager.
  EXPECT_EQ(CActionManager::FindInstance(), nullptr);
  CActionManager::DestroyInstance();  // a second call does nothing
  EXPECT_EQ(journal.Take(), "");
}

// Clear empties the batch but leaves the batch-running state set. The next Update only notices
// that the empty batch is over, and a new one can form in the Update after that.
TEST_F(ActionManagerRemovalTest, AfterClearingARunningBatchTheNextBatchFormsAFrameLater) {
  Fill();
  manager->Clear();
  journal.Take();
  EXPECT_TRUE(manager->IsBatchRunning());
  EXPECT_TRUE(manager->Update(kFrame));  // the empty batch counts as finished
  EXPECT_FALSE(manager->IsBatchRunning());

  Fill();
  manager->Clear();
  // With y waiting, the same leftover state costs one visible frame. The first Update closes the
  // empty batch, writes nothing and answers false because of y; the second begins, runs and
  // deletes y and answers true.
  Queue(AttackRecipe("y", &a));
  journal.Take();
  EXPECT_FALSE(manager->Update(kFrame));
  EXPECT_EQ(journal.Take(), "");
  EXPECT_TRUE(manager->Update(kFrame));
  EXPECT_EQ(journal.Take(), "y.Begin y.Update y.End y.~");
}

// --- Actions added by a deferred call ----------------------------------------

TEST_F(ActionManagerTest, DeferredCallHandsItsActionToTheManagerOnceReached) {
  using Add = bool (CActionManager::*)(std::unique_ptr<CAction>);
  struct Case {
    const char* name;
    Add add;
    // False means the call is destroyed without ever being updated, as when its sequence is
    // dropped early.
    bool reached;
    std::string journal;
  } cases[] = {
      {"queued when reached", &CActionManager::AddAction, true, "f.Start"},
      {"concurrent when reached", &CActionManager::AddConcurrentAction, true, "f.Start f.Begin"},
      {"never reached: deleted with its sequence, unstarted", &CActionManager::AddAction, false, "f.~"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SetUp();
    // Held as CAction, the parameter type of both add functions. The delegator takes over
    // ownership and keeps it until the call is made.
    std::unique_ptr<CAction> followUp = std::make_unique<RecordingAction>(journal, AttackRecipe("f", &b, 2));
    auto call = std::make_unique<CCmdCallFunction>(MakeDelegator(manager, test.add, std::move(followUp)), 0.0f);
    if (test.reached) {
      // A delay of 0 has passed at the first Update, so that one answers true, and OnFinish
      // follows it.
      EXPECT_TRUE(call->Update(kFrame));
      call->OnFinish();
    }
    // Destroyed before the journal is read. In the reached rows no "f.~" may appear, which proves
    // that the action now belongs to the manager; in the last row the deletion comes from here.
    call.reset();
    EXPECT_EQ(journal.Take(), test.journal);
    EXPECT_EQ(manager->GetQueueSize() + manager->GetPendingConcurrentCount(), test.reached ? 1u : 0u);
    TearDown();
    journal.Take();
  }
}

// --- The floor map and the bases --------------------------------------------

TEST_F(ActionManagerTest, WritesTheRunningFloorIntoEachActionBeforeStart) {
  CDungeonMap floor;
  // The cast gives both list elements one type, which the braced list needs. The null pass runs
  // second and checks that an action can also be given no map.
  for (CDungeonMap* map : {&floor, static_cast<CDungeonMap*>(nullptr)}) {
    SCOPED_TRACE(map ? "on a floor" : "outside a floor");
    CGameObjManager::GetInstance()->Initialize(map);
    auto queued = std::make_unique<RecordingAction>(journal, AttackRecipe("x", &a, 3));
    auto concurrent = std::make_unique<RecordingAction>(journal, AttackRecipe("c", &a, 3));
    // Ownership moves to the manager below, so these raw views are the only way to look at the
    // actions. They are valid until Clear at the end of the pass.
    RecordingAction* queuedView = queued.get();
    RecordingAction* concurrentView = concurrent.get();
    // This makes the null pass meaningful: the manager has to overwrite a real map with null, and
    // not merely leave the field alone.
    queuedView->SetMap(&floor);  // whatever was there before is replaced
    // ASSERT, because a refused action would already be deleted and the views below would dangle.
    ASSERT_TRUE(manager->AddAction(std::move(queued)));
    ASSERT_TRUE(manager->AddConcurrentAction(std::move(concurrent)));
    // The value was noted during Start. Comparing GetMap alone would also pass if the manager
    // wrote the map afterwards.
    EXPECT_EQ(queuedView->mapAtStart, map);
    EXPECT_EQ(concurrentView->mapAtStart, map);
    EXPECT_EQ(queuedView->GetMap(), map);
    manager->Clear();
  }
  // The fixture manages only the action manager. This second singleton was given the address of
  // the local floor, so it is destroyed before floor goes out of scope.
  CGameObjManager::DestroyInstance();
}

// Overrides just Start and Update, so what the test reads from it otherwise is the base's own
// answer.
class PlainAct : public ActAction {
 public:
  using ActAction::ActAction;
  bool Start() override { return true; }
  bool Update(float) override { return true; }
};

class PlainMove : public MoveAction {
 public:
  explicit PlainMove(CActor* actor) : MoveAction(actor) {}
  bool Start() override { return true; }
  bool Update(float) override { return true; }
};

// A plain TEST, as these actions are never handed to a manager. It pins the defaults the batching
// relies on: an act is not parallel and must lead a batch, a move is parallel and may join one.
TEST(ActionBase, BasesAnswerNoTypeAndTheirBatching) {
  CActor actor;
  PlainAct act;
  PlainMove move(&actor);
  PlainMove nobody(nullptr);
  EXPECT_EQ(act.GetType(), eActionType::None);
  EXPECT_EQ(move.GetType(), eActionType::None);
  EXPECT_FALSE(act.IsParallel());
  EXPECT_TRUE(move.IsParallel());
  EXPECT_EQ(act.GetActorHandleId(), -1);
  EXPECT_EQ(act.GetActor(), nullptr);
  EXPECT_EQ(move.GetActorHandleId(), actor.GetHandle());
  EXPECT_EQ(move.GetActor(), &actor);
  // A move without an actor reports the same -1 as an act that has none, instead of reading
  // through the null pointer.
  EXPECT_EQ(nobody.GetActorHandleId(), -1);
  EXPECT_EQ(act.GetMap(), nullptr);
  EXPECT_TRUE(act.IsShown());
  EXPECT_FALSE(act.IsRunning());
  // Begin and End alone switch the running flag here, without any Update between them.
  act.Begin();
  EXPECT_TRUE(act.IsRunning());
  act.End();
  EXPECT_FALSE(act.IsRunning());
}

}  // namespace

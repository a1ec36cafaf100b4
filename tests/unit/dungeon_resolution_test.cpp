// Turn resolution: the order of the full and short resolution steps, what is
// queued for traps and landforms, deaths and the floor goal; and the delayed
// messages with their delivery turns.
#include <gtest/gtest.h>

#include "game/actor/actorimpl.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/delayedmessages.h"
#include "game/dungeon/dungeon.h"
#include "support/turn_controllers.h"

namespace {

using orrin::test::ScriptedController;

// Records what a turn's resolution does as a list of text steps. SetUp replaces the turn rules
// with hooks that write a step and the actor's name; a test places named actors, calls Start,
// fills the runner's queues and lets Resolve drive it to the end. Comparing the list then checks
// both which steps ran and their order.
class ResolutionTest : public orrin::test::TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    TurnRules& rules = turns->GetRules();
    rules.stepOnTrap = [this](CItem&, CActor& actor) { return Note("trap", actor); };
    rules.affectByLandform = [this](IGameObj&, CActor& actor) { return Note("landform", actor); };
    rules.enterCell = [this](CActor& actor) { Note("moved", actor); };
    rules.runReaction = [this](const ReactionRecord& record) { return Note("reaction", *record.actor); };
    rules.endAction = [this](CActor& actor) { Note("end", actor); };
    rules.triggerCellEvent = [this](CActor& actor) { return Note("cellevent", actor); };
    // One line for each call, with all victims joined. Two deaths handled together read
    // "demise:a:b", while two separate calls would give two lines.
    rules.queueDemise = [this](const std::vector<DeadInfo>& deaths) {
      std::string line = "demise";
      for (const DeadInfo& death : deaths) line += ":" + Name(*death.victim);
      steps.push_back(line);
    };
    rules.achievedGoal = [this] { steps.push_back("goal"); };
  }
  void TearDown() override {
    // The landform belongs to this fixture and not to the object manager, so its cell must let go
    // of it before the base class takes the floor down. Cell (2, 1) is the one place where these
    // tests put it.
    map.GetCell(2, 1)->SetObj(eGameObjType::Landform, nullptr);
    TurnTest::TearDown();
  }

  // Returns true so that it can also serve as the answer of the hooks that must return one.
  bool Note(const char* what, CActor& actor) {
    steps.push_back(std::string(what) + ":" + Name(actor));
    return true;
  }
  // Looks the actor up by address. One that was never named shows as "?" in the steps, so an
  // unexpected actor appears in the comparison.
  std::string Name(const CActor& actor) const {
    for (const auto& [who, name] : names) {
      if (who == &actor) return name;
    }
    return "?";
  }
  // The actor is read back from its cell after Add has placed it. A position off the map gives
  // null.
  CActor* Actor(const std::string& name, eActorCategory category, int x, int y) {
    Add(name, category, x, y);
    CActor* actor = map.GetCell(x, y) ? static_cast<CActor*>(map.GetCell(x, y)->GetObj(eGameObjType::Actor)) : nullptr;
    names.emplace_back(actor, name);
    return actor;
  }
  void PutTrap(int x, int y) { ASSERT_TRUE(map.SetGameObjCell(x, y, objects->CreateItem(Impl(eItemCategory::Trap)))); }
  void PutLandform(int x, int y) { map.GetCell(x, y)->SetObj(eGameObjType::Landform, &landform); }
  // Runs a resolution to its end; its result.
  int Resolve(bool full) {
    // An answer of 2 means the resolution is finished. The limit of 1000 frames turns one that
    // never ends into a result of -1 instead of a test that hangs.
    for (int i = 0; i < 1000; ++i) {
      const int answer = full ? turns->GetRunner().ResolveAll(kFrame) : turns->GetRunner().ResolveAfterAction(kFrame);
      if (answer == 2) return turns->GetRunner().GetResult();
    }
    return -1;
  }

  std::vector<std::pair<CActor*, std::string>> names;
  std::vector<std::string> steps;
  TestObj landform{eGameObjType::Landform, "bog"};
};

TEST_F(ResolutionTest, FullAndShortResolutionRunTheirStepsInOrder) {
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full ? "full" : "short");
    // Both passes run inside one test, so the floor is rebuilt by hand. The steps and names are
    // plain members that this does not empty, and the names point at actors of the old floor, so
    // both are cleared as well.
    TearDown();
    SetUp();
    steps.clear();
    names.clear();
    CActor* player = Actor("p", eActorCategory::Player, 1, 1);
    CActor* enemy = Actor("e", eActorCategory::Enemy, 2, 1);
    CActor* victim = Actor("v", eActorCategory::Enemy, 3, 1);
    PutTrap(1, 1);
    PutLandform(2, 1);
    Start();
    TurnPhaseRunner& runner = turns->GetRunner();
    // The acting actor is the one whose action gets ended, which is why "end:e" appears and
    // "end:p" does not.
    runner.AddActingActor(enemy);
    EXPECT_TRUE(runner.AddActedActor(player));  // a trap under him
    EXPECT_TRUE(runner.AddActedActor(enemy));   // a landform under it
    runner.QueueReaction({enemy, player, 0, 5, 0});
    runner.RegisterDeath({.victim = victim, .killer = enemy});
    EXPECT_EQ(Resolve(full), TurnPhaseRunner::kCarryOn);
    // Everything is queued the same way in both passes. The full form settles deaths first and
    // ends the action last, after the reactions; the short form ends the action first and leaves
    // the queued reaction out.
    const std::vector<std::string> expected =
        full ? std::vector<std::string>{"demise:v", "trap:p", "landform:e", "moved:p", "moved:e", "reaction:e", "end:e"}
             : std::vector<std::string>{"end:e", "demise:v", "trap:p", "landform:e", "moved:p", "moved:e"};
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(runner.GetMovedQueue().empty());
    EXPECT_TRUE(runner.GetTrapQueue().empty());
  }
}

TEST_F(ResolutionTest, ShortResolutionRunsThePlayersCellEventAfterAMove) {
  CActor* player = Actor("p", eActorCategory::Player, 1, 1);
  // The controllers are kept by actor, so the player must be added before his is looked up.
  ScriptedController& controller = *controllers[player];
  controller.playerAction = ScriptedController::PlayerAction::Move;
  // Replaces the recording hook with one that also sets the outcome, as a staircase would, so that
  // play stops with that flag as its answer.
  turns->GetRules().triggerCellEvent = [this](CActor& actor) {
    Note("cellevent", actor);
    outcome |= eGameFlags::NextDungeon;  // stairs to another dungeon
    return true;
  };
  Start();
  EXPECT_EQ(PlayUntilTurn(1), 4);  // NextDungeon's bit
  EXPECT_EQ(steps, (std::vector<std::string>{"end:p", "moved:p", "cellevent:p"}));
}

TEST_F(ResolutionTest, WhatIsQueuedForTrapsAndLandforms) {
  CActor* actor = Actor("a", eActorCategory::Enemy, 1, 1);
  TurnPhaseRunner& runner = turns->GetRunner();
  Start();
  PutTrap(1, 1);
  // The same trap queues once.
  EXPECT_TRUE(runner.AddActedActor(actor));
  // False means that nothing new was queued for a trap or landform. The move is still recorded, so
  // the moved queue holds two entries against one trap.
  EXPECT_FALSE(runner.AddActedActor(actor));
  EXPECT_EQ(runner.GetTrapQueue().size(), 1u);
  EXPECT_EQ(runner.GetMovedQueue().size(), 2u);
  // Empties the queues, so that the next checks do not see the trap queued above.
  runner.Reset();

  // A floating actor is not queued for a trap.
  actor->conditions_.Add(static_cast<int>(eConditionType::Float), -1, false);
  ASSERT_TRUE(actor->HasCondition(eConditionType::Float));
  // The actor still stands on the trap of the first part; floating is all that changed.
  EXPECT_FALSE(runner.AddActedActor(actor));
  EXPECT_TRUE(runner.GetTrapQueue().empty());

  // Floating over a landform: queued only when it triggers at the cell.
  CActor* floater = Actor("f", eActorCategory::Enemy, 2, 1);
  floater->conditions_.Add(static_cast<int>(eConditionType::Float), -1, false);
  PutLandform(2, 1);
  // Captured by reference, so changing the variable changes the hook's answer without setting it
  // again.
  bool triggers = false;
  turns->GetRules().landformTriggersAt = [&](IGameObj&, const CCell&) { return triggers; };
  EXPECT_FALSE(runner.AddActedActor(floater));
  EXPECT_TRUE(runner.GetLandformQueue().empty());
  triggers = true;
  EXPECT_TRUE(runner.AddActedActor(floater));
  EXPECT_EQ(runner.GetLandformQueue().size(), 1u);

  // Stopped time: no landform reacts.
  timeStopped = true;
  // The landform is still in place and its trigger still answers true, so the stopped time alone
  // explains the null.
  EXPECT_EQ(turns->CheckLandformAt(floater), nullptr);
}

TEST_F(ResolutionTest, TheAvoidanceOrbPassesALandformBySatiety) {
  CActor* actor = Actor("a", eActorCategory::Player, 2, 1);
  PutLandform(2, 1);
  bool orb = false;
  turns->GetRules().wearsAvoidanceOrb = [&](const CActor&) { return orb; };
  Start();
  const struct {
    bool orb;
    int satiety;
    int maxSatiety;
    uint32_t draw;
    bool avoided;
  } cases[] = {
      {false, 100, 100, 0, false},  // no orb: no draw, it reacts
      {true, 100, 200, 74, true},   // 50 + 50 * 100 / 200 = 75
      {true, 100, 200, 75, false},
      {true, 100, 100, 99, true},   // full: always avoided
      {true, 0, 0, 49, true},       // no maximum: the ratio counts as 0, 50
      {true, 0, 0, 150, false},     // draws are taken modulo 100
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.satiety << "/" << c.maxSatiety << " draw " << c.draw);
    orb = c.orb;
    actor->satiety_ = static_cast<uint8_t>(c.satiety);
    actor->maxSatiety_ = static_cast<uint8_t>(c.maxSatiety);
    ScriptedDraws draws{{c.draw}};
    turns->GetRules().randomDraw = draws.Fn();
    EXPECT_EQ(turns->CheckLandformAt(actor), c.avoided ? nullptr : &landform);
    // Without the orb no draw may be taken, since a wasted one would shift all later random
    // results.
    EXPECT_EQ(draws.taken, c.orb ? 1u : 0u);
  }
}

TEST_F(ResolutionTest, RegisterDeathKeepsOneRecordPerVictimAndZeroesItsHp) {
  CActor* victim = Actor("v", eActorCategory::Enemy, 1, 1);
  CActor* killer = Actor("k", eActorCategory::Player, 2, 1);
  victim->hp_ = 12;
  TurnPhaseRunner& runner = turns->GetRunner();
  runner.RegisterDeath({.victim = victim, .killer = killer, .attackType = 1, .skillId = 2});
  // A second report of the same victim is ignored as a whole: the record keeps the first killer
  // instead of being overwritten by this one, which names none.
  runner.RegisterDeath({.victim = victim, .attackType = 3, .skillId = 4});
  ASSERT_EQ(runner.GetDeaths().size(), 1u);
  EXPECT_EQ(runner.GetDeaths()[0].killer, killer);
  EXPECT_EQ(victim->hp_, 0);
}

TEST_F(ResolutionTest, TwoDeathsOfOneActionMakeOneDemiseAndBossFloorsAskTheGoal) {
  for (const bool bosses : {false, true}) {
    SCOPED_TRACE(bosses);
    TearDown();
    SetUp();
    steps.clear();
    names.clear();
    CActor* a = Actor("a", eActorCategory::Enemy, 1, 1);
    CActor* b = Actor("b", eActorCategory::Enemy, 2, 1);
    // Listing a boss's handle is what makes the resolution ask for the goal, once the demise has
    // been queued.
    if (bosses) map.bossIds_ = {a->GetHandle()};
    Start();
    turns->GetRunner().RegisterDeath({.victim = a});
    turns->GetRunner().RegisterDeath({.victim = b});
    EXPECT_EQ(Resolve(true), TurnPhaseRunner::kCarryOn);
    const std::vector<std::string> expected =
        bosses ? std::vector<std::string>{"demise:a:b", "goal"} : std::vector<std::string>{"demise:a:b"};
    EXPECT_EQ(steps, expected);
  }
}

TEST_F(ResolutionTest, APreventedDeathSkipsTheDemiseAndAPlayerRevivalEndsTheOthersTurn) {
  CActor* player = Actor("p", eActorCategory::Player, 1, 1);
  CActor* enemy = Actor("e", eActorCategory::Enemy, 2, 1);
  // Always agrees to save the player, so the second half of the test can show a death that never
  // reaches this hook.
  turns->GetRules().preventDeath = [&](const DeadInfo& death) { return death.victim == player; };
  Start();
  // Fills the gauge first, so that the 0 below proves the revival took the enemy's remaining
  // action away.
  enemy->AddActionPoints(200);
  turns->GetRunner().RegisterDeath({.victim = player, .killer = enemy});
  EXPECT_EQ(Resolve(true), TurnPhaseRunner::kCarryOn);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(enemy->GetActionGauge(), 0);

  // A death marked beyond revival is not offered to it.
  turns->GetRunner().RegisterDeath({.victim = player, .killer = enemy, .noRevival = 1});
  EXPECT_EQ(Resolve(true), TurnPhaseRunner::kCarryOn);
  EXPECT_EQ(steps, std::vector<std::string>{"demise:p"});
}

TEST_F(ResolutionTest, LiveActorsHearOfTheDeathsBeforeTheLandforms) {
  Actor("p", eActorCategory::Player, 1, 1);
  CActor* watcher = Actor("w", eActorCategory::Enemy, 2, 1);
  CActor* victim = Actor("v", eActorCategory::Enemy, 3, 1);
  CActor* fallen = Actor("f", eActorCategory::Enemy, 4, 1);  // dead already
  CActor* felled = Actor("x", eActorCategory::Enemy, 5, 1);  // a second victim, standing until registered
  // All three remember the same victim, so whatever differs afterwards comes from their own state:
  // alive, dead already, or registered as a victim.
  for (CActor* listener : {watcher, fallen, felled}) {
    ASSERT_NE(listener->GetBehaviour(), nullptr);
    listener->GetBehaviour()->RememberTarget(victim->GetPoints(), victim);
    ASSERT_NE(listener->GetBehaviour()->GetRememberedCell(), nullptr);
  }
  // Set directly and not registered, so this actor is dead without being one of the deaths
  // announced.
  fallen->hp_ = 0;
  victim->hp_ = 0;
  constexpr int kCurse = static_cast<int>(eConditionType::Curse);
  watcher->conditions_.Add(kCurse, -1, false);
  ASSERT_NE(watcher->conditions_.Find(kCurse), nullptr);
  // Ties the curse to the victim, which is what lets the victim's death end it.
  watcher->conditions_.Find(kCurse)->SetSourceActor(victim);
  bool forgottenBeforeLandforms = false;
  // Samples the watcher from inside the resolution. A check made afterwards could not tell whether
  // the memory went before this hook or after it.
  turns->GetRules().notifyDeaths = [&](const std::vector<DeadInfo>&) {
    forgottenBeforeLandforms = watcher->GetBehaviour()->GetRememberedCell() == nullptr;
  };
  Start();
  turns->GetRunner().RegisterDeath({.victim = victim});
  turns->GetRunner().RegisterDeath({.victim = felled});
  EXPECT_EQ(Resolve(true), TurnPhaseRunner::kCarryOn);
  EXPECT_EQ(watcher->GetBehaviour()->GetRememberedCell(), nullptr) << "its target is gone";
  EXPECT_FALSE(watcher->HasCondition(eConditionType::Curse)) << "the curse ends with its caster";
  EXPECT_TRUE(forgottenBeforeLandforms);
  EXPECT_NE(fallen->GetBehaviour()->GetRememberedCell(), nullptr) << "the dead hear nothing";
  EXPECT_NE(felled->GetBehaviour()->GetRememberedCell(), nullptr) << "nor does a victim: its death took its HP";
  EXPECT_EQ(steps, std::vector<std::string>{"demise:v:x"});
}

TEST_F(ResolutionTest, GameOverAfterADeathEndsTheResolution) {
  CActor* player = Actor("p", eActorCategory::Player, 1, 1);
  // The game ends while the deaths are being handled, and the resolution must return that result
  // instead of kCarryOn.
  turns->GetRules().queueDemise = [this](const std::vector<DeadInfo>&) { outcome |= eGameFlags::GameOver; };
  Start();
  turns->GetRunner().RegisterDeath({.victim = player});
  EXPECT_EQ(Resolve(true), TurnResult::GameOver);
}

// Delayed messages.
class DelayedMessageTest : public testing::Test {
 protected:
  void SetUp() override {
    queue.SetTurnSource([this] { return turn; });
    // A handle is an index into the targets. Both an index out of range and a target that has been
    // reset give null, which the queue treats as a target that is gone.
    queue.SetFinder([this](int32_t handle) -> IGameObj* {
      if (handle < 0 || handle >= static_cast<int32_t>(targets.size())) return nullptr;
      return targets[static_cast<size_t>(handle)].get();
    });
    // Writes target, argument and turn: "1:7@5" is argument 7 reaching target 1 at turn 5.
    queue.SetReceiver([this](IGameObj*, const DelayedMessage& message) {
      received.push_back(std::to_string(message.target) + ":" + std::to_string(message.argument) + "@" +
                         std::to_string(turn));
    });
    for (int i = 0; i < 3; ++i) targets.push_back(std::make_unique<TestObj>(eGameObjType::Actor, "t"));
  }
  // The turn end of each turn up to `last`.
  void EndTurnsUntil(int last) {
    // The turn advances before the delivery, so the turn current at the call gets no delivery of
    // its own. From 3 up to 8, deliveries run at 4, 5, 6, 7 and 8.
    while (turn < last) {
      ++turn;
      queue.DeliverDue();
    }
  }

  DelayedMessageQueue queue;
  int32_t turn = 0;
  std::vector<std::unique_ptr<TestObj>> targets;
  std::vector<std::string> received;
};

TEST_F(DelayedMessageTest, MessagesArriveAtTheEndOfTheirTurn) {
  const struct {
    int postTurn;
    int counter;
    std::string expected;
  } cases[] = {
      {5, 3, "1:7@5"},  // delivered when the counter reaches 5
      {2, 3, "1:7@4"},  // already past: the next turn end
      {0, 3, "1:7@3"},  // at once
      {-4, 3, "1:7@3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.postTurn);
    received.clear();
    queue.Clear();
    turn = c.counter;
    // A turn of 0 or below is delivered inside Post itself, which is why the cases 0 and -4 arrive
    // at turn 3, before any turn end. Turn 2 is past as well but positive, so it waits for the
    // next turn end, 4.
    queue.Post(1, 1, 7, c.postTurn, 0);
    EndTurnsUntil(8);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], c.expected);
  }
}

TEST_F(DelayedMessageTest, PostingOrderIsKeptAndGoneTargetsAreDropped) {
  queue.Post(1, 2, 1, 3, 0);
  queue.Post(1, 1, 2, 2, 0);
  queue.Post(1, 0, 3, 3, 0);
  queue.Post(1, 1, 4, 3, 0);
  queue.Post(1, 9, 5, 3, 0);  // no such object: nothing posted
  // Four of the five posts count, because a post to a handle with no object is refused at once.
  EXPECT_EQ(queue.GetCount(), 4u);
  queue.RemoveFor(1, 4);  // one argument of one target
  EndTurnsUntil(3);
  // The turn comes first, then the posting order: the message for turn 2 leads although it was
  // posted second, and target 2 precedes target 0 within turn 3.
  EXPECT_EQ(received, (std::vector<std::string>{"1:2@2", "2:1@3", "0:3@3"}));

  received.clear();
  queue.Post(1, 1, 6, 5, 0);
  queue.Post(1, 2, 7, 5, 0);
  // The message is already queued by now, so this target is found missing at delivery and not at
  // posting.
  targets[1].reset();  // gone before delivery
  EndTurnsUntil(5);
  EXPECT_EQ(received, std::vector<std::string>{"2:7@5"});
}

// The calls posted with messages: each runs once at its turn, in place of the
// receiver; one whose message is dropped (its target gone or removed, the
// queue cleared) is dropped unrun.
TEST_F(DelayedMessageTest, AttachedCallsRunAtTheirTurnOrAreDroppedWithTheirMessage) {
  std::vector<int> ran;
  // A lambda that captures nothing converts to a plain function pointer; the list and the number
  // travel as bound arguments.
  void (*note)(std::vector<int>*, int) = [](std::vector<int>* out, int n) { out->push_back(n); };
  queue.PostCall(0, 2, MakeDelegator(note, &ran, 1));
  queue.PostCall(0, 3, MakeDelegator(note, &ran, 2));
  queue.PostCall(1, 3, MakeDelegator(note, &ran, 3));
  queue.PostCall(2, 3, MakeDelegator(note, &ran, 4));
  queue.PostCall(9, 3, MakeDelegator(note, &ran, 5));
  EXPECT_EQ(queue.GetCallCount(), 4u) << "no such target: the call is not kept";
  // The -1 stands for any argument, so everything waiting for target 1 goes, including call 3.
  queue.RemoveFor(1, -1);
  targets[2].reset();
  EndTurnsUntil(3);
  // Call 3 was removed, call 4 lost its target and call 5 was never accepted, which leaves 1 and
  // 2.
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(received.empty()) << "a call's message reaches no receiver";
  EXPECT_EQ(queue.GetCallCount(), 0u);
  queue.PostCall(0, 5, MakeDelegator(note, &ran, 6));
  queue.Clear();
  // Clearing the queue must drop the attached calls as well as their messages.
  EXPECT_EQ(queue.GetCallCount(), 0u);
}

TEST_F(DelayedMessageTest, MessagesToReleasedObjectsAreDroppedByTheObjectManager) {
  // The object manager is one shared instance, so it is destroyed and made anew to start without
  // objects from other tests.
  CGameObjManager::DestroyInstance();
  CGameObjManager* objects = CGameObjManager::GetInstance();
  CDungeonMap map;
  BuildFloor(map, {"...."});
  objects->Initialize(&map);
  // This queue is given no finder of its own, so its targets are looked up through the object
  // manager.
  DelayedMessageQueue managed;
  managed.SetTurnSource([this] { return turn; });
  std::vector<int> delivered;
  managed.SetReceiver([&](IGameObj* target, const DelayedMessage&) { delivered.push_back(target->GetHandle()); });
  IGameObj* kept = objects->Append(new TestObj(eGameObjType::Actor, "kept"));
  IGameObj* gone = objects->Append(new TestObj(eGameObjType::Landform, "gone"));
  managed.Post(1, kept->GetHandle(), 0, 1, 0);
  managed.Post(1, gone->GetHandle(), 0, 1, 0);
  // Release alone does not touch the queue. The messages go in the next call, which is handed the
  // queue along with the objects to destroy.
  objects->Release(gone);
  objects->DestroyReleased(&managed);
  EXPECT_EQ(managed.GetCount(), 1u);
  turn = 1;
  managed.DeliverDue();
  EXPECT_EQ(delivered, std::vector<int>{kept->GetHandle()});
  objects->ReleaseAll(false);
  // The manager was initialised with the local map, so it is taken down before that map goes out
  // of scope.
  CGameObjManager::DestroyInstance();
}

TEST_F(DelayedMessageTest, HandlesPastSixteenBitsReachTheirOwnTarget) {
  CGameObjManager::DestroyInstance();
  CGameObjManager* objects = CGameObjManager::GetInstance();
  CDungeonMap map;
  BuildFloor(map, {"...."});
  objects->Initialize(&map);
  // A long visit: its handles have passed 32,767 and 65,535, and an object
  // whose handle is the target's low 16 bits still lives.
  ObjectHandleCounter() = 5;
  IGameObj* decoy = objects->Append(new TestObj(eGameObjType::Actor, "decoy"));
  // One past the largest signed 16-bit value: a handle stored in that width would come back
  // negative.
  ObjectHandleCounter() = 32768;
  IGameObj* past15 = objects->Append(new TestObj(eGameObjType::Actor, "past15"));
  // 65536 + 5 keeps 5 in its low 16 bits, the same as the decoy. A shortened handle would reach
  // the decoy, a live object, so the mistake would show as a wrong name and not as a lost message.
  ObjectHandleCounter() = 65536 + 5;
  IGameObj* target = objects->Append(new TestObj(eGameObjType::Actor, "target"));
  ASSERT_EQ(target->GetHandle() & 0xFFFF, decoy->GetHandle());

  DelayedMessageQueue managed;
  managed.SetTurnSource([this] { return turn; });
  std::vector<std::string> delivered;
  managed.SetReceiver([&](IGameObj* obj, const DelayedMessage&) { delivered.push_back(obj->GetName()); });
  managed.Post(1, target->GetHandle(), 0, 1, 0);
  // Turn 0 delivers at once, so the path that skips waiting is checked with a large handle too.
  managed.Post(1, target->GetHandle(), 0, 0, 0);
  managed.Post(1, past15->GetHandle(), 0, 1, 0);
  turn = 1;
  managed.DeliverDue();
  // The first "target" came during Post; the other two arrive at turn 1 in posting order. The
  // decoy appears nowhere.
  EXPECT_EQ(delivered, (std::vector<std::string>{"target", "target", "past15"}));
  objects->ReleaseAll(false);
  CGameObjManager::DestroyInstance();
}

}  // namespace

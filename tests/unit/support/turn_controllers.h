#pragma once
// Turn tests' set-up: scripted controllers that log what the turn cycle asks
// of them (with the phase it asked in) and queue recording actions, and a
// floor with an object manager, an action manager and a fresh turn manager
// whose rules hand every actor its scripted controller.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/item.h"
#include "dungeon_floor.h"
#include "recording_actions.h"

namespace orrin::test {

// What the controllers were asked, as "name.what@phase", each line tagged
// with the turn it was asked in (1 for the floor's first turn).
struct TurnLog {
  std::vector<std::string> lines;
  std::vector<int> turns;
  void Add(const std::string& name, const char* what) {
    const TurnManager* manager = TurnManager::FindInstance();
    lines.push_back(name + "." + what + "@" + std::to_string(manager ? manager->GetPhase() : -1));
    turns.push_back(manager ? manager->GetTurnCounter() + 1 : 0);
  }
  // The lines of one turn, space-separated.
  std::string OfTurn(int turn) const {
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (turns[i] == turn) joined += (joined.empty() ? "" : " ") + lines[i];
    }
    return joined;
  }
  // How many lines of the turn start with the prefix.
  int Count(int turn, const std::string& prefix) const {
    int n = 0;
    for (size_t i = 0; i < lines.size(); ++i) n += turns[i] == turn && lines[i].rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  void Clear() {
    lines.clear();
    turns.clear();
  }
};

// The player waits every turn: each turn ends and the outcome is seen.
class WaitingController : public IActorController {
 public:
  WaitingController() : IActorController(nullptr) {}
  eActorCategory GetCategory() const override { return eActorCategory::Player; }
  void OnCreate() override {}
  int DecideAttack(IActorImpl*) override { return 0; }
  bool Move(IActorImpl*) override { return false; }
  bool Attack(IActorImpl*) override { return false; }
  bool UpdateInput(IActorImpl*, float) override { return true; }
};

// A controller that answers as scripted: its attack decision, whether it
// moves and attacks (queuing a recording action that lasts `frames`), and
// for the player the input: `input` is asked each frame and answers whether
// an action was committed (the default queues one `playerAction`).
class ScriptedController : public IActorController {
 public:
  enum class PlayerAction { Move, Attack, Nothing };

  ScriptedController(CActor* actor, std::string name, TurnLog& log, ActionJournal& journal)
      : IActorController(actor), name_(std::move(name)), log_(log), journal_(journal) {}

  eActorCategory GetCategory() const override { return actor_->category_; }
  void OnCreate() override {}
  int DecideAttack(IActorImpl*) override {
    log_.Add(name_, "decide");
    return decision;
  }
  bool Move(IActorImpl*) override {
    log_.Add(name_, "move");
    if (!moves) return false;
    if (onMove) onMove();
    CActionManager::GetInstance()->AddAction(
        std::make_unique<RecordingAction>(journal_, MoveRecipe(name_ + ".mv", actor_, frames)));
    return true;
  }
  bool Attack(IActorImpl*) override {
    log_.Add(name_, "attack");
    if (!attacks) return false;
    CActionManager::GetInstance()->AddAction(
        std::make_unique<RecordingAction>(journal_, AttackRecipe(name_ + ".at", actor_, frames)));
    return true;
  }
  bool UpdateInput(IActorImpl*, float dt) override {
    if (input) return input(dt);
    log_.Add(name_, "input");
    if (playerAction == PlayerAction::Move) return Move(nullptr);
    if (playerAction == PlayerAction::Attack) return Attack(nullptr);
    return true;
  }

  int decision = 0;
  bool moves = true;
  bool attacks = true;
  int frames = 1;
  PlayerAction playerAction = PlayerAction::Attack;
  std::function<bool(float)> input;
  std::function<void()> onMove;

 private:
  std::string name_;
  TurnLog& log_;
  ActionJournal& journal_;
};

class TurnTest : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    CGameObjManager::DestroyInstance();
    CActionManager::DestroyInstance();
    TurnManager::DestroyInstance();
    objects = CGameObjManager::GetInstance();
    BuildFloor(map, {"........", "........", "........", "........"});
    objects->Initialize(&map);
    turns = TurnManager::getInstance();
    TurnRules rules;
    rules.outcome = [this] { return outcome; };
    rules.timeStopped = [this] { return timeStopped; };
    rules.controllerOf = [this](CActor& actor) -> IActorController* {
      auto it = controllers.find(&actor);
      return it == controllers.end() ? nullptr : it->second.get();
    };
    turns->SetRules(std::move(rules));
  }
  void TearDown() override {
    CActionManager::DestroyInstance();
    controllers.clear();
    // As the floor's exit does: the floor forgets its viewer and partners
    // before they go, so a later case without a player reads no freed actor.
    map.SetViewer(nullptr);
    map.GetFriends().clear();
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
    TurnManager::DestroyInstance();
    CGameObjManager::DestroyInstance();
  }

  // An actor of the category on (x, y) with its scripted controller.
  ScriptedController& Add(const std::string& name, eActorCategory category, int x, int y,
                          eSpeedType speed = eSpeedType::Normal) {
    CActor* actor = objects->CreateActor(static_cast<int>(category), 1, 0, 1, 0);
    actor->speedType_ = speed;
    EXPECT_TRUE(map.SetGameObjCell(x, y, actor));
    if (category == eActorCategory::Player) map.SetViewer(actor);
    auto controller = std::make_unique<ScriptedController>(actor, name, log, journal);
    ScriptedController& ref = *controller;
    controllers[actor] = std::move(controller);
    return ref;
  }
  // The floor is set up: the turn manager starts its first turn.
  void Start() { turns->ResetForFloor(&map); }
  // Frames until the turn counter reaches `turn` (or an outcome, or the cap).
  // The frame that ends a turn also starts the next one.
  int PlayUntilTurn(int turn, int maxFrames = 1000) {
    for (int frame = 0; frame < maxFrames && turns->GetTurnCounter() < turn; ++frame) {
      const int result = turns->Update(kFrame);
      if (result >= 0) return result;
    }
    return -1;
  }

  // An item of the category that outlives the floor's objects.
  IItemImpl* Impl(eItemCategory category) {
    impls.push_back(std::make_unique<IItemImpl>());
    impls.back()->category_ = static_cast<uint8_t>(category);
    return impls.back().get();
  }

  std::vector<std::unique_ptr<IItemImpl>> impls;
  CDungeonMap map;
  CGameObjManager* objects = nullptr;
  TurnManager* turns = nullptr;
  uint32_t outcome = 0;
  bool timeStopped = false;
  TurnLog log;
  ActionJournal journal;
  std::map<CActor*, std::unique_ptr<ScriptedController>> controllers;
};

}  // namespace orrin::test

#pragma once
// The player's controller under scripted keys: the engine's keyboard over
// the fake input backend, virtual keys bound to the default keyboard keys of
// the game keys and installed as the game's keys, a floor drawn as text with
// an object and an action manager, and the player on it with his controller.
// Each Frame() is one main-loop frame of input followed by one UpdateInput.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/keynames.h"
#include "engine/input/virtualkey.h"
#include "game/action/action.h"
#include "game/action/actionmanager.h"
#include "game/action/actiontype.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/playercontroller.h"
#include "game/attack/attackmethod.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/item.h"
#include "game/save/keyconfig.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "dungeon_floor.h"
#include "engine_input_fixture.h"

namespace orrin::test {

// An attack that is shown and does nothing: its action stays queued.
class IdleAttackMethod : public CAttackMethod {
 public:
  int16_t GetSkillId() const override { return 0; }
  bool CanExecute() override { return true; }
  bool IsVisible() const override { return true; }
  void Execute() override {}
};

// A behaviour whose only method is the basic attack.
class BasicAttackBehaviour : public IActorImpl {
 public:
  explicit BasicAttackBehaviour(CActor* actor) : IActorImpl(actor) { AddAttackMethod(new IdleAttackMethod()); }
  void Setup() override {}
  int GetBarrageCost(int) const override { return kBarrageCost; }
  static constexpr int kBarrageCost = 5;
};

class PlayerControlTest : public EngineInputTest {
 protected:
  void SetUp() override {
    EngineInputTest::SetUp();
    keys_ = std::make_unique<Orrin::InputSystem::QzVirtualKey>();
    ASSERT_TRUE(keys_->addDevice(Orrin::InputSystem::asKeySource(
        system_->acquire(static_cast<int>(Orrin::InputSystem::DeviceKind::Keyboard)))));  // device 0
    ASSERT_TRUE(keys_->addDevice(Orrin::InputSystem::asKeySource(
        system_->acquire(static_cast<int>(Orrin::InputSystem::DeviceKind::GamePad)))));  // device 1
    GameKeyConfigSetting::GetDefaultBindings(GameKeyConfigSetting::Keyboard, bindings_);
    for (int action = 0; action < GameKey::Count; ++action) {
      Orrin::InputSystem::Chord chord;
      for (int16_t code : bindings_[static_cast<size_t>(action)]) {
        if (code != GameKeyConfigSetting::kNoCode) chord.push_back({0, code, false});
      }
      if (!chord.empty()) {
        ASSERT_TRUE(keys_->bind(action, chord));
      }
    }
    GameServices::getInstance().keys = keys_.get();
    PlayerControlServices::getInstance() = PlayerControlServices{};
    PlayerControlServices::getInstance().registerDeath = [this](const DeadInfo& info) { deaths.push_back(info); };
    PlayerControlServices::getInstance().playSe = [this](int32_t id) { sounds.push_back(id); };
    CGameObjManager::DestroyInstance();
    CActionManager::DestroyInstance();
    TurnManager::DestroyInstance();
    MessageLog::getInstance().Clear();
    objects = CGameObjManager::GetInstance();
    objects->Initialize(&map);
  }
  void TearDown() override {
    CActionManager::DestroyInstance();
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
    TurnManager::DestroyInstance();
    CGameObjManager::DestroyInstance();
    MessageLog::getInstance().Clear();
    PlayerControlServices::getInstance() = PlayerControlServices{};
    GameServices::getInstance().keys = nullptr;
    GameServices::getInstance().gameData = nullptr;
    keys_.reset();
    EngineInputTest::TearDown();
  }

  // The floor (dungeon_floor.h's letters), then the player at (x, y) facing the direction.
  void MakeFloor(const std::vector<std::string>& rows) { BuildFloor(map, rows); }
  CPlayerController& AddPlayer(int x, int y, int facing = 0) {
    player = objects->CreateActor(static_cast<int>(eActorCategory::Player), 1, 0, 1, 0);
    EXPECT_TRUE(map.SetGameObjCell(x, y, player));
    map.SetViewer(player);
    player->SetBehaviour(std::make_unique<BasicAttackBehaviour>(player));
    player->facing_ = facing;
    player->maxHp_ = player->hp_ = 100;
    controller = dynamic_cast<CPlayerController*>(player->GetController());
    EXPECT_NE(controller, nullptr);
    return *controller;
  }
  CActor* AddActor(eActorCategory category, int x, int y) {
    CActor* actor = objects->CreateActor(static_cast<int>(category), 1, 0, 1, 0);
    EXPECT_TRUE(map.SetGameObjCell(x, y, actor));
    return actor;
  }
  CItem* AddItem(eItemCategory category, int x, int y) {
    impls.push_back(std::make_unique<IItemImpl>());
    impls.back()->category_ = static_cast<uint8_t>(category);
    CItem* item = objects->CreateItem(impls.back().get());
    EXPECT_TRUE(map.SetGameObjCell(x, y, item));
    return item;
  }

  // Holds or lets go of a game key's default keyboard key.
  void Hold(int gameKey, bool down) {
    const int engine = bindings_[static_cast<size_t>(gameKey)][0];
    key(Orrin::InputSystem::lookupKeyCode(engine), down);
  }
  // A keyboard key by engine key code.
  void HoldEngineKey(int engine, bool down) { key(Orrin::InputSystem::lookupKeyCode(engine), down); }
  // One frame of input as the main loop runs it.
  void InputFrame() {
    frame();
    keys_->update();
  }
  // One frame of input; then the controller's answer.
  bool Frame() {
    InputFrame();
    return controller->UpdateInput(player->GetBehaviour(), 1.0f / 60.0f);
  }
  // Frames until the controller commits (at most `limit`); the frame count, or -1.
  int FramesUntilCommitted(int limit = 12) {
    for (int i = 1; i <= limit; ++i) {
      if (Frame()) return i;
    }
    return -1;
  }
  // The turn is over: its actions are dropped and the next turn begins.
  void NextTurn() {
    CActionManager::GetInstance()->Clear();
    controller->OnTurnBegin(player->GetBehaviour());
  }
  // The destination of the queued cell move, if one is queued.
  std::optional<Orrin::Primitive::QzPoint> QueuedStep() const {
    const CActionManager* actions = CActionManager::FindInstance();
    for (size_t i = 0; actions != nullptr && i < actions->GetQueueSize(); ++i) {
      const CAction* action = actions->GetQueued(i);
      if (action->GetType() == eActionType::CellMove) {
        return dynamic_cast<const ICellMoveMerge&>(*action).GetLastPathCell();
      }
    }
    return std::nullopt;
  }
  // The type of the first queued action; None when nothing is queued.
  eActionType QueuedType() const {
    const CActionManager* actions = CActionManager::FindInstance();
    return actions != nullptr && actions->GetQueueSize() > 0 ? actions->GetQueued(0)->GetType() : eActionType::None;
  }

  CDungeonMap map;
  CGameObjManager* objects = nullptr;
  CActor* player = nullptr;
  CPlayerController* controller = nullptr;
  std::vector<std::unique_ptr<IItemImpl>> impls;
  // A game state for the barrage stock and selection (installed by UseGame).
  void UseGame() {
    game = std::make_unique<GameData>(playRecord, [] { return 1u; });
    GameServices::getInstance().gameData = game.get();
  }
  PlayRecord playRecord;
  std::unique_ptr<GameData> game;
  std::vector<DeadInfo> deaths;
  std::vector<int32_t> sounds;

 private:
  std::unique_ptr<Orrin::InputSystem::QzVirtualKey> keys_;
  GameKeyConfigSetting::Bindings bindings_{};
};

}  // namespace orrin::test

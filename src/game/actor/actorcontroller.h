#pragma once
// IActorController: an actor's decision maker towards the turn cycle, chosen
// by its category. The turn cycle and the actor ask it whether the actor
// attacks, make it move or attack, tell it about turn phases, rooms, floor
// changes and messages, and let it change the actor's level or rank. What is
// particular to a character lives in the behaviour (IActorImpl), which the
// actor passes to most operations. The actor owns its controller.
// Main thread only.
#include <cstdint>
#include <memory>

#include "game/actor/actorparams.h"

class CActor;
class CDungeonMap;
class IActorImpl;

// A message to an object: its kind and two values.
struct ObjectMessage {
  int kind = 0;
  int64_t a = 0;
  int64_t b = 0;
};

class IActorController {
 public:
  explicit IActorController(CActor* actor);
  virtual ~IActorController() = default;
  IActorController(const IActorController&) = delete;
  IActorController& operator=(const IActorController&) = delete;

  // The category served: player 0, partner 1, non-player 2, enemy 3 (bosses too).
  virtual eActorCategory GetCategory() const = 0;
  virtual void OnCreate() = 0;
  virtual void OnBehaviourChanged(IActorImpl*) {}
  virtual void UpdateView() {}
  virtual void OnPhaseStart(IActorImpl*) {}
  virtual void OnPhaseEnd(IActorImpl*) {}
  virtual void OnTurnBegin(IActorImpl*) {}
  virtual void OnTurnEnd(IActorImpl*) {}
  // False: no decision this frame.
  virtual bool UpdateInput(IActorImpl*, float) { return false; }
  // Non-zero: the actor attacks this turn.
  virtual int DecideAttack(IActorImpl* behaviour) = 0;
  virtual bool Move(IActorImpl* behaviour) = 0;
  virtual bool Attack(IActorImpl* behaviour) = 0;
  virtual void OnEnterRoom(IActorImpl*, int) {}
  virtual void OnLeaveRoom(IActorImpl*, int) {}
  virtual void OnFloorChange() {}
  virtual bool HandleMessage(const ObjectMessage&) { return false; }
  virtual void OnPhaseEndNotify() {}
  virtual int SetLevel(int level) {
    (void)level;
    return 0;
  }
  virtual void SetRank(int) {}
  // Non-zero while the actor runs.
  virtual int GetInputState() const { return 0; }
  virtual bool IsAutoPickup() const { return false; }

  // The actor's level (or, for an actor of level 0, its rank) by delta, with
  // the log line and, for the player side, the best level kept in the play
  // record. 0 and bosses: nothing.
  void ChangeLevel(int delta);

  CActor* GetActor() const { return actor_; }
  CDungeonMap* GetMap() const { return map_; }

 protected:
  CActor* actor_;
  CDungeonMap* map_;
};

// The partner's controller: its turn decisions come with the partner rules
// (until then it decides nothing).
class CFriendController : public IActorController {
 public:
  using IActorController::IActorController;
  eActorCategory GetCategory() const override { return eActorCategory::Friend; }
  void OnCreate() override {}
  int DecideAttack(IActorImpl*) override { return 0; }
  bool Move(IActorImpl*) override { return false; }
  bool Attack(IActorImpl*) override { return false; }

 protected:
  float accumulator_ = 0.0f;
};

// Non-player actors (shopkeepers, townsfolk): on nobody's side. They wait or
// walk by the cell they stand on; only a mind-bending condition makes them
// fight. The rolls take AiRandomNext modulo 100.
class CNpcController : public IActorController {
 public:
  using IActorController::IActorController;
  eActorCategory GetCategory() const override { return eActorCategory::NonPlayer; }
  void OnCreate() override {}
  int DecideAttack(IActorImpl* behaviour) override;
  bool Move(IActorImpl* behaviour) override;
  bool Attack(IActorImpl* behaviour) override;
  void OnEnterRoom(IActorImpl* behaviour, int room) override;
  void OnLeaveRoom(IActorImpl* behaviour, int room) override;

  // Inside a room a townsperson waits below this roll.
  static constexpr uint32_t kWaitRoll = 70;
};

// Enemies and bosses: the common attack decision bent by the actor's
// conditions, then the behaviour's own say; movement likewise.
class CEnemyController : public IActorController {
 public:
  using IActorController::IActorController;
  eActorCategory GetCategory() const override { return eActorCategory::Enemy; }
  void OnCreate() override {}
  int DecideAttack(IActorImpl* behaviour) override;
  bool Move(IActorImpl* behaviour) override;
  bool Attack(IActorImpl* behaviour) override;
  void OnEnterRoom(IActorImpl* behaviour, int room) override;
  void OnLeaveRoom(IActorImpl* behaviour, int room) override;
  // Conditions other than bad or floor-persistent ones go, the level is
  // clamped to 0..kMaxActorLevel, the status reloaded, HP filled (when
  // alive) and the attack methods made anew. Answers the stored level.
  int SetLevel(int level) override;
  // The rank (negative: 0) at level 0, then as SetLevel, and the look of the rank.
  void SetRank(int rank) override;

  // Of the yes answers of a confused enemy, those with a roll this high survive.
  static constexpr uint32_t kConfusedAttackRoll = 75;
  // A confused enemy steps at random below this roll.
  static constexpr uint32_t kConfusedRandomStepRoll = 70;

 private:
  void RefreshForLevel();
};

// The controller of a category (0..4, bosses get the enemy's); null for any other.
std::unique_ptr<IActorController> CreateActorController(CActor* actor, int category);

// Characters whose best level must exceed this for the level trophy.
inline constexpr int kTrophyBestLevel = 98;
inline constexpr int kTrophyCharacterCount = 10;
inline constexpr int kBestLevelTrophy = 37;

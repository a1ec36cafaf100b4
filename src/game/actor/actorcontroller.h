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
#include "game/dungeon/qzpoint.h"

class CActor;
class CCell;
class CDungeonMap;
class IActorImpl;

// How a partner keeps to the player (ActorParams::partnerTactics_).
enum class ePartnerTactics : int16_t {
  Follow = 0,          // close to the player while he is within range 7
  FollowWhenIdle = 1,  // close to the player while no target is in view
  Free = 2,            // the behaviour moves on its own
  Stay = 3,            // never moves on its own
};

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

// Partners: they decide like enemies but keep near the player (the floor's
// viewer) by their tactics (ePartnerTactics), regenerate HP at each turn's
// end, grow with their status record's curves when their level changes,
// and play a pending monster-house event of a room they enter
// (friendcontroller.cpp). The rolls take AiRandomNext modulo 100.
class CFriendController : public IActorController {
 public:
  using IActorController::IActorController;
  eActorCategory GetCategory() const override { return eActorCategory::Friend; }
  void OnCreate() override {}
  int DecideAttack(IActorImpl* behaviour) override;
  bool Move(IActorImpl* behaviour) override;
  bool Attack(IActorImpl* behaviour) override;
  void OnEnterRoom(IActorImpl* behaviour, int room) override;
  void OnLeaveRoom(IActorImpl* behaviour, int room) override;
  // A Zevudere turns back into a Sarveth of the same level.
  void OnFloorChange() override;
  // HP regeneration: max HP / 100 a turn, at most kRegenerationCapHundredths
  // / 100; whole HP are added as they build up. None on a stronghold floor
  // or under Debility, BloodFeeding or Poisoning.
  void OnPhaseEndNotify() override;
  // Applies the level (below) and keeps the experience inside it: after a
  // fall the last experience of the new level, else at least its first.
  // Answers that experience.
  int SetLevel(int level) override;

  // Regeneration not yet added, in hundredths of an HP (kept whole so the
  // sums stay exact).
  int32_t GetRegenerationHundredths() const { return regeneration_; }

  // The player within this range keeps a following partner near him.
  static constexpr int kFollowRange = 7;
  static constexpr int32_t kRegenerationCapHundredths = 180;
  // The rank of a partner whose rank follows its level: 2 up to level 24,
  // 3 up to 49, 4 from 50.
  static constexpr int RankForLevel(int level) { return level <= 24 ? 2 : (level <= 49 ? 3 : 4); }

 private:
  // The level clamped, the rank by level, a rebuild when forced or the rank
  // changed, the status of the new level with the bonuses earned on top of
  // the old level's curve kept, and HP raised by the base max HP gained.
  void ApplyLevel(int level, bool force);
  // Whether a partner at q stands next to the player: adjacent, and in the
  // same room or one step from him with occupants ignored.
  bool IsNextToPlayer(const CActor& player, const Orrin::Primitive::QzPoint& q) const;
  // The player stands (or stood) beside the partner without it being next
  // to him, and a step toward him is free: it should catch up, not attack.
  bool ShouldCatchUp() const;
  // The step that keeps the partner beside the player; null for none.
  CCell* FollowStep(IActorImpl& behaviour) const;

  int32_t regeneration_ = 0;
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


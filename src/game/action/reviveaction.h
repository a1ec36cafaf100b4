#pragma once
// CReviveAction: brings a dead actor back (a revival amulet, the Revival
// condition, a shrine, a resurrection skill). Start finds the cell where the
// actor returns (behind its killer, near a given object, where it died, or in
// a random room) and reserves it; a seen revival lets the actor vanish in a
// burst and reappear with a second one, restoring it in a deferred call; an
// unseen one is applied in Start and the action is dropped. Without a cell
// the actor stays dead. Main thread only.
#include <cstdint>

#include "game/action/action.h"
#include "game/command/commandcontroller.h"

class CCell;
class IGameObj;

class CReviveAction : public ActAction {
 public:
  // Revival beside (and facing) the killer when faceKiller and a killer are
  // given; plainMessage chooses the log line without the actor's name. Full HP.
  CReviveAction(CActor* actor, IGameObj* killer, bool faceKiller, bool plainMessage);
  // Revival near an object (nearPlace) with a share of the maximum HP.
  CReviveAction(CActor* actor, IGameObj* place, bool nearPlace, float hpRatio);

  eActionType GetType() const override { return eActionType::Revive; }
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  // The bursts at the old and at the new place; set after construction.
  enum class Burst : int32_t { None = 0, Smoke = 1, Flame = 2 };
  void SetOutEffect(Burst kind) { outEffect_ = kind; }
  void SetInEffect(Burst kind) { inEffect_ = kind; }

  // The revival cell, reserved; null when there is none anywhere.
  CCell* FindReviveCell();
  // The in burst on the revival cell and the actor's return into sight.
  void PushAppearEffect(CActor* actor, float delay);
  // The revival itself: voice, cell, conditions, HP, targets, log line.
  void ApplyRevive(CActor* actor);

  // The Dummy amulet's revival of a victim: beside its killer, named in the
  // log. False when it could not be queued or was applied unseen.
  static bool QueueAmuletRevive(CActor& victim, CActor* killer);

  CCommandController& GetSequence() { return sequence_; }
  CCell* GetReviveCell() const { return cell_; }

 private:
  CDungeonMap* reviveMap_ = nullptr;
  CActor* revived_ = nullptr;
  IGameObj* killer_ = nullptr;
  IGameObj* place_ = nullptr;
  CCell* cell_ = nullptr;
  float hpRatio_ = 1.0f;
  bool faceKiller_ = false;
  bool plainMessage_ = false;
  bool nearPlace_ = false;
  Burst outEffect_ = Burst::Smoke;
  Burst inEffect_ = Burst::Smoke;
  CCommandController sequence_;
};

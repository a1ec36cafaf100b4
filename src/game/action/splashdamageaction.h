#pragma once
// CSplashDamageAction: a share of a hit's damage spreads over every actor in
// a square around the struck object (the weapon's splash orb gives the share
// and the radius). The normal attack queues it after a damaging hit. Begin
// deals the damage: through the sequence when the viewer sees the square,
// at once otherwise. Main thread only.
#include <cstdint>

#include "game/action/action.h"
#include "game/command/commandcontroller.h"
#include "game/dictionaries/actortypes.h"

class IGameObj;
class IItemImpl;

class CSplashDamageAction : public ActAction {
 public:
  CSplashDamageAction(CActor* attacker, IGameObj* centre, int32_t damage, IItemImpl* item);

  eActionType GetType() const override { return eActionType::SplashDamage; }
  // False without a centre, a weapon or damage above 0.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  CCommandController& GetSequence() { return sequence_; }

  static constexpr int kSplashSe = 150;
  static constexpr float kHitDelay = 0.3f;
  // The player character whose splash spares his allies.
  // A player's actor type whose splashes spare its allies (the one with
  // Trait::SparesAlliesInSplash).
  static constexpr int kAllySparingPlayerType = ActorTypeOf(eActorType::Faldune);

 private:
  IGameObj* centre_;
  int32_t damage_;
  IItemImpl* item_;
  CCommandController sequence_;
};

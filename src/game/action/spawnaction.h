#pragma once
// CSpawnAction: an actor appears on (or near) a cell with a puff (summoning
// skills, a trap's reinforcements). Start makes the actor at once; a spawn
// the viewer cannot see leaves it there unannounced and the action is
// dropped as done (ActionAdded::AppliedUnseen, not a refusal); a seen one
// hides it, plays the puff and shows it 0.2 s later. Only a spawn that finds
// no floor or no cell for the actor is refused. Main thread only.
#include <cstdint>

#include "game/action/action.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actorcontroller.h"
#include "game/dungeon/qzpoint.h"

class CSpawnAction : public ActAction {
 public:
  // category is an eActorCategory value; Enemy goes through the enemy
  // spawner. A summoned actor carries no items.
  CSpawnAction(int actorType, int category, int rank, int level, const Orrin::Primitive::QzPoint& cell,
               bool summoned);

  eActionType GetType() const override { return eActionType::Spawn; }
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  // The actor made by Start; null before or when none could be placed.
  CActor* GetSpawned() const { return spawned_; }
  CCommandController& GetSequence() { return sequence_; }

  static constexpr int kPuffSe = 21;
  static constexpr float kShowDelay = 0.2f;
  // Partner tactics of a summoned actor: it moves freely.
  static constexpr int16_t kFreeTactics = static_cast<int16_t>(ePartnerTactics::Free);

 private:
  int32_t actorType_;
  uint8_t category_;
  uint8_t rank_;
  uint8_t level_;
  bool summoned_;
  Orrin::Primitive::QzPoint cell_;
  CActor* spawned_ = nullptr;
  CCommandController sequence_;
};

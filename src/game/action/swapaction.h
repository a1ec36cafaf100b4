#pragma once
// CSwapAction: two actors exchange their cells (the player walking into a
// partner). The cells change at once in Start; the pictures then slide past
// each other in a short move that plays with the moves queued beside it.
// A bound actor cannot swap: it only turns. Main thread only.
#include "game/action/action.h"
#include "game/dungeon/gameobj.h"

class CSwapAction : public MoveAction {
 public:
  static constexpr float kDuration = 0.11f;

  CSwapAction(CActor* actor, CActor* other);

  eActionType GetType() const override { return eActionType::Swap; }
  // False (dropped) for a bound actor, which only turns toward the other.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;
  void End() override;

 private:
  CActor* other_;
  float elapsed_ = 0.0f;
  float duration_ = kDuration;
  Orrin::Primitive::QzPoint actorCell_;
  Orrin::Primitive::QzPoint otherCell_;
  FloatPoint actorStart_;
  FloatPoint otherStart_;
  FloatPoint delta_;
};

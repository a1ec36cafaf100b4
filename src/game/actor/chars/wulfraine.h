#pragma once
// Wulfraine: the leaping beast. She strikes with her weapon and, from her
// second rank on, leaps onto a target a few cells off (BeastCannon): she flies
// past it, strikes it and springs back onto the free cell beside it that was
// nearest to her. Every category has the same list; she keeps the actor's
// own animations. Main thread only.
#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"

class CActor;
class CCell;

class Wulfraine final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Wulfraine);
  // The leap's reach and power grow with the rank byte: range rank + 1,
  // power 1 + a quarter per rank.
  static constexpr float kLeapPowerPerRank = 0.25f;

  explicit Wulfraine(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
};

// The leap onto a target; she lands on the free neighbour of the target
// nearest to her (her own cell when she stands beside it already).
class BeastCannon final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  // Chooses the landing cell; false when the target has no free neighbour.
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // Whether a leap onto the target is possible at all.
  bool CanTarget(IGameObj* user, IGameObj* target) const override;

  // Puts the actor on the cell as after a step; nothing when it stands there.
  static void LandAt(CActor* actor, const CCell* cell);

  const CCell* LandingCell() const { return landing_; }
  // The fang's look for a facing: its x scale (y is kFangScaleY), rotation in
  // radians and the frame it holds.
  struct FangLook {
    float scaleX;
    float rotation;
    int frame;
  };
  static FangLook FangLookOf(int facing);
  static constexpr float kFangScaleY = 1.2f;

 private:
  const CCell* landing_ = nullptr;
};

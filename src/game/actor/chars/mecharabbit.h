#pragma once
// The rabbits. The mecha rabbit leaps to a free cell beside its target and
// strikes from there, and bursts when it dies; the lunarabbit fights with
// plain strikes and, as a boss, adds a beam shot. Main thread only.
#include <optional>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/shootattack.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/qzpoint.h"

class CActor;
class CDungeonMap;

class MechaRabbit final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::MechaRabbit);
  static constexpr int kLeapIndex = 1;
  static constexpr int kBurstIndex = 2;

  explicit MechaRabbit(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  // Queues the burst; the death goes on.
  bool ConfirmDeath(const DeadInfo& info) override;
};

// The leap beside the target; the strike from there follows as an action of
// its own, so that it takes the ordinary hit rules.
class MegaLightingSteal final : public CharSkill {
 public:
  explicit MegaLightingSteal(const SkillRow& row);
  // Picks the landing cell among the target's neighbours the user could
  // enter and that are one step from the target; false when none is.
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // A partner leaps only at a foe next to the player, with room beside it.
  bool CanTarget(IGameObj* user, IGameObj* target) const override;

  const std::optional<Orrin::Primitive::QzPoint>& Destination() const { return destination_; }

 private:
  std::optional<Orrin::Primitive::QzPoint> destination_;
};

// The burst when the rabbit dies: never chosen, queued by its death.
class MechaRabbitDead final : public CharSkill {
 public:
  // When the rabbit vanishes into its burst.
  static constexpr float kHideAt = 0.7666667f;

  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override { return true; }
  bool CanUse(IGameObj*) const override { return false; }
};

class Lunarabbit final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Lunarabbit);

  explicit Lunarabbit(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
};

// The boss rabbit's beam: a shot that plays the skill pose of its facing and
// leaves a beam from the rabbit's head.
class EldritchBlast final : public CShootAttack {
 public:
  static constexpr int8_t kWeight = 15;
  static constexpr int16_t kLaunchOffset = -30;
  static constexpr float kShotDelay = 0.05f;

  EldritchBlast();
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  float PushProjectile(int direction, float start) override;
};

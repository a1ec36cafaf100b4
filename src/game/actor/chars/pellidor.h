#pragma once
// Pellidor: the water-loving long-limbed one, in every category. She walks
// on water (but as a non-player), and water on or beside her cell makes her
// Regenerate, Strong and Quick for the turn; the player leaves ripples as
// she wades. The partner leaves the floor to come down on enemies and hops
// back beside the player; the player's jump lands by itself at the start of
// her next turn. Enemies from rank 3 and the partner curse their killers; the
// player may curse back an enemy or boss that hurt her.
//
// The jump state (target by handle, turns away, power, start and landing
// cells) lives here between the turns; the jump skills read and write it.
// It is not saved: a reload lands nobody. Skills not yet built are held by
// PellidorSkillPending so that the list indices stay put. Main thread only.
#include <cstdint>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/actor/waterwatch.h"
#include "game/dictionaries/actortypes.h"

class CCell;
class CActor;
struct DeadInfo;
struct DamageResult;

class Pellidor final : public IActorImpl, public NearWaterWatcher {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Pellidor);
  static constexpr int kPlayerIdleAnim = 50;
  static constexpr int kPartnerIdleAnim = 29;
  // The eight jump poses, by facing.
  static constexpr int kPlayerJumpAnim = 52;
  static constexpr int kPartnerJumpAnim = 41;
  // Seconds between two of the player's ripples.
  static constexpr float kRippleSeconds = 0.1f;
  // The ripple rises this far above her feet.
  static constexpr float kRippleLift = 20.0f;

  // Method indices the hooks pick by.
  static constexpr int kPlayerLandingIndex = 5;
  static constexpr int kPlayerCounterCurseIndex = 6;
  static constexpr int kPartnerCurseIndex = 2;
  static constexpr int kPartnerLandingIndex = 6;
  static constexpr int kPartnerReturnIndex = 7;
  static constexpr int kEnemyCurseIndex = 1;

  explicit Pellidor(CActor* actor) : IActorImpl(actor) {}

  void Setup() override;
  // Placed on a floor: the water blessing.
  void OnDetach() override;
  void OnUpdate(float dt) override;
  void OnTurnStartAI() override;
  void OnTurnAI() override;
  int DecideAttack() override;
  bool PerformAttack() override;
  void OnPositionChanged() override;
  void OnDamaged(const DamageResult& result) override;
  bool ConfirmDeath(const DeadInfo& info) override;
  void ResetAI() override;
  void RefreshEquipAnimations() override;
  bool IsStandingAnim() const override;
  // A puddle came or went beside her.
  void OnNearbyWaterChanged() override { ApplyWaterBlessing(); }

  // Regenerate, Strong and Quick for one turn (each unless active) with
  // water on or beside her cell; nothing for a non-player, while Sealed or
  // off the grid.
  void ApplyWaterBlessing();
  // The jump state back to "not jumping".
  void ResetJumpState();

  // The jump state; -1: no target.
  int32_t jumpTargetHandle = -1;
  int32_t jumpTurnsLeft = 0;
  float jumpPower = 1.0f;
  CCell* jumpStartCell = nullptr;
  CCell* jumpLandingCell = nullptr;

  float RippleCooldown() const { return rippleCooldown_; }

 private:
  // The live actor the jump target's handle names; null when it is gone,
  // no actor or dead.
  CActor* JumpTarget() const;

  float idleTimer_ = 0.0f;
  float rippleCooldown_ = 0.0f;
};

// A skill of hers not yet built: never chosen, never run; its row keeps the
// parameters (the curses' weights are read by the death curse's roll).
class PellidorSkillPending final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj*) const override { return false; }
  bool CanExecute() override { return false; }
  void Execute() override {}
};

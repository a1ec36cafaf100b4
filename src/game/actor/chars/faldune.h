#pragma once
// Faldune: the gunner of the moon rabbits, in every category. The partner
// and the boss charge the lunalight cannon in a pulsing aura and fire it
// from the second turn after; a partner that fired must wait until its
// charge counter reaches kRechargeCount. The player's meteor shells fall at
// the start of her next turn, and her summoned mecha rabbit (held by handle:
// a released actor is no rabbit) makes her fourth barrage its beam.
//
// None of this state is saved: a reload forgets the charge, the pending fall
// and the rabbit. Her skills live in faldunebazooka.cpp (the player's) and
// faldunecannon.cpp (the partner's, the enemy's and the boss's); those not
// yet built are held by FaldunePending, so the indices stay put. Main
// thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/attackmethod.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/qzpoint.h"

class CEffect;
struct DeadInfo;
struct DamageRequest;
struct DamageResult;

class Faldune final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Faldune);
  static constexpr int kPlayerIdleAnim = 50;
  static constexpr int kPartnerIdleAnim = 41;
  // The partner's and the boss's charging pose, and the cannon shot by facing.
  static constexpr int kChargingAnim = 42;
  static constexpr int kCannonAnim = 43;
  // The player's harmonica pose by facing, and the bazooka pose.
  static constexpr int kHarmonicaAnim = 60;
  static constexpr int kBazookaAnim = 68;

  // Method indices the hooks pick by.
  static constexpr int kPlayerFallIndex = 5;
  static constexpr int kCannonIndex = 4;

  // A partner that fired charges again from this counter on.
  static constexpr uint16_t kRechargeCount = 103;
  // The aura's pulse: its period, and the alpha it dips to in the middle.
  static constexpr float kAuraPulseSeconds = 1.2666667f;
  static constexpr eEffectType kAuraEffect = eEffectType::SuperMicroWave;
  // The fourth barrage while the rabbit lives.
  static constexpr int kRabbitBarrageCost = 5;
  static constexpr const char* kRabbitBarrageName = "const_g_pszBarrageName_Faldune_0";

  // The shells of a pending fall and the cell it centres on.
  struct MeteorFall {
    Orrin::Primitive::QzPoint cell;
    uint16_t ownShells = 0;
    uint16_t rabbitShells = 0;
  };

  explicit Faldune(CActor* actor);
  ~Faldune() override;

  void Setup() override;
  void OnUpdate(float dt) override;
  // The aura over her body, raised with her while she floats.
  void DrawInFront(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) override;
  // A pending meteor fall is queued (method kPlayerFallIndex) and forgotten;
  // one that cannot be queued is logged and dropped.
  void OnTurnStartAI() override;
  // The charge counter grows while it runs.
  void OnTurnAI() override;
  int DecideAttack() override;
  // While charging only the cannon fires; any other choice passes the turn.
  bool PerformAttack() override;
  bool ConfirmDeath(const DeadInfo& info) override;
  void OnActorsRemoved(std::vector<DeadInfo>& deaths) override;
  // Forgets the charge, the fall and the rabbit; the base AI state stays.
  void ResetAI() override;
  // An incapacitating condition request breaks the charge, resisted or not.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;
  int GetBarrageCost(int index) const override;
  bool IsBarrageCostFixed(int index) const override;
  std::string GetBarrageName(int index) const override;
  void RefreshEquipAnimations() override;
  bool IsStandingAnim() const override;

  // The charge: counter 1, the aura made when there is none.
  void StartCharge();
  // The charge held no more, the aura gone; the counter stays.
  void CancelCharge();
  // The cannon fired: as CancelCharge, counter 2.
  void FinishCharge();
  // Spawns and places the player's mecha rabbit from her stats and records
  // it; null when the floor made none or has no cell for it (it is destroyed).
  CActor* CreateMechaRabbit();
  // Centres the pending fall on her cell and adds the shells.
  void ScheduleMeteorFall(int ownShells, int rabbitShells);
  // Charging, from the second turn after the charge began.
  bool CanFireCannon() const;
  // Not charging, and for a partner not before the counter allows it.
  bool CanStartCharge() const;

  // The live rabbit the recorded handle names; null when none or released.
  CActor* MechaRabbit() const;
  int32_t MechaRabbitHandle() const { return rabbitHandle_; }
  int32_t RabbitBaseHp() const { return rabbitBaseHp_; }
  uint16_t ChargeCounter() const { return chargeCounter_; }
  bool IsCharging() const { return charging_ != 0; }
  bool VerovivSummoned() const { return verovivSummoned_ != 0; }
  void SetVerovivSummoned(bool summoned) { verovivSummoned_ = summoned ? 1 : 0; }
  CEffect* Aura() const { return aura_.get(); }
  float AuraPulseTimer() const { return auraPulseTimer_; }
  // The fall MeteoBazooka scheduled, until her next turn start.
  const std::optional<MeteorFall>& PendingFall() const { return pendingFall_; }
  // The fall handed to the queued MeteoBazookaFall; it takes it once.
  const std::optional<MeteorFall>& QueuedFall() const { return queuedFall_; }
  std::optional<MeteorFall> TakeQueuedFall();

  // The aura's alpha `seconds` into its pulse: 255 at the ends, 127 midway.
  static int AuraAlphaAt(float seconds);

 private:
  void DeleteAura();
  // Forgets a recorded rabbit; a player's HUD follows.
  void ForgetRabbit();
  // A handle that names nobody any more is forgotten.
  void ForgetLostRabbit();
  void RefreshHud() const;

  float idleTimer_ = 0.0f;
  uint16_t chargeCounter_ = 0;
  uint8_t verovivSummoned_ = 0;
  uint8_t charging_ = 0;
  std::unique_ptr<CEffect> aura_;
  float auraPulseTimer_ = 0.0f;
  int32_t rabbitHandle_ = -1;
  int32_t rabbitBaseHp_ = 0;
  std::optional<MeteorFall> pendingFall_;
  std::optional<MeteorFall> queuedFall_;
};

// A skill of hers not yet built: never chosen, never run.
class FaldunePending final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj*) const override { return false; }
  bool CanExecute() override { return false; }
  void Execute() override {}
};

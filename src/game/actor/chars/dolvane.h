#pragma once
// Dolvane: the beast tamer with a giant arm, in every category. As the
// partner and as a boss her pet Griffold hovers beside her (an effect she
// owns, drawn over or under her body by her facing), bobs, and lunges at her
// targets; as an enemy or non-player her arm punches from afar and pulls
// distant foes beside her; the boss also blinks next to her target.
//
// The partner takes less from beasts and may raise the experience of what
// she defeats; the partner and the boss turn Drunk into HardDrinker too and
// now and then follow a plain attack with a pet strike.
//
// The pet lives only on its floor: it is made when she is placed, released
// on a floor change, for any other category and with the behaviour. Her
// animals' skills and her arm's throws are in dolvaneanimals.h. Main thread
// only.
#include <cstdint>
#include <optional>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/attackmethod.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/qzpoint.h"

class CEffect;
struct DeadInfo;
struct DamageRequest;
struct DamageResult;

class Dolvane final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Dolvane);
  static constexpr int kPlayerIdleAnim = 50;
  static constexpr int kPlayerSkillAnim = 51;
  static constexpr int kPartnerIdleAnim = 29;
  // The follow-up pet strike: its method index and chance in percent.
  static constexpr int kPetStrikeIndex = 1;
  static constexpr uint32_t kPetStrikePercent = 5;
  // The partner's experience raise: chance per removal batch, in percent.
  static constexpr uint32_t kExpRaisePercent = 25;
  static constexpr float kLungeSeconds = 0.3f;
  static constexpr float kLungeMinPixels = 700.0f;
  // Farther from its slot than this, the pet flies as an ordinary effect.
  static constexpr float kRestPixels = 50.0f;

  explicit Dolvane(CActor* actor) : IActorImpl(actor) {}
  ~Dolvane() override;

  void Setup() override;
  // Placed on a floor: the partner and the boss get their pet, others none.
  void OnDetach() override;
  void OnUpdate(float dt) override;
  void DrawBehind(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) override;
  void DrawInFront(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) override;
  bool PerformAttack() override;
  void OnDamaged(const DamageResult& result) override;
  void OnActorsRemoved(std::vector<DeadInfo>& deaths) override;
  void ResetAI() override;
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;
  void RefreshEquipAnimations() override;
  bool IsStandingAnim() const override;

  // Makes the pet when there is none and snaps it beside her, at rest.
  void PlacePet();
  // Releases the pet while the floor still holds it; forgets it in any case.
  void ReleasePet();
  // A lunge toward the cell: at least kLungeMinPixels along the aim, for kLungeSeconds.
  void LungePetAt(Orrin::Primitive::QzPoint cell);

  CEffect* Pet() const { return pet_; }
  bool AnimalAttackUsed() const { return animalAttackUsed_; }
  void SetAnimalAttackUsed() { animalAttackUsed_ = true; }
  const FloatPoint& PetRest() const { return petPosition_; }
  const FloatPoint& LungeVector() const { return lungeVector_; }
  float LungeTimer() const { return lungeTimer_; }

  // The pet's slot beside her, by her facing, from her pixel position.
  static FloatPoint PetOffset(int facing);
  // Whether the resting pet is drawn over her body at this facing.
  static bool PetInFront(int facing);
  // The raised experience of a victim worth `exp`: [1.2 exp, 2 exp) from the draw.
  static uint64_t RaisedExp(uint64_t exp, uint32_t draw);

 private:
  void UpdatePet(float dt);
  void DrawRestingPet(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera, bool front);
  bool HasPetSide() const;

  bool animalAttackUsed_ = false;
  float idleTimer_ = 0.0f;
  CEffect* pet_ = nullptr;
  FloatPoint petPosition_;
  FloatPoint lungeStart_;
  FloatPoint lungeVector_;
  float bobPhase_ = 0.0f;
  float lungeTimer_ = 0.0f;
};

// The pet strikes (dolvanegriffold.cpp).

// One hit at the target while the pet lunges; never chosen by weight, run
// after her plain attacks.
class GriffoldStrike : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj*) const override { return false; }
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  // The hit's time into the steps: later with the pet's lunge.
  static constexpr float kLungeHitAt = 0.06f;
  // The hit's time of the last seen use.
  float LastHitTime() const { return lastHitTime_; }

 private:
  float lastHitTime_ = 0.0f;
};

// The strike as a chosen skill, only with no hostile beside the user; the
// partner's only at foes beside the player.
class GriffoldBarrage final : public GriffoldStrike {
 public:
  explicit GriffoldBarrage(const SkillRow& row) : GriffoldStrike(row) { sightRange_ = 3; }
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
};

// The player's: the pet flies along the facing line to the first actor,
// strikes it and flies back.
class GriffoldBarragePlayer final : public CharSkill {
 public:
  explicit GriffoldBarragePlayer(const SkillRow& row) : CharSkill(row) { power_ = 1.25f; }
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // The hit's time of the last use (0.15 with no flight in view).
  float LastHitTime() const { return lastHitTime_; }
  // The flight's launch and strike points of the last use.
  FloatPoint LastLaunch() const { return lastLaunch_; }
  FloatPoint LastStrikePoint() const { return lastStrike_; }

 private:
  float lastHitTime_ = 0.0f;
  FloatPoint lastLaunch_;
  FloatPoint lastStrike_;
};

// The arm (dolvanehands.cpp).

// The long punch over a square or diamond: one normal hit.
class HandRelease final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
};

// The grab: pulls a distant target to the farthest free ring around the
// user within its rank.
class HandGravitate final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  const std::optional<Orrin::Primitive::QzPoint>& Destination() const { return destination_; }

 private:
  std::optional<Orrin::Primitive::QzPoint> destination_;
};

// The boss's blink to a free cell beside her target.
class Teleport final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  const std::optional<Orrin::Primitive::QzPoint>& Destination() const { return destination_; }
  // The blink's range by the boss's rank byte.
  static int RangeOfRank(int rank);

 private:
  std::optional<Orrin::Primitive::QzPoint> destination_;
};

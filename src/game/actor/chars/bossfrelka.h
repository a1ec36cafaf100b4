#pragma once
// BossFrelka: the ice fairy as a boss. As an enemy or boss it fights around
// its card, the perfect freeze: cast on its first AI turn, when its HP first
// falls under a half, a quarter and a twentieth, and again every twenty
// turns. Each cast leaves a frozen field for ten of its turns: a diamond of
// ice tiles around it and the cold-ware screen animation on it, both
// following it. While the field lasts it touches every player-side actor
// next to it each turn, answers every adjacent attacker with a counter, and
// its strike freezes items in the player's bag. As the player or a partner
// it has shorter lists: the strike, the ice block, the ray and the card.
//
// The field's tiles are effects of the object manager; the behaviour keeps
// only their pointers and releases them through the manager. None of it is
// saved: a loaded boss starts with the field off. Main thread only.
//
// Its skills: the card, the touch and the counter (perfectfreeze.cpp), the
// ray, the ice block and the icicle volley (frelkaprojectiles.cpp).
#include <cstdint>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"
#include "game/actor/damagerecords.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/qzpoint.h"
#include "game/script/drawenums.h"

class CEffect;

class BossFrelka final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::BossFrelka);
  // Indices of the enemy and boss list the hooks address.
  static constexpr int kPerfectFreezeIndex = 3;
  static constexpr int kTouchIndex = 4;
  static constexpr int kCounterIndex = 5;
  // The field lasts this many of its AI turns; the periodic cast comes when
  // the turn counter reaches a multiple of the period.
  static constexpr uint16_t kFieldTurns = 10;
  static constexpr uint16_t kCastPeriod = 20;
  // The tiles: a diamond of this radius, drawn translucent, fading this long.
  static constexpr int kFieldRadius = 3;
  static constexpr uint8_t kTileAlpha = 216;
  static constexpr float kFadeSeconds = 0.35f;
  static constexpr unsigned kColdWareSet = static_cast<unsigned>(eAnim::ColdWare);

  explicit BossFrelka(CActor* actor) : IActorImpl(actor) {}
  ~BossFrelka() override;

  void Setup() override;
  // Keeps the cold ware on the boss while the field lasts; fades old tiles.
  void OnUpdate(float dt) override;
  // The card's schedule, the field's touches and its countdown.
  void OnTurnAI() override;
  // The field follows the boss.
  void OnPositionChanged() override;
  // An adjacent attacker's hurting blow queues the counter.
  void OnDamaged(const DamageResult& result) override;
  // The field ends with the boss.
  bool ConfirmDeath(const DeadInfo& info) override;
  bool TryCounterAttack(const ReactionRecord& record) override;
  void ResetAI() override;

  // The 25 tiles around the boss's cell, the earlier ones set fading.
  void BuildFrozenField();
  // Every tile, current and fading, released.
  void ReleaseFieldEffects();
  // The field ended: the cold ware stopped, the tiles set fading.
  void EndField();

  uint16_t turnCounter_ = 0;  // AI turns since the last periodic cast, and one per cast
  uint16_t fieldTurns_ = 0;   // 0: no field
  int32_t phase_ = 0;         // casts the AI has queued; picks the next HP threshold

  struct FadingGroup {
    std::vector<CEffect*> effects;
    float elapsed = 0.0f;
  };
  const std::vector<CEffect*>& FieldEffects() const { return fieldEffects_; }
  const std::vector<FadingGroup>& FadingGroups() const { return fading_; }
  Orrin::Primitive::QzPoint FieldCentre() const { return fieldCentre_; }

 private:
  // Moves the current tiles into a fading group (nothing when there are none).
  void StartFading();

  std::vector<CEffect*> fieldEffects_;
  std::vector<FadingGroup> fading_;
  Orrin::Primitive::QzPoint fieldCentre_{0, 0};
};

// The boss's strike: ice hit effects and sounds; while the field is on, a
// hit on the player freezes items in its bag.
class BossFrelkaAttack final : public CStrikeAttack {
 public:
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  void ApplyAttackerHeal(IGameObj* struck, const DamageResult& result) override;
};

// Its cast records: the first pose, played once, and the held pose, looping.
const AnimDef& FrelkaCastPose();
const AnimDef& FrelkaHeldCastPose();
// The rows a use writes its two records into: 25 and 26, the player's 50 and 51.
int FrelkaSkillRow(const CActor& user);
// Writes the two records into the user's two skill rows.
void WriteFrelkaRows(CActor& user, const AnimDef& first, const AnimDef& second);

// The method's hit on the target worked out now (one damage of the formula,
// attack kind Skill), not applied; the hit rolled when `roll`, else certain.
DamageResult FrelkaHitOf(CActor& user, CActor& target, CAttackMethod& method, eDamageFormula formula, bool roll,
                         bool quietLog, bool visible);

// Freezes 1 to 3 of the actor's unfrozen bag items (top level), one line
// each, now; nothing under the SunBathing orb or with nothing to freeze.
void FreezeRandomInventoryItems(CActor& actor);

// The card: three quarters of every foe's maximum HP, slowing, good
// conditions stripped, the floor frozen; cast by the boss it starts the field.
class PerfectFreeze final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool IsUntargeted() const override { return true; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override { return true; }

  // Water to ice, puddles without an actor to ice, fires out, items frozen;
  // nothing at all when a player target wears SunBathing.
  void FreezeFloor();
  // The target's good conditions that are neither persistent nor innate go, one line each.
  void DispelConditions(CActor* target);
  // The targets stand or die; the user stands.
  void Finish();

  const std::vector<DamageResult>& Results() const { return results_; }

 private:
  std::vector<DamageResult> results_;
};

// The field's touch: slows, and drains the party's power from the player.
class FreezeTouchMe final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  // Takes the drawn 1 to 3 of the party's power, never below 0, with a line.
  static void DrainPower(CActor* target, int drawn);
};

// The field's answer to an adjacent attacker: a normal hit.
class FreezeTouchMeCounter final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
};

// A beam across the floor in one of eight directions, through walls, hitting
// everyone on its line and knocking them away.
class FrozenRay final : public CharSkill {
 public:
  static constexpr float kPower = 1.25f;
  static constexpr int kReach = 127;
  explicit FrozenRay(const SkillRow& row) : CharSkill(row) {
    power_ = kPower;
    flags_ = MethodFlags::PierceActors | MethodFlags::IgnoreWalls;
  }
  bool CanExecute() override;
  void Execute() override;
  // The direction the beam goes: to the target, else the user's facing.
  int Direction() const;
  // A struck player loses items to the cold.
  static void FreezeItems(CActor* target);
  // Every target knocked five cells away from the user.
  void BlowOutTargets();

 private:
  std::vector<DamageResult> results_;
};

// A block of ice thrown at one target, twice as hard at a floating one,
// which it brings down; it slows.
class IceMass final : public CharSkill {
 public:
  static constexpr float kFloatPower = 2.0f;
  explicit IceMass(const SkillRow& row) : CharSkill(row) { flags_ = MethodFlags::IgnoreWalls; }
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  bool CanExecute() override;
  void Execute() override;
  void AfterHit(CActor* target);
  // Seconds from the throw's start to its arrival over `pixels`.
  static float FlightTime(float pixels);

  const DamageResult& Result() const { return result_; }

 private:
  DamageResult result_;
};

// A volley of icicles over every foe in reach, more the more the user is hurt.
class IcicleMachineGun final : public CharSkill {
 public:
  static constexpr float kPower = 0.2f;
  explicit IcicleMachineGun(const SkillRow& row) : CharSkill(row) { power_ = kPower; }
  bool IsVisible() const override;
  bool CanExecute() override;
  void Execute() override;
  // Icicles of a volley: ten, plus up to ten per rank step as HP falls to 0.
  static int ShotCount(int rank, int64_t hp, int64_t maxHp);
};

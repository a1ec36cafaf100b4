#pragma once
// The barrage attacks of one character (Lormi): CBarrageAttack fires one shot
// ahead, CBurstBarrageAttack's shot splashes the actors around every target
// it hits, CSpreadBarrageAttack fires five shots (ahead, both sides, the rear
// diagonals), CTransmitBarrageAttack's hit passes on from target to touching
// hostile actor.
//
// Unlike the general barrages, every outcome is settled in CanExecute, as
// the shot is fired: the hit roll, the damage, the target's own result, the
// projectile's flight time to it and a death. Execute only turns the stored
// records into a timed presentation with deferred application (shown), or
// applies them at once (unseen). Hit times are taken to the nearest point of
// the view, so a far target is hit when the projectile leaves the screen.
// Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "game/actor/damagerecords.h"
#include "game/attack/attackmethod.h"
#include "game/attack/barragecommon.h"

class CActor;
class CCell;

class CBarrageAttack : public CAttackMethod {
 public:
  explicit CBarrageAttack(CActor* owner);

  int16_t GetSkillId() const override { return 1; }
  // Always true: turns toward the target and resolves the whole shot.
  bool CanExecute() override;
  void Execute() override;
  // A cell of the shot's path, the user's included, is seen.
  bool IsVisible() const override;
  // A partner fires only when the first actor on its line toward the target is a foe.
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool IsDirectional() const override { return true; }

  // One shot from the user along the direction: the actor it meets is
  // resolved; answers the end cell.
  CCell* FireLine(int direction);
  // Settles one target's record and appends it to the hit results.
  void ResolveHit(CActor* target, float hitTime, bool forceHit);

  const std::vector<DamageResult>& GetHitResults() const { return hitResults_; }
  uint32_t GetHitCount() const { return hitCount_; }
  CCell* GetEndCell() const { return endCell_; }

  // The projectiles leave at this time and fly at the barrages' speed.
  static constexpr float kShotStart = 0.26f;
  static constexpr float kSecondsPerUnit = kBarrageSecondsPerUnit;

 protected:
  // Turn toward the target; range and walls by the CannonShot orb (base
  // range + value / divisor, passing walls); the lists cleared. Answers the
  // orb's value.
  uint32_t BeginShot(int baseRange, int divisor);
  // The target's record: hit roll (unless forced), damage, the target's
  // result at the hit time, and its death registered.
  DamageResult ResolveRecord(CActor* target, float hitTime, bool forceHit);
  // The user's line and shooting motion.
  void PushOpening();
  // The muzzle flash and four fading copies of the projectile along the seen part of the path.
  void PushProjectileTrail(const CCell* endCell, int effectType, int direction);
  // The shooter's voice: Lormi's own line (by one draw) or the Barrage group.
  void PushShotVoice(int voiceId);
  // How a record shows: a shot's hit turns an adjacent target toward the
  // user and flashes at the scale given; a burst's splash does neither.
  struct RecordLook {
    float flashScale = 1.5f;
    bool splash = false;
  };
  // One record's presentation (or its application at once); true when it
  // sets the average line's time: a hit on a seen target, or any shown splash.
  bool PushTargetPresentation(const DamageResult& record, bool backlogOnly, const RecordLook& look);
  // A seen struck target's hurt voice and motion, hit sound and standing again.
  void PushSeenHurt(IGameObj* target, const DamageResult& record, float t);
  // The records' presentation in order; adds their hits' damage to `total`
  // and answers the latest time one set (PushTargetPresentation), never
  // before `latest`.
  float PushRecords(const std::vector<DamageResult>& records, const RecordLook& look, bool several, float latest,
                    uint64_t& total);
  // The average line of `count` hits at `at` (or at once unseen); none below two hits.
  void PushAverage(uint64_t total, uint32_t count, float at);
  // PushRecords from the shot's start, then the average of the hit count.
  void PushRecordsAndAverage(float scale, bool several);
  // Whether a seen cell lies on the path from the user's cell to the end cell.
  bool IsPathSeen(int direction, const CCell* endCell) const;
  // The cells of the shot along the direction from the user's to the end cell
  // (only the user's without one).
  std::vector<const CCell*> ShotPath(int direction, const CCell* endCell) const;

  std::vector<DamageResult> hitResults_;
  uint32_t hitCount_ = 0;
  CCell* endCell_ = nullptr;
};

class CBurstBarrageAttack : public CBarrageAttack {
 public:
  explicit CBurstBarrageAttack(CActor* owner);
  int16_t GetSkillId() const override { return 3; }
  bool CanExecute() override;
  void Execute() override;

  const std::vector<DamageResult>& GetSplashResults() const { return splashResults_; }

  static constexpr float kShotPower = 0.6f;
  static constexpr float kSplashPower = 0.4f;
  static constexpr float kSplashDelay = 0.2f;

 private:
  std::vector<DamageResult> splashResults_;
};

class CSpreadBarrageAttack : public CBarrageAttack {
 public:
  explicit CSpreadBarrageAttack(CActor* owner);
  int16_t GetSkillId() const override { return 2; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;

  // The five directions for a facing: ahead, both sides, the rear diagonals.
  static std::array<int, 5> Directions(int facing);
  const std::array<CCell*, 5>& GetEndCells() const { return endCells_; }

 private:
  std::array<CCell*, 5> endCells_{};
};

class CTransmitBarrageAttack : public CBarrageAttack {
 public:
  explicit CTransmitBarrageAttack(CActor* owner);
  int16_t GetSkillId() const override { return 4; }
  bool CanExecute() override;
  void Execute() override;

  // The power a link of the chain lost per generation; the last one set.
  float GetDecay() const { return decay_; }

  static constexpr float kLinkDelay = 0.2f;
  static constexpr float kLeastLinkPower = 0.8f;

 private:
  float decay_ = 0.1f;
};

#pragma once
// CStrikeAttack: the weapon blow, the base of the strike skills. CanExecute
// resolves the whole strike before anything shows: it collects the targets
// along the reach shape (Lengthen, BroadRange and Liberation widen it), rolls
// every blow of every swing against every target, lets each target work out
// its DamageResult, and lays out the swings and blows in seconds. Execute
// then turns that plan into the sequence (the attacker's motion per swing,
// hit effects, sounds, hurt reactions, log lines, and a deferred call per
// blow that applies its precomputed result) or applies it all at once when
// the player sees nothing; both end the same.
//
// After the blows come the abilities that act on the strike as a whole: the
// front cell (wall breaking, digging, trap reveal, the spent ThreeStepKiller),
// healing from damage, condition orbs, instant defeat, item loss and
// knock-back. Deferred calls point into this object, so it outlives the
// sequence it filled (the behaviour owns it). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "game/actor/damagerecords.h"
#include "game/attack/attackmethod.h"

class CActor;
class CCell;

// How one kind of a strike's hit shows and sounds.
struct StrikeHitRecord {
  HitFlashLook look{.offset = {50.0f, 15.0f}};
  int32_t seId = 5;  // eSEType
};

class CStrikeAttack : public CAttackMethod {
 public:
  using HitEffectRecord = StrikeHitRecord;
  struct StrikeTargetRecord {
    IGameObj* target = nullptr;
    float firstHitTime = -1.0f;  // -1: never hit
    int32_t totalDamage = 0;
    int32_t hitCount = 0;        // hit blows, counted for actors only
    bool visible = false;        // its cell was seen when the strike was resolved
    std::vector<DamageResult> results;  // one per blow, in blow order
    // Per blow: 0 for a normal blow, else a critical one's camera shakes
    // (drawn at resolution, so that the seen and the unseen strike draw alike).
    std::vector<uint8_t> criticalShakes;
  };
  struct SwingRecord {
    bool anyHit = false;
    float startTime = 0.0f;
    float endTime = 0.0f;
  };

  // Seconds of the timeline.
  static constexpr float kFirstBlow = 0.16f;   // a swing's first blow lands
  static constexpr float kBlowGap = 0.05f;     // passes that hit follow each other
  static constexpr float kSwingOverlap = 0.1f;  // the next swing starts before the effects end
  static constexpr int kAttackAnim = 8;        // Attack_N; the facing is added
  static constexpr int kSwingSe = 8;           // SE0103
  static constexpr HitEffectRecord kNormalHit{};  // hit_strike, SE0100
  static constexpr HitEffectRecord kCriticalHit{{.effectId = 19, .offset = {50.0f, 15.0f}, .scale = 2.5f},
                                                18};  // Critical, SE0113

  CStrikeAttack();
  ~CStrikeAttack() override;

  int16_t GetSkillId() const override { return 0; }
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  bool CanExecute() override;
  void Execute() override;

  virtual void ExecuteAnimated();
  virtual void ExecuteImmediate();
  // Fills targets_ and answers their number.
  virtual int SelectTargets(IGameObj* user, IGameObj* target);
  virtual void ApplyAttackerHeal(IGameObj* target, const DamageResult& result);
  virtual void PushHitEffect(IGameObj* target, bool critical, float time, int blend);
  // The hit line of a blow, queued at `time` or logged now (PutLogMessage).
  virtual void PutHitMessage(IGameObj* attacker, IGameObj* target, const DamageResult& result, bool backlogOnly,
                             float time);
  virtual void PushAfterAttack(float time);
  virtual void PushFrontCellEffects(float time);

  void InitTargetRecords(int count);
  int GetTotalHitCount() const;
  // The deferred blow: the attacker's heal for a hit, then the damage.
  void ApplyHitResult(IGameObj* target, DamageResult result);
  void PushApplyHitResult(IGameObj* target, const DamageResult& result, float time);
  // Each target's total and the average line, queued at `time` or logged now.
  void PutMultiHitMessages(float time);
  void PutAverageDamageMessage(float time);
  // The blow's breaks on the cell in front (BreakInFront); a charged
  // ThreeStepKiller is spent.
  void ApplyFrontCellEffects();
  void ApplyAfterAttack();
  void ApplyConditionOrbs(const StrikeTargetRecord& record);

  const std::vector<StrikeTargetRecord>& GetTargetRecords() const { return targetRecords_; }
  const std::vector<SwingRecord>& GetSwingRecords() const { return swings_; }

  int32_t swingCount_ = 1;
  int32_t hitsPerSwing_ = 1;
  int32_t targetCount_ = 0;
  int32_t strikeTotalDamage_ = 0;
  int32_t attackAnim_ = kAttackAnim;
  int32_t swingSe_ = kSwingSe;
  bool noRush_ = false;
  HitEffectRecord hitEffects_[2] = {kNormalHit, kCriticalHit};

 protected:
  // Text of the hit line for a result; empty for none.
  static std::string HitMessageText(IGameObj* attacker, IGameObj* target, const DamageResult& result);
  // The walk of one direction from the user's cell.
  void WalkDirection(CActor& user, int direction, int reach, eReachShape shape, uint8_t walkFlags, int widen);
  void CollectChargedTargets(CActor& user);
  void AddTarget(IGameObj* obj);
  // One blow on a landform: whether it counts as a hit.
  bool StrikeLandform(IGameObj* landform);

  std::vector<StrikeTargetRecord> targetRecords_;
  std::vector<SwingRecord> swings_;
};

#pragma once
// The two cards with a flow of their own instead of the shared spell-card
// flow: the perfect freeze (four hits on every target, a freeze on those it
// hurt, then puddles frozen to icicles and fires put out over the floor) and
// the taiyi true fire (an announcement, its own cast and one blow on every
// target with its own timing). Made by the spell-card table and by
// characters' skill lists. Main thread only.
#include <cstdint>

#include "game/attack/spellcardmethod.h"

class CActor;
class CDungeonMap;
class IGameObj;

class CPerfectFreezeMethod final : public CAttackSpellMethod {
 public:
  CPerfectFreezeMethod();
  int16_t GetSkillId() const override { return 18; }
  // Its owner as the player: reach and power follow its form.
  bool CanExecute() override;
  void ExecuteFrom(float time) override;
  // No value per target: the hits below carry the damage.
  int ComputeEffect(CActor* /*target*/) override { return 0; }
  // The burst of ice and its seventeen shards.
  float PushCardPresentation(CCommandController& sequence, float time) override;

  // Every unoccupied puddle of the floor becomes an icicle and every fire
  // goes out; the other landforms stay.
  void FreezeFloor();

  static constexpr int kHits = 4;
  static constexpr int kFixedHit = 9;
  static constexpr int16_t kFreezeTurns = 3;

 private:
  // The hits on one target; answers its total.
  int64_t StrikeTarget(CActor* target, bool animated, float at);
};

// The freeze's burst over the user: the two rings and the core from 0.45 s
// after `time` (the second ring once the first has played) with their
// sound, and the seventeen ice shards. When the last of it ends.
float PushPerfectFreezeBurst(CCommandController& sequence, const IGameObj* user, float time);
// Every puddle of the floor that no actor stands on becomes an icicle, and
// every fire goes out.
void FreezePuddlesAndFires(CDungeonMap& map);

class CTaiyiTrueFireMethod final : public CAttackSpellMethod {
 public:
  CTaiyiTrueFireMethod();
  int16_t GetSkillId() const override { return 209; }
  void ExecuteFrom(float time) override;
  int ComputeEffect(CActor* target) override;
  // No presentation of its own: its flow plays its set.
  float PushCardPresentation(CCommandController& /*sequence*/, float time) override { return time; }

 private:
  // The user's cast; answers the start time moved on by an enemy's flare.
  float PushCast(CCommandController& sequence, float time);
};

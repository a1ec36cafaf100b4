#pragma once
// orrin-play --strike: the test method the player's test controller strikes
// with, a plain swing at an adjacent foe (reach shape Adjacent, melee, the
// normal damage formula) played through the attack action. Each use writes
// one line to the transcript: "strike <n>: <target> at x,y hit <damage>" or
// "... miss"; the damage line itself is the message log's.
#include <cstdint>

#include "game/attack/attackmethod.h"

class HarnessStrikeMethod final : public CAttackMethod {
 public:
  HarnessStrikeMethod();

  int16_t GetSkillId() const override { return 0; }
  bool CanExecute() override;
  void Execute() override;

  int GetStrikes() const { return strikes_; }

 private:
  int strikes_ = 0;
};

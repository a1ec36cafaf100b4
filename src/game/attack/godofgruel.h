#pragma once
// The god of gruel: the one healing card. A pot of gruel drops onto the
// user, steams and fades, then every actor of the user's side in its room,
// the user included and bystanders never, is healed to full. It replaces
// the shared flow and its target selection. Made by the spell-card table and
// by Sulvarde's skill list. Main thread only.
#include <cstdint>

#include "game/attack/spellcardmethod.h"

class CGodOfGruelMethod final : public CAttackSpellMethod {
 public:
  CGodOfGruelMethod();
  int16_t GetSkillId() const override { return 165; }
  // The live actors of the user's side in reach, the user too; never
  // bystanders. Always true.
  bool CanExecute() override;
  // The heals, each read when queued; shown: after the pot presentation.
  void ExecuteFrom(float time) override;
  int ComputeEffect(CActor* /*target*/) override { return 0; }
  float PushCardPresentation(CCommandController& /*sequence*/, float start) override { return start; }

 private:
  // The pot's fall, bounce, steam and fade from `at`; answers when it is over.
  float PushPot(CCommandController& sequence, float at);
};

#pragma once
// The cards that strike a shaped area of their own: the laevatainn (a fan
// of nine cells ahead, or a four-by-four square facing a diagonal), the two
// bows two claps one bow (every seen foe in an 11 x 9 window) and the peta
// flare (the shared diamond, wider while its owner is powered up). Damage
// and lines follow the shared spell-card flow. Made by the spell-card table
// and by characters' skill lists. Main thread only.
#include <cstdint>
#include <vector>

#include "game/attack/spellcardmethod.h"

class CCell;

class CLaevatainnMethod final : public CAttackSpellMethod {
 public:
  CLaevatainnMethod();
  int16_t GetSkillId() const override { return 27; }
  // False only for a user standing on no cell.
  bool CanExecute() override;
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;

  // The cells the card sweeps from `origin` facing `facing`, in order.
  static std::vector<const CCell*> SweptCells(const CCell* origin, int facing);
};

class CTwoBowsTwoClapsOneBowMethod final : public CAttackSpellMethod {
 public:
  CTwoBowsTwoClapsOneBowMethod();
  int16_t GetSkillId() const override { return 358; }
  bool CanExecute() override;
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;

  static constexpr int kHalfWidth = 5;
  static constexpr int kHalfHeight = 4;
};

class CPetaFlareMethod final : public CAttackSpellMethod {
 public:
  CPetaFlareMethod();
  int16_t GetSkillId() const override { return 259; }
  // Its owner's reach and power follow its mode, then the shared collection.
  bool CanExecute() override;
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;
};

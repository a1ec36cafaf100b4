#pragma once
// The drug kinds ActivityElixir to DetonatingPowder: each runs the base's
// satiety step, then its own effect on the actor that drank it or was hit by
// it, seen (steps at the delay) or unseen (at once) by the base's rule.
// Made by the item factory from their drug types. Main thread only.
#include "game/item/drugimpl.h"

class CCell;
class CDungeonMap;

// Power +1 up to 15 (raising the maximum when needed), then Regenerate.
class ActivityElixir final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Debility; the player is left with 3 HP and an empty stomach, a partner with 2 HP.
class AlienKiller final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
  // The HP part; the player's empty stomach follows the satiety step.
  static void Weaken(CActor* target);
};

// Power back to the maximum and the poison cured; hurts the poison-bred.
class Antidote final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

class BerserkDrink final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Confusion to everyone around the target.
class ChaoticDrug final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// The player only: Amnesia cured, the whole floor mapped and lit, the traps revealed.
class Clairvoyant final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

class ColdBeer final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

class ConfusionDrink final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Berserk, Strong and BloodFeeding for 11 turns each.
class ContraindicatedDrug final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Max HP +10, the player's max satiety +5 (up to 200), max power and power +1 (up to 15).
class Cordyceps final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// One random bad outcome among those that can still apply.
class DangerousDrug final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Poisoning; strengthens the poison-bred instead.
class DeadlyPotion final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Sleep to everyone around the target.
class DeepSleepDrug final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// A full heal, power restored, bad conditions cleared, then a Strong that does not run out.
class DemonAlcohol final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// An explosion of radius 1 around the actor it reaches; no effect of its own.
class DetonatingPowder final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
  static constexpr int kRadius = 1;
  // The share of current HP the blast takes from the player's side.
  static constexpr int kPlayerSidePercent = 70;
};

#pragma once
// The kinds that protect their owner or hold a value of the game still:
// Invincible and MightyGuard keep bad conditions off (Invincible also every
// hit's damage), Armor absorbs one attack, LightCover three attacks from a
// distance, Float hovers over water, Purify strengthens the good conditions
// and then ends them, PIrreversible keeps the party's power from rising.
// Invincible, Armor and LightCover act through FilterIncomingDamage, which
// the owner's damage computation calls for every incoming request.
#include "game/condition/conditionkind.h"

class IGameObj;

class InvincibleCondition final : public ConditionKind {
 public:
  int GetType() const override;
  // Clears the owner's bad conditions, then restarts (15 turns by default).
  bool Apply(int duration) override;
  // A hit deals 0.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;
};

class MightyGuardCondition final : public ConditionKind {
 public:
  int GetType() const override;
  // Clears the owner's bad conditions, also when active; 50 turns by
  // default, half of the duration on a Boss floor.
  bool Apply(int duration) override;
};

class ArmorCondition final : public ConditionKind {
 public:
  int GetType() const override;
  // A negative duration: until it is used.
  bool Apply(int duration) override;
  // Absorbs a hit on HP (not percentage bombs) unless the attacker's weapon
  // pierces armor.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;
  // Ends with the first hit of an attack.
  bool EndsOnDamage(const DamageResult& result) override;
};

class LightCoverCondition final : public ConditionKind {
 public:
  int GetType() const override;
  // Three charges, 100 turns by default.
  bool Apply(int duration) override;
  // A damaging or bad attack from a non-adjacent actor misses and uses a charge.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;
  bool EndsOnDamage(const DamageResult& result) override;
};

class FloatCondition final : public ConditionKind {
 public:
  int GetType() const override;
  // 100 turns by default; the owner may cross water while it lasts.
  bool Apply(int duration) override;
  // The owner's own water value comes back.
  void OnRemove() override;
  // No icon: the hover moves between 9 and 31 pixels over one second.
  void UpdateIcon(float dt) override;
  float GetHoverOffset() const { return hoverOffset_; }

 private:
  float hoverPhase_ = 0.0f;
  float hoverOffset_ = kLowestHover;
  int32_t savedWater_ = 0;

  static constexpr float kLowestHover = 9.0f;
};

// The lift of a floating object: its Float condition's hover offset, 0 for
// anything else.
float FloatHoverOffset(const IGameObj* obj);

class PurifyCondition final : public ConditionKind {
 public:
  int GetType() const override;
  // 100 turns by default; the owner's active good conditions last twice as long.
  bool Apply(int duration) override;
  // When it runs out, the owner's good conditions end with it (Invincible,
  // MightyGuard, Revival and PIrreversible stay).
  bool Tick() override;
};

class PIrreversibleCondition final : public ConditionKind {
 public:
  int GetType() const override;
  // 20 turns for any negative duration.
  bool Apply(int duration) override;
};

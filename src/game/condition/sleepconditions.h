#pragma once
// The kinds that take turns away: the sleep family (Sleep, Dozing, Slumber,
// Hibernation), Freeze and Sheltered, and Sleepless, which keeps the sleep
// family off. They work through the set's incapacitated bit: each sets it
// and empties the owner's action gauge when it takes hold and at every turn
// of the owner, and a kind that ends clears it only while no other of them
// holds. They differ in how they end: by time, by a wake roll, by a
// player-side actor coming near, by a hit, or by being healed to full.
#include "game/condition/conditionkind.h"

class SleepCondition : public ConditionKind {
 public:
  int GetType() const override;
  // 5 turns by default; the sleeping look, no turn.
  bool Apply(int duration) override;
  // Sleeps on: the sleeping look, the bit, an empty gauge.
  bool OnOwnerTurn() override;
  // Wakes to the standing look; the bit goes when nothing else holds it.
  void OnRemove() override;

 protected:
  // The sleeping look, the bit and an empty gauge.
  void FallAsleep();
};

// An enemy or non-player that has not noticed anybody yet: endless, ended
// by a wake roll at the turn's end or by a hit.
class DozingCondition : public SleepCondition {
 public:
  int GetType() const override;
  bool Apply(int duration) override;
  // An enemy with a player-side actor in sight wakes on a roll below 10;
  // otherwise a roll below the dozing rate / 10 wakes it (rate 0: never).
  // Other categories wake at once.
  bool Tick() override;
  // Any result but the application of Dozing or Slumber wakes it, with a
  // full turn of action points when nothing else holds it.
  bool EndsOnDamage(const DamageResult& result) override;

 protected:
  // Clears the bit and gives a full turn when no other kind of the group
  // holds the owner.
  void WakeWithTurn();
};

// Deep sleep: ended only by a player-side actor next to it or inside its
// room, or by a hit.
class SlumberCondition : public DozingCondition {
 public:
  int GetType() const override;
  bool Tick() override;
  bool EndsOnDamage(const DamageResult& result) override;
};

// Healing sleep: max HP / 10 each turn, ends at full HP.
class HibernationCondition : public SleepCondition {
 public:
  int GetType() const override;
  // 5 turns by default, endless for others than the player side given a
  // negative duration; heals once, also when already active.
  bool Apply(int duration) override;
  bool OnOwnerTurn() override;

 private:
  void Heal();
};

class FreezeCondition : public ConditionKind {
 public:
  int GetType() const override;
  // 30 turns by default; the standing look, paused. Applied again, the
  // count restarts.
  bool Apply(int duration) override;
  bool OnOwnerTurn() override;
  void OnRemove() override;
  // A damaging hit thaws it: the owner acts at once unless it was a hit not
  // to be countered, or another kind of the group holds it.
  bool EndsOnDamage(const DamageResult& result) override;
};

// Hiding: nobody targets the owner, it cannot act. It counts at the owner's
// turn, not at the turn's end, and ends on an attack's first hit.
class ShelteredCondition : public ConditionKind {
 public:
  int GetType() const override;
  // Ends Scapegoat; 20 turns for the player side, 50 for the others; the
  // others forget the owner as their target.
  bool Apply(int duration) override;
  bool OnOwnerTurn() override;
  bool Tick() override { return false; }
  bool EndsOnDamage(const DamageResult& result) override;
  void OnRemove() override;
};

class SleeplessCondition : public ConditionKind {
 public:
  int GetType() const override;
  // Wakes the owner from the sleep family; 100 turns by default.
  bool Apply(int duration) override;
};

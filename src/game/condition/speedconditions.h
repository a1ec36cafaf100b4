#pragma once
// The kinds that change how fast their owner acts (Quick, Quick2, Slow:
// the owner's speed type) or how fast its other conditions run out
// (Speedrun, StandLongUse: the set's tick rate).
#include "game/condition/conditionkind.h"

// Quick and Quick2 share their start: Slow ends, the count restarts when
// active, the player side gets 10 turns (5 on a Boss floor) by default and
// the others keep it until it is removed; an awake owner gets actions at
// once; the speed type is worked out again.
class QuickCondition : public ConditionKind {
 public:
  int GetType() const override;
  bool Apply(int duration) override;
  void OnRemove() override;

 protected:
  // The action points an awake owner gets at once with `actions` in its gauge.
  virtual int ExtraPoints(int actions, bool player) const;
};

class Quick2Condition : public QuickCondition {
 public:
  int GetType() const override;

 protected:
  int ExtraPoints(int actions, bool player) const override;
};

// Ends both Quick kinds; 10 turns for the player side, else until removed.
class SlowCondition : public ConditionKind {
 public:
  int GetType() const override;
  bool Apply(int duration) override;
  void OnRemove() override;
};

// Bad conditions of the owner tick at rate 2; ends only by removal.
class SpeedrunCondition : public ConditionKind {
 public:
  int GetType() const override;
  bool Apply(int duration) override;
};

// Good conditions of the owner, but PIrreversible, tick at rate 0.5; ends
// only by removal.
class StandLongUseCondition : public ConditionKind {
 public:
  int GetType() const override;
  bool Apply(int duration) override;
};

#pragma once
// The floor-wide holders of the conditions only one actor may carry at a
// time: Scapegoat, CounterCurse and CounterGrudge. A kind's start makes its
// owner the holder (taking the condition from the former one), its end and
// its destruction clear it (HolderSeat). After an actor is loaded from a
// save the holders are set again from the floor's actors. Main thread only.
#include <vector>

class CActor;

struct ConditionHolders {
  CActor* scapegoat = nullptr;
  CActor* counterCurse = nullptr;
  CActor* counterGrudge = nullptr;

  static ConditionHolders& getInstance();
  // Each holder becomes the first actor of the list that has its condition
  // (null when none has it).
  void Reestablish(const std::vector<CActor*>& actors);
};

// The one-holder rule of a kind, kept by its live object: the start takes
// the kind from a former holder and, once the kind holds, makes its owner the
// holder; the end and the destruction clear the holder when it is the owner.
class HolderSeat {
 public:
  // `field` is the kind's holder in ConditionHolders.
  explicit HolderSeat(CActor* ConditionHolders::*field) : field_(field) {}
  // A holder other than `owner` loses the condition `type` and the seat.
  void TakeFromFormer(const CActor* owner, int type) const;
  void Claim(CActor* owner) const;
  void Release(const CActor* owner) const;

 private:
  CActor* ConditionHolders::*field_;
};

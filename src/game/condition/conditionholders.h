#pragma once
// The floor-wide holders of the conditions only one actor may carry at a
// time: Scapegoat, CounterCurse and CounterGrudge. A kind's start makes its
// owner the holder (taking the condition from the former one), its end and
// its destruction clear it. After a floor's objects are loaded the holders
// are set again from the actors. Main thread only.
#include <vector>

class CActor;

struct ConditionHolders {
  CActor* scapegoat = nullptr;
  CActor* counterCurse = nullptr;
  CActor* counterGrudge = nullptr;

  static ConditionHolders& Get();
  // Each holder becomes the first actor of the list that has its condition
  // (null when none has it).
  void Reestablish(const std::vector<CActor*>& actors);
};

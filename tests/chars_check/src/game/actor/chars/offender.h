#pragma once
// A character that breaks each rule of check_chars.cmake once; the lines
// that follow the rules stand beside them.
#include "game/actor/actorimpl.h"
#include "game/ui/uiwindow.h"

class Offender final : public IActorImpl {
 public:
  static constexpr int kHitSe = 21;
  static constexpr eSEType kMissSe = eSEType::SE0101;
  static constexpr float kSecondsPerStep = 0.5f;  // not an id
  static constexpr int kDivisionIndex = 2;        // a method's place, not an id
  // case 5: a comment is not code
  int Pick(int type) {
    switch (type) {
      case 7: return 1;
      case ActorTypeOf(eActorType::Ghost): return 2;
      default: return 0;
    }
  }
};

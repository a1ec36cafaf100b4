#pragma once
// An action that is over as soon as it is updated: the turn benches' stand-in
// for what a controller decides, so a turn measures the turn cycle alone.
#include "game/action/action.h"

namespace orrin::bench {

template <class Base>
class InstantAction final : public Base {
 public:
  explicit InstantAction(CActor* actor) : Base(actor) {}
  bool Start() override { return true; }
  bool Update(float) override { return true; }
};

}  // namespace orrin::bench

#pragma once
// Mornstel: the plain fighter. In every category it fights
// with the weapon strike alone and keeps every other rule of the base; it
// leaves the animation table the actor already built. Main thread only.
#include "game/actor/actorimpl.h"

class Mornstel final : public IActorImpl {
 public:
  explicit Mornstel(CActor* actor) : IActorImpl(actor) {}
  // One plain strike; the actor has emptied the list before.
  void Setup() override;
};

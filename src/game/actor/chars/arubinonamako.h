#pragma once
// ArubinoNamako: the sea creature (actor type 55). Played as the player it
// strikes and fires the three general barrages on the default terrain
// table; in every other category it swims (water passable, its corners cut)
// and has the strike only. Main thread only.
#include "game/actor/actorimpl.h"

class ArubinoNamako final : public IActorImpl {
 public:
  explicit ArubinoNamako(CActor* actor) : IActorImpl(actor) {}
  // Appends the category's methods; the actor has emptied the list before.
  void Setup() override;

  // The terrain class of water cells.
  static constexpr int kWaterTerrainClass = 5;
};

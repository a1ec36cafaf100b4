#pragma once
// The swimmers: characters that, played as the player, strike and fire the
// three general barrages on the default terrain table, and in every other
// category swim (water passable, its corners cut) with the strike only. They
// append to the list: the actor empties it before each Setup. ArubinoNamako,
// YumeNamako, PureaNamako, EboshiNamako, EkureaNamako, DurodazIvaroz and
// DivuvodirIdodev. Main thread only.
#include "game/actor/actorimpl.h"
#include "game/actor/moveai.h"

class SwimmerBehaviour : public IActorImpl {
 public:
  explicit SwimmerBehaviour(CActor* actor) : IActorImpl(actor) {}
  // Appends the category's methods; the actor has emptied the list before.
  void Setup() override;

  // The terrain class of water cells.
  static constexpr int kWaterTerrainClass = ::kWaterTerrainClass;
};

class ArubinoNamako final : public SwimmerBehaviour {
 public:
  using SwimmerBehaviour::SwimmerBehaviour;
};

class YumeNamako final : public SwimmerBehaviour {
 public:
  using SwimmerBehaviour::SwimmerBehaviour;
  // The swimmer's methods; a record or sheet that did not load is logged.
  void Setup() override;
};

class PureaNamako final : public SwimmerBehaviour {
 public:
  using SwimmerBehaviour::SwimmerBehaviour;
  // The swimmer's methods; a record or sheet that did not load is logged.
  void Setup() override;
};

class EboshiNamako final : public SwimmerBehaviour {
 public:
  using SwimmerBehaviour::SwimmerBehaviour;
};

class EkureaNamako final : public SwimmerBehaviour {
 public:
  using SwimmerBehaviour::SwimmerBehaviour;
};

class DurodazIvaroz final : public SwimmerBehaviour {
 public:
  using SwimmerBehaviour::SwimmerBehaviour;
};

class DivuvodirIdodev final : public SwimmerBehaviour {
 public:
  using SwimmerBehaviour::SwimmerBehaviour;
};

#pragma once
// Characters that fight with the weapon strike alone, in every category:
// Gurdmk2, Pagewin and PagewinTanuki as they are; Ghost walking at 10 and
// striking at 15 frames a second; Palvorth with its own walking set at rank 5 (15 frames a second) and
// its loaded walking rows at 30 frames a second at any other rank.
// Main thread only.
#include "game/actor/actorimpl.h"

struct AnimDef;

// One plain strike; the list is emptied first.
class StrikeOnlyBehaviour : public IActorImpl {
 public:
  explicit StrikeOnlyBehaviour(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
};

class Gurdmk2 final : public StrikeOnlyBehaviour {
 public:
  using StrikeOnlyBehaviour::StrikeOnlyBehaviour;
};

class Pagewin final : public StrikeOnlyBehaviour {
 public:
  using StrikeOnlyBehaviour::StrikeOnlyBehaviour;
};

class PagewinTanuki final : public StrikeOnlyBehaviour {
 public:
  using StrikeOnlyBehaviour::StrikeOnlyBehaviour;
};

class Ghost final : public StrikeOnlyBehaviour {
 public:
  using StrikeOnlyBehaviour::StrikeOnlyBehaviour;
  // The slower walk and attack rows, then the strike.
  void Setup() override;

  static constexpr int kWalkFps = 10;
  static constexpr int kAttackFps = 15;
};

class Palvorth final : public IActorImpl {
 public:
  explicit Palvorth(CActor* actor) : IActorImpl(actor) {}
  // The walking rows by rank, then the strike (appended: the actor has
  // emptied the list before).
  void Setup() override;

  // Walking direction d of the rank-5 set: sheet cells 8d .. 8d + 7.
  static AnimDef RankFiveWalk(int direction);

  static constexpr int kOwnWalkRank = 5;
  static constexpr int kOwnWalkFps = 15;
  static constexpr int kWalkFps = 30;
};

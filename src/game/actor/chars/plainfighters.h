#pragma once
// Characters that fight with the weapon strike alone, in every category:
// Gurdmk2, Pagewin, PagewinTanuki and the fairies (MobFairy, also made for
// any type no registry row names) as they are; Ghost walking at 10 and
// striking at 15 frames a second; Palvorth with its own walking set at rank 5 (15 frames a second) and
// its loaded walking rows at 30 frames a second at any other rank; the tengu
// (Mobtengu) with a walking set of their own; Trobble walking at 17 frames a
// second. Main thread only.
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

class MobFairy final : public StrikeOnlyBehaviour {
 public:
  using StrikeOnlyBehaviour::StrikeOnlyBehaviour;
  // The strike; a record or sheet that did not load is logged.
  void Setup() override;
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

class Mobtengu final : public IActorImpl {
 public:
  explicit Mobtengu(CActor* actor) : IActorImpl(actor) {}
  // Its own walking rows, then the strike (appended: the actor has emptied
  // the list before).
  void Setup() override;

  // Walking direction d: sheet cells 8d .. 8d + 7.
  static AnimDef Walk(int direction);

  static constexpr int kWalkFps = 12;
};

class Trobble final : public IActorImpl {
 public:
  explicit Trobble(CActor* actor) : IActorImpl(actor) {}
  // The loaded walking rows at its own speed, then the strike (appended).
  void Setup() override;

  static constexpr int kWalkFps = 17;
};

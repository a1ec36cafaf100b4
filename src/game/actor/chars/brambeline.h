#pragma once
// Brambeline: the world-state caster. As the player she fights with the
// general attack and barrages; in every other category she strikes and, by
// rank, switches the floor into one of three world states (each once per
// list, none while a state holds), which shows a floor-wide overlay and
// from then on strengthens her and the races the state favours at each
// turn's end (the actors' turn end does that). Main thread only.
#include <cstdint>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"
#include "game/script/drawenums.h"
#include "game/state/floorruleflags.h"

class CActor;

class Brambeline final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Brambeline);

  explicit Brambeline(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
};

// What one world skill switches to: its floor bit, its line and the
// overlays it starts (coming, then lasting) and stops.
struct WorldState {
  uint16_t flag;
  const char* line;
  eAnim intro, lasting;
  eAnim stops[2];
};

// The three world skills share this: a floor bit set (the other two
// cleared) and the overlays swapped; an enemy or boss uses each once per
// list and none while any world state holds.
class WorldSkill : public CharSkill {
 public:
  static constexpr int kCutIn = 77;
  // After the coming overlay starts, the lasting one follows.
  static constexpr float kLastingDelay = 0.65f;
  // Every world state's bit.
  static constexpr uint16_t kWorldBits =
      FloorFlagBuffSpectralRaces | FloorFlagBuffMortalRaces | FloorFlagBuffDivineRaces;

  WorldSkill(const SkillRow& row, const WorldState& state) : CharSkill(row), state_(&state) {}
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  const WorldState& State() const { return *state_; }
  bool Used() const { return used_; }

 private:
  const WorldState* state_;
  bool used_ = false;
};

extern const WorldState kOmagatokiState;
extern const WorldState kImpurityBodyState;
extern const WorldState kLunaticImpactState;

// The hour of dusk: Specter, Spirit and Ogre.
class Omagatoki final : public WorldSkill {
 public:
  explicit Omagatoki(const SkillRow& row) : WorldSkill(row, kOmagatokiState) {}
};
// The impure earth: Ear, Human, Fairy and Tsukumogami.
class ImpurityBody final : public WorldSkill {
 public:
  explicit ImpurityBody(const SkillRow& row) : WorldSkill(row, kImpurityBodyState) {}
};
// The lunatic moon: God, Puppet and Overlord.
class LunaticImpact final : public WorldSkill {
 public:
  explicit LunaticImpact(const SkillRow& row) : WorldSkill(row, kLunaticImpactState) {}
};

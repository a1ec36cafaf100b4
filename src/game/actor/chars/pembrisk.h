#pragma once
// PemBrisk: the hushing trumpeter, in every category. Silencer mutes every
// other actor in reach, friend or foe, for longer and further with her
// rank; a non-player has it from rank 2. Main thread only.
#include <cstdint>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"

class CActor;

class PemBrisk final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::PemBrisk);
  static constexpr int kSilencerFromRank = 2;
  static constexpr int kPlayerSilencerIndex = 4;
  static constexpr int kSilencerIndex = 1;

  explicit PemBrisk(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
};

class Silencer final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  // Reach and mute turns by the user's rank (set for each use).
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  bool CanExecute() override;
  void Execute() override;
  // Anyone not muted already.
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  static int16_t MuteTurns(int rank);
  // Sets the reach of the rank: a diamond of 3, of 5, then the room.
  void SetReach(int rank);
};

#pragma once
// SorNavel: the spring herald, in every category. SleepingSpring lulls one
// target to sleep for her rank + 2 turns; at each turn spring comes with
// her and ends the winter fairies (Frelka, Mivrosa) near her: from rank 1
// her neighbours half the time, from rank 2 for sure, from rank 3 her whole
// room. Main thread only.
#include <cstdint>
#include <vector>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"

class CActor;

class SorNavel final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::SorNavel);
  static constexpr int kCutIn = 31;
  static constexpr int kSleepFromRank = 2;
  static constexpr int kCertainRank = 2;
  static constexpr int kRoomRank = 3;
  static constexpr int kPlayerSleepIndex = 4;
  static constexpr int kSleepIndex = 1;

  explicit SorNavel(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  // The coming of spring.
  void OnTurnAI() override;
  // Whom spring ends this turn, in the order they go (draws the rank-1 spare).
  std::vector<CActor*> SpringVictims();
};

class SleepingSpring final : public CharSkill {
 public:
  static constexpr int kExtraTurns = 2;

  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  // Anyone not asleep already (nor hibernating).
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
};

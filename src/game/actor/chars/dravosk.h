#pragma once
// Dravosk: the fairy that drives the actors around it berserk. As an enemy
// (or a partner) it strikes and, from its third rank, uses CreatingBerserk:
// every live actor in an area growing with its rank, but other Dravosk and
// those already berserk, gets Berserk for rank index + 2 turns, and from the
// fourth rank also Quick for 3. Berserk never lands on a Dravosk. As the
// player it has the general attack and barrages. No state of its own.
// Main thread only.
#include <array>

#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"

class CActor;

class Dravosk final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Dravosk);
  static constexpr int kBerserkIndex = 1;
  // The rank index from which it has CreatingBerserk.
  static constexpr int kBerserkFromRank = 2;

  explicit Dravosk(CActor* actor) : IActorImpl(actor) {}

  void Setup() override;
  // A Berserk request on it becomes a miss.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;
};

class CreatingBerserk final : public CharSkill {
 public:
  static constexpr int kCutIn = 75;
  static constexpr int16_t kQuickTurns = 3;
  // The area effect's scale by rank index.
  static constexpr std::array<float, 6> kEffectScale = {1.0f, 1.0f, 2.2f, 3.3f, 4.5f, 4.5f};

  using CharSkill::CharSkill;
  // Every other live actor in the area but a Dravosk.
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // A player always; anyone else with a target in the area.
  bool CanUse(IGameObj* user) const override;

  // Not berserk yet, in the user's room range, and within the rank's steps:
  // adjacent below rank index 2, two row-and-column steps at 2, three above.
  static bool IsInArea(const CActor& user, const CActor& other);
  static bool IsTarget(const CActor& user, const CActor& other);
};

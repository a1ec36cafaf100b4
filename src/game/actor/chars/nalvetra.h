#pragma once
// Nalvetra: strikes with her nails, sucks blood to take her target's power
// and, from rank byte 2, throws a spear that flies through walls and every
// actor before its target. One class serves actor types 46 and 112. As the
// player she carries the general barrages beside her blood; the enemy and
// boss forms grow hungry on their turns (BloodFeeding: always from rank byte
// 4, about one turn in five below), and while fed their strikes heal them.
// No state of her own is saved. Main thread only.
#include <cstdint>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/attackmethod.h"
#include "game/attack/strikeattack.h"

class CCommandController;

class Nalvetra final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Nalvetra);
  static constexpr int kRedActorType = ActorTypeOf(eActorType::SmabbitRed);
  // The player's own pose (the spell pose again).
  static constexpr int kPlayerSpellAnim = 50;
  // The rank byte from which the hostile forms always feed; below it, the percent chance a turn.
  static constexpr int kAlwaysFedRank = 4;
  static constexpr uint32_t kFeedChance = 20;
  // The second state word's bit the always-fed forms carry.
  static constexpr uint32_t kFedStateBit = 0x4;

  explicit Nalvetra(CActor* actor) : IActorImpl(actor) {}

  void Setup() override;
  // The hostile forms' hunger: BloodFeeding on their turns.
  void OnTurnAI() override;
};

// The nail strike: the weapon strike, with the nails' hit look when she holds no weapon.
class NailAttack final : public CStrikeAttack {
 public:
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
};

// Blood from the actor beside her: damage, and power taken from the target.
// The player's side heals a quarter of its maximum HP on every use.
class BloodSucking final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  // The power taken (the bound call; its lines go to the log at once).
  void Drain(CActor* target);
  // Whether the target keeps its power: the innate property or the orb that guard it.
  static bool IsDrainImmune(const CActor& target);
};

// The spear: along the facing line up to twice the rank byte, through walls
// and every actor before the target.
class SpearTheGungnir final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // The spear's effect by the user's rank byte.
  static int ShotEffect(int rank);
};

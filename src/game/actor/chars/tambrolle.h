#pragma once
// Tambrolle: the performer. It strikes with its own blow
// (TambrolleAttack, which finds no target under Mute) and, from rank 2, has
// two skills usable once until the skill list is built again:
// HoichiTheEarless blinds the hostile actors in a diamond of the rank's size
// and, from rank 3, curses some of their belongings; JoururiWorld is a joint
// performance with an adjacent Quornelle that gives every
// actor close by good conditions by the higher rank of the two. Actors whose
// equipment carries the Wave orb are shielded from both skills.
//
// The performers share a pair of flags (PerformerBehaviour): the skill the
// performer has used. JoururiWorld finds its partner only in a Quornelle
// whose behaviour is a performer; until that character exists no
// partner is found and the skill is refused. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/effecttypes.h"
#include "game/item/cursewards.h"
#include "game/sound/setypes.h"

// The behaviour base of the performers: the two once-per-list skill flags.
class PerformerBehaviour : public IActorImpl {
 public:
  using IActorImpl::IActorImpl;
  bool earlessUsed_ = false;
  bool worldUsed_ = false;
};

class Tambrolle final : public PerformerBehaviour {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Tambrolle);
  explicit Tambrolle(CActor* actor) : PerformerBehaviour(actor) {}
  // The blow, then from rank 2 the two skills; both flags cleared.
  void Setup() override;
};

// The basic blow: the strike with its own hit look and a flash on the
// user's cell; no target under Mute.
class TambrolleAttack final : public CStrikeAttack {
 public:
  static constexpr eEffectType kHitEffect = eEffectType::onpa;
  static constexpr eSEType kHitSe = eSEType::SE0372;
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  int SelectTargets(IGameObj* user, IGameObj* target) override;
  void PushFrontCellEffects(float time) override;
};

class HoichiTheEarless final : public CharSkill {
 public:
  // The amulet an Apotropaic amulet turns into.
  static constexpr int16_t kTurnedAmuletType = kCurseTurnedAmuletType;

  using CharSkill::CharSkill;
  // The hostile actors (or Scapegoats) in reach; always true.
  bool CanExecute() override;
  void Execute() override;
  bool CanUse(IGameObj* user) const override;
  // What the curse does to one target, drawn when the curse is decided: its
  // Apotropaic amulet takes it (and turns), or these items are cursed.
  struct CursePlan {
    IItemImpl* amulet = nullptr;
    bool turnAmulet = false;
    std::vector<IItemImpl*> items;
  };
  // Up to rank - 1 of the target's items cursed (blessed ones lose the
  // blessing instead), or its Apotropaic amulet takes the curse.
  static void CurseBelongings(CActor* target, int userRank);
  // The draws of the curse, made at once (the seen form applies the plan
  // later, so that both forms draw in the same order).
  static CursePlan PlanCurse(CActor* target, int userRank);
  // The draws of a curse over the items the caller allows: an Apotropaic
  // amulet takes it (turning now and then), else `count` of them, shuffled.
  static CursePlan DrawCurse(CActor& target, const std::vector<IItemImpl*>& candidates, int count);
  static void ApplyCurse(CActor* target, CursePlan plan);
};

class JoururiWorld final : public CharSkill {
 public:
  static constexpr int kPartnerType = ActorTypeOf(eActorType::Quornelle);
  static constexpr int kReachManhattan = 4;
  // The good conditions, given from the front.
  static constexpr std::array<eConditionType, 8> kConditions = {
      eConditionType::Strong,       eConditionType::Activity,   eConditionType::Strengthening,
      eConditionType::Hardening,    eConditionType::Regenerate, eConditionType::Quick,
      eConditionType::Critical,     eConditionType::Revival};
  // How many of them by the higher rank byte (Rank01 = 0).
  static constexpr std::array<int, 6> kCountByRank = {2, 2, 2, 5, 8, 8};

  using CharSkill::CharSkill;
  // False without an eligible partner; else the partner is chosen, both
  // flags are set and every actor close by is a target.
  bool CanExecute() override;
  void Execute() override;
  // Also seen when the partner or the chosen target is.
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
  // The conditions a rank gives; a rank past the table takes its last row
  // and says so once per use, naming the actor type.
  static int ConditionCount(int rank, int actorType);
  CActor* GetPartner() const { return partner_; }

 private:
  CActor* partner_ = nullptr;
};

// A performer of the type able to join a performance now.
bool IsReadyPerformer(const CActor* actor, int type, bool worldSkill);

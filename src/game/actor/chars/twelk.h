#pragma once
// Twelk: the spinning curse-bringer. RotationAttack swings at a fan of
// neighbours that widens with her rank (seven of eight at rank 4);
// BadLuckCurse (the player's, and from rank 2 on everyone's) puts bad
// conditions on her foes and curses the items of the player's side. An item
// thrown at her is sent on toward the nearest other actor, or drops at her
// feet when its flight is spent. Main thread only.
#include <array>
#include <cstdint>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/actor/chars/tambrolle.h"
#include "game/attack/strikeattack.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/effecttypes.h"
#include "game/sound/setypes.h"

class CActor;

class Twelk final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Twelk);
  static constexpr int kPlayerSkillAnim = 50;
  static constexpr int kCurseRank = 2;
  // Each rank byte adds this much to a non-player's chance to turn a throw.
  static constexpr uint32_t kDeflectPercentPerRank = 25;

  explicit Twelk(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  bool OnItemHit(CCommandController& sequence, IItemImpl* item, int range, float time) override;
  // The direction of the nearest other actor seen along the eight lines from
  // her cell (a draw among ties), or a drawn direction when none is.
  int DeflectDirection() const;
};

// The strike at a fan of neighbours: the target's direction and `rank - 1`
// more on each side (three at most); bare-handed it flashes its own hit.
class RotationAttack final : public CStrikeAttack {
 public:
  static constexpr eEffectType kBareHitEffect = eEffectType::hit_rotationA;
  static constexpr eSEType kBareHitSe = eSEType::SE0141;
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  int SelectTargets(IGameObj* user, IGameObj* target) override;
  // Directions on each side of the target's for the rank byte.
  static int HalfFan(int rank);
};

class BadLuckCurse final : public CharSkill {
 public:
  // Soften, Weaken, Debility and Slow last this long by rank byte; a higher
  // rank keeps the last.
  static constexpr std::array<int16_t, 5> kTurnsByRank = {4, 4, 4, 6, 11};
  // The rank byte from which blessings are stripped too.
  static constexpr int kStripRank = 4;

  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  static int16_t ConditionTurns(int rank);
  // The curse on the player's side, drawn when the skill is used (both forms
  // draw alike) and applied as the earless tale's curse is: an Apotropaic
  // amulet takes it, else up to rank - 1 (at least one) of the target's
  // carried items that a curse may take, blessed ones only from kStripRank.
  static HoichiTheEarless::CursePlan PlanBadLuck(CActor* target, int userRank);
};

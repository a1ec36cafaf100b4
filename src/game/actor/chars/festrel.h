#pragma once
// Festrel: the blocking swordswoman. As the player she fires a straight and
// a V barrage, swings an enchanted sword at everything around her and raises
// a blocking stance that cuts the damage of blows from the front and answers
// them with a weak strike or a half-power barrage; as partner she throws
// smoke screens, strikes a tall strip of cells for fixed damage and knocks
// foes back with the sword; as an enemy she strikes and, from her second
// rank, alerts her allies and throws paint balls at hidden foes. The stance
// lasts until the turn's end and is not saved. Main thread only.
#include <cstdint>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/strikeattack.h"
#include "game/dictionaries/actortypes.h"

class CActor;
class CCell;

class Festrel final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Festrel);
  // Player list: 1 the straight barrage (also the counter at range), 5 the
  // weak counter strike. Enemy list: 1 the alert.
  static constexpr int kNormalBarrageIndex = 1;
  static constexpr int kCounterStrikeIndex = 5;
  static constexpr int kConchAlertIndex = 1;
  // Her own animations: the player's fidget and sword pose, the stance per
  // facing (North .. NorthWest); the partner's fidget is SkillAttack6.
  static constexpr int kPlayerFidget = 50;
  static constexpr int kSwordPose = 51;
  static constexpr int kStanceFirst = 55;
  static constexpr int kPartnerFidget = 30;

  explicit Festrel(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  void OnDetach() override;
  void OnUpdate(float dt) override;
  void OnTurnAI() override;
  void OnDamaged(const DamageResult& result) override;
  bool TryCounterAttack(const ReactionRecord& record) override;
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;
  bool IsStandingAnim() const override;

  // Raises the stance (or turns it) toward her facing.
  void BeginBlocking();
  bool IsBlocking() const { return blocking_; }
  int BlockingDirection() const { return blockingDirection_; }
  // Whether the attacker stands in the stance's front arc (its direction or
  // one of the two beside it).
  bool InFrontArc(const CActor& attacker) const;
  // The method that answers the attacker: the weak strike when it reaches,
  // else the straight barrage when that reaches, else none (-1).
  int CounterMethodFor(const CActor& attacker) const;
  // A front blow's damage under the stance, with or without a counter.
  static int32_t ReducedDamage(int32_t damage, bool countered);

 private:
  bool blocking_ = false;
  uint16_t blockingDirection_ = 0;
  float idleTimer_ = 0.0f;
};

// Her strike: without a weapon a slash (hit_zan, SE0175); armed, the weapon's.
class FestrelAttack final : public CStrikeAttack {
 public:
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
};

// Raises the stance facing where she faces. Never chosen by the AI (weight 0).
class BlockingCounter final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
};

// --- Barrages and the sword (festrelshots.cpp) ---

// One shot along the facing, on the first actor within 10 cells (more and
// through walls with CannonShot); half power as a counter.
class FestrelNormalBarrage final : public CharSkill {
 public:
  static constexpr int8_t kRange = 10;
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
};

// Two piercing shots, left and right of the facing, up to 5 cells (more and
// through walls with CannonShot); every actor on them is struck and softened
// when damaged.
class FestrelVBarrage final : public CharSkill {
 public:
  static constexpr int8_t kRange = 5;
  explicit FestrelVBarrage(const SkillRow& row) : CharSkill(row) { power_ = 1.5f; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // The cells walked and actors collected along one direction.
  void CollectLine(int direction, int range, bool wallsPass, const CCell*& end);
};

// Every hostile actor in reach: the player's (skill damage, square 1) weakens
// them; the partner's (normal damage x2, diamond 3) knocks them back.
class EnchantedSword final : public CharSkill {
 public:
  static constexpr int kKnockCells = 5;
  explicit EnchantedSword(const SkillRow& row);
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  void KnockBackTargets();

 private:
  bool playerForm_ = false;
};

// --- Partner and enemy skills (festrelsupport.cpp) ---

// An arcing shot at an enemy beside the player, then Sleep, Weaken or Soften
// for 3 turns on a damaging hit; never with a foe beside her.
class SmokeScreen final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
};

// Fixed damage (her normal damage + level / 10 + 10) on every hostile actor
// of the 3 x 9 strip around the target.
class ChewingSatisfactionMethod final : public CharSkill {
 public:
  explicit ChewingSatisfactionMethod(const SkillRow& row) : CharSkill(row) { power_ = 2.0f; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;

 private:
  void SetStripDamage(CActor& user, CActor& target);
};

// Wakes every ally in the room (Sleepless), and from higher ranks makes them
// strong, quick and unhinged.
class ConchAlert final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
};

// Strips Stealth and StealthEx from hidden foes in reach, then calls the alert.
class PaintBall final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool IsUntargeted() const override { return true; }
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;

 private:
  bool IsCandidate(const CActor& user, const CActor& other) const;
  void FollowWithAlert(CActor& user);
};

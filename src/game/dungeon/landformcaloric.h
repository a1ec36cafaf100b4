#pragma once
// The caloric feather and the caloric nail (types CaloricFeather and
// CaloricNail), burning landforms a skill leaves on the floor. Each counts
// turn ends and at the third bursts in flame beside the action queue, hurting
// the actors on its cell and the eight around it by 30 % of their maximum HP,
// and then leaves the floor; attacks may break it first (two hits for a
// feather, one for a nail). The feather also confuses or binds its victims
// and spares a few actor types; the nail hurts only the player's side and,
// when a stronger user placed it (empowered), turns some of the player
// character's items to junk. A Scapegoat is hurt by both. Unseen, the burst
// deals the same damage at once with no effect, sound or voice. Main thread
// only.
#include <cstdint>
#include <vector>

#include "game/dungeon/landform.h"

// What the two share: the count, the hit points and the burst.
class CCaloricImpl : public ILandformImpl {
 public:
  // The turn end that bursts.
  static constexpr int16_t kBurstTurn = 3;
  // Damage base: this percentage of the target's maximum HP.
  static constexpr int kDamagePercent = 30;
  static constexpr int kBurstSound = 150;  // eSEType SE0307

  using ILandformImpl::ILandformImpl;

  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool OnAttacked(CCommandController& commands, IGameObj* attacker) override;
  bool IsBreakable() const override { return hitPoints_ > 0; }

  // The burst's steps (seen) or its work done at once (unseen); true.
  bool Burst(CCommandController& commands);
  // The live actors the burst hurts: the one on the cell, then those around
  // it in the cell's neighbour order.
  std::vector<CActor*> Targets() const;

  int16_t GetCounter() const { return counter_; }
  int16_t GetHitPoints() const { return hitPoints_; }

 protected:
  void Reset(int16_t hitPoints);
  virtual bool Hurts(const CActor& actor) const = 0;
  virtual int16_t SkillId() const = 0;
  // What follows the damage on one target: the feather's condition, the nail's burning.
  virtual void AfterHit(CCommandController& commands, CActor& target, bool seen) = 0;

 private:
  int16_t counter_ = 0;
  int16_t hitPoints_ = 0;
};

class CCaloricFeatherImpl : public CCaloricImpl {
 public:
  static constexpr int16_t kSkillId = 682;

  explicit CCaloricFeatherImpl(CLandform* owner = nullptr);
  void Setup() override;

 protected:
  bool Hurts(const CActor& actor) const override;
  int16_t SkillId() const override { return kSkillId; }
  void AfterHit(CCommandController& commands, CActor& target, bool seen) override;
};

class CCaloricNailImpl : public CCaloricImpl {
 public:
  static constexpr int16_t kSkillId = 687;

  explicit CCaloricNailImpl(CLandform* owner = nullptr);
  void Setup() override;

  // Set by the placing skill when its user's rank is 2 or more.
  void SetEmpowered(bool empowered) { empowered_ = empowered ? 1 : 0; }
  bool IsEmpowered() const { return empowered_ != 0; }
  // Burns 1 to 3 of what the actor carries (not worn, not of category Other,
  // not set aside for storage); an uncursed item-guard tag takes what it can
  // of the count first. A blessed item only loses its blessing, any other
  // turns to junk in its place; unpaid goods are charged.
  static void BurnItems(CActor* actor);

 protected:
  bool Hurts(const CActor& actor) const override;
  int16_t SkillId() const override { return kSkillId; }
  void AfterHit(CCommandController& commands, CActor& target, bool seen) override;

 private:
  uint8_t empowered_ = 0;
};

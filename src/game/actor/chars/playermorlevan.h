#pragma once
// PlayerMorlevan: the fairy who leads or follows. As the player she casts
// four elements (a fire ball that may set its last cell alight, a fan of
// water that leaves puddles, a cry that blesses the allies around her and
// brings the fallen partner back, a quake); as a partner she shoots fire or
// water at the foes beside the player, tends the room and calls the four
// seasons' fairies; in any other category she only strikes. Her walk,
// attack and idle rows follow her gear; standing idle she fidgets. Only
// the idle timer is hers, and it is not saved. Her skills are in
// playermorlevanelements.cpp and playermorlevanfairies.cpp. Main thread only.
#include <array>
#include <cstdint>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/attackmethod.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/qzpoint.h"

class CActor;
class CCell;
class CDungeonMap;

class PlayerMorlevan final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::PlayerMorlevan);
  // The fidget of each form and the first of the seven skill motions.
  static constexpr int kPlayerFidget = 50;
  static constexpr int kPartnerFidget = 41;
  static constexpr int kPlayerMotions = 51;
  static constexpr int kPartnerMotions = 42;
  static constexpr int kMotionCount = 7;
  // The partner's method list.
  static constexpr int kBarrageIndex = 1;
  static constexpr int kSupportIndex = 2;
  static constexpr int kSeasonsIndex = 3;

  explicit PlayerMorlevan(CActor* actor) : IActorImpl(actor) {}

  void Setup() override;
  void OnUpdate(float dt) override;
  void RefreshEquipAnimations() override;
  bool IsStandingAnim() const override;

  // The skill motion k (1..7) of the owner's form.
  static int MotionIndex(const CActor& owner, int k);

 private:
  float idleTimer_ = 0.0f;
};

// The four elements and the fairies share these rules of a line shot.
namespace morlevanline {
// The cell a shot stops in, the cell it looked at last and its target.
struct Trace {
  CCell* reached = nullptr;
  CCell* examined = nullptr;
  CActor* target = nullptr;
};
// Up to `range` steps from the user's cell along the direction: a refused
// step stops it (unless walls pass), a live actor is the target and ends
// it, as does a landform shots do not pass.
Trace TraceShot(const CDungeonMap& floor, const CActor& user, int direction, int range, bool wallsPass);
// A hit's look: the effect at its own speed, its size, its offset on the
// cell and its blend mode (alpha unless told).
HitFlashLook HitLook(eEffectType effect, float scale, FloatPoint offset, int blend = 2);
}  // namespace morlevanline

// A fire ball along her facing; the cell it stops in may catch fire (30 in
// 100 after a damaging hit, else 10), a burning one flares up instead, and
// stairs and traps never burn. A CannonShot orb lengthens it and lets it
// through walls.
class SalamandraBall final : public CharSkill {
 public:
  static constexpr int kRange = 10;
  static constexpr uint32_t kHitFireChance = 30;
  static constexpr uint32_t kMissFireChance = 10;
  explicit SalamandraBall(const SkillRow& row) : CharSkill(row) {}
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
};

// Three water shots fanned around her facing; each cell a shot stops in may
// get a puddle (always after a hit, else 25 in 100). The targets are listed
// in shot order.
class TriUndine final : public CharSkill {
 public:
  static constexpr int kRange = 3;
  static constexpr uint32_t kMissPuddleChance = 25;
  explicit TriUndine(const SkillRow& row) : CharSkill(row) { power_ = 1.25f; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
};

// A cry to the allies within 2 steps: Revival and one (more with a
// CannonShot orb, all seven from 24) of the strengthening conditions; the
// floor's first partner, when fallen, comes back wherever it lay.
class SylphyYell final : public CharSkill {
 public:
  struct Boon {
    int condition;
    int16_t turns;
  };
  static const std::array<Boon, 7>& Boons();
  // How many boons a target gets for the orb value.
  static int BoonCount(uint32_t orbValue);

  explicit SylphyYell(const SkillRow& row) : CharSkill(row) {}
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // Brings the partner back on the cell, as it was at the start of a floor.
  static void Revive(CActor* partner, Orrin::Primitive::QzPoint cell);
};

// A quake over the foes within 3 steps that do not float: damage, and
// Freeze or Bind for 2 turns on each one hurt.
class GnomeSnore final : public CharSkill {
 public:
  explicit GnomeSnore(const SkillRow& row) : CharSkill(row) {
    power_ = 1.5f;
    sightRange_ = 3;
  }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
};

// The partner's shot at a foe beside the player: fire at the ice fairies,
// water at the fire one, at 2.5; either at random at 1.25 otherwise. Never
// with a foe beside her.
class FairyBarrage final : public CharSkill {
 public:
  static constexpr float kMatchedPower = 2.5f;
  static constexpr float kPlainPower = 1.25f;
  explicit FairyBarrage(const SkillRow& row) : CharSkill(row) { sightRange_ = 3; }
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  // Whether the shot at the target is water, and its power; one draw for a
  // target of no matched kind.
  static bool WaterAgainst(const CActor& target, float& power);
};

// Regenerate, Strengthening, Hardening and Quick on every ally in her room,
// and 5 in 100 of them Revival or Invincible besides.
class SupportFairyPartner final : public CharSkill {
 public:
  static constexpr uint32_t kExtraChance = 5;
  explicit SupportFairyPartner(const SkillRow& row) : CharSkill(row) {}
  // The player always; anyone else while an ally in the room lacks one of the four.
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
};

// The four seasons' fairies over every foe in her room: a fixed blow and,
// by season (each 1 in 4, at least one), sleep (and the end of an ice
// fairy), more damage, mushrooms, bamboo and fires, or slowness.
class FourSeasonsFairies final : public CharSkill {
 public:
  static constexpr int kCutIn = 91;
  static constexpr uint32_t kSeasonChance = 25;
  static constexpr int16_t kSleepTurns = 4;
  static constexpr int16_t kSlowTurns = 11;
  static constexpr int kGrowthCount = 5;
  explicit FourSeasonsFairies(const SkillRow& row) : CharSkill(row) {}
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // The seasons the last CanExecute drew (spring, summer, autumn, winter).
  const std::array<bool, 4>& Seasons() const { return seasons_; }
  // The fixed damage against the target, by the rules of the battle.
  int32_t FixedDamageAgainst(CActor& user, CActor& target);
  // One fire on a random room cell that holds none of the user's allies.
  static void PlaceFire(CDungeonMap* floor, CActor* user, bool shown);

 private:
  std::array<bool, 4> seasons_{};
};

#pragma once
// Sorvelle: the fighter of the three auras, in every category. At any time
// she is in one aura (none, red, blue, yellow), drawn with her as a looping
// effect; the aura decides how she fights:
//   red     RedAuraSmash becomes her favourite attack (weight 100); a
//           player Sorvelle is Strong;
//   blue    every normal-attack hit on her is parried (the Parry stable
//           state, a parry line), at the price of half her base defense;
//   yellow  she is Quick, and YellowAuraTeleport gets weight 20.
// SuperSorvelle changes to another aura: a partner, enemy or boss casts it
// by itself one turn end in ten, the player from the skill list. A
// player-side aura ends on its sixth turn end; an enemy's lasts until it
// changes. Death, ResetAI, Setup and a request that brings Sealed clear it.
//
// Suspend record: the base AI record, then the aura and its turn count
// (i32 each; a short record reads 0, an aura outside 0..3 none). A load
// puts nothing on the owner again: the aura is drawn, its effects are not
// re-applied. Her two aura attacks are in sorvelleauras.cpp. Main thread only.
#include <array>
#include <cstdint>
#include <optional>

#include "game/actor/actoranimdef.h"
#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/damagerecords.h"
#include "game/actor/skillids.h"
#include "game/attack/skillattack.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/qzpoint.h"

class Sorvelle final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Sorvelle);
  // The auras, as the record stores them.
  enum class eAura : int32_t { None = 0, Red = 1, Blue = 2, Yellow = 3 };
  static constexpr int32_t kAuraCount = 4;
  // The list of a player Sorvelle and that of every other category.
  static constexpr int kPlayerTeleportIndex = 2;
  static constexpr int kPlayerSmashIndex = 3;
  static constexpr int kPlayerSuperIndex = 4;
  static constexpr int kSuperIndex = 1;
  static constexpr int kSmashIndex = 2;
  static constexpr int kTeleportIndex = 3;
  // The skill motion: row 50 for the player, SkillAttack1 for the others.
  static constexpr int kPlayerSkillRow = 50;
  static constexpr int kSkillRow = 25;
  // The weights the red and the yellow aura give.
  static constexpr int8_t kRedSmashWeight = 100;
  static constexpr int8_t kYellowTeleportWeight = 20;
  // A player-side aura ends once its turn count passes this.
  static constexpr int32_t kPlayerSideAuraTurns = 5;
  // One turn end in ten (unless Unhinged) the AI looks for a SuperSorvelle target.
  static constexpr uint32_t kChangeChance = 10;
  // The bytes she appends to the base AI record.
  static constexpr size_t kSorvelleRecordSize = 8;
  static constexpr const char* kParryMessage = "const_g_pszParryMessage_0";

  explicit Sorvelle(CActor* actor);

  void Setup() override;
  void Save(BinaryWriter& writer) const override;
  // The base record, then aura and turn count; an aura outside 0..3 loads
  // as none, with a line naming the actor.
  void Load(BinaryReader& reader) override;
  void OnUpdate(float dt) override;
  // The current aura's effect over her, lifted with her when she floats.
  void DrawInFront(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) override;
  // TryChangeAura, then a player-side aura's turn count.
  void OnTurnAI() override;
  bool ConfirmDeath(const DeadInfo& info) override;
  void ResetAI() override;
  // Blue aura: a normal-attack hit with an attacker is parried unless she is
  // Sealed; a request that brings Sealed clears the aura.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;

  // What an aura does to the owner (it does not change the current aura).
  void ApplyAura(int32_t aura);
  // No aura, no next aura, and the owner as without one.
  void ClearAura();
  // Now and then (partner, enemy, boss), SuperSorvelle at the nearest foe in her room.
  void TryChangeAura();
  // Another aura, picked and taken at once.
  void ChangeAura();
  // SuperSorvelle picks the next aura as it starts (so that its shown and
  // unshown forms draw alike) and takes it when its presentation reaches the
  // change: the turn count back to 0, the aura applied and made current. A
  // next aura that no longer differs from the current one is picked again.
  void PickNextAura();
  void TakeNextAura();
  // The aura after `current`: from none any of the three, else one of the
  // other two; one or two draws of the game generator.
  static int32_t PickAuraAfter(int32_t current);
  // The target TryChangeAura would pick now (null for none).
  CActor* FindChangeTarget() const;

  int32_t GetAura() const { return aura_; }
  int32_t GetNextAura() const { return nextAura_; }
  int32_t GetAuraTurns() const { return auraTurns_; }
  int32_t GetSavedDefense() const { return savedDefense_; }
  // The effect of an aura 1..3 (red, blue, yellow).
  const CEffect& AuraEffect(int32_t aura) const;
  // The row of her skill motion for her category.
  int SkillRow() const;
  // Her skill motion: cells 0 to 15 of page 4, once at 20 frames a second.
  static AnimDef SkillMotion();

 private:
  int32_t aura_ = 0;
  int32_t nextAura_ = 0;
  int32_t auraTurns_ = 0;
  bool auraTaken_ = false;  // an aura was taken since the last turn-end pass began
  int32_t savedDefense_ = 0;
  // The base defense the blue aura wrote, while it stands: only that value
  // goes back to the saved one (a new status read in between is kept).
  std::optional<int32_t> halvedDefense_;
  std::array<CEffect, 3> auraEffects_;
};

// Her basic attack outside the player's list: a strike without the rush.
class InvisibleKick final : public CStrikeAttack {
 public:
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
};

// Another aura: the gathering, the skill motion, then the change.
class SuperSorvelle final : public CSkillAttack {
 public:
  static constexpr int kCutIn = 24;
  int16_t GetSkillId() const override { return SkillIdOf(eSkillId::SuperSorvelle); }
  // Shown in full only where the user's own cell is seen.
  void Execute() override;
  void ExecuteAnimated() override;
  void ExecuteImmediate() override;
  // The user's Sorvelle::TakeNextAura (nothing for a user without her behaviour).
  void ChangeAura();
};

// The red aura's flurry: bursts of the strike's swings at one adjacent
// target, rolled at 90, 80, ... 30, 30 % until a roll misses (the missing
// burst is the last one). A target that parries (and is not Sealed) takes
// one burst that hits, with no roll. Where every roll hits (a Berserk
// target, forced hits) the flurry stops at kMaxBursts.
class RedAuraSmash final : public CStrikeAttack {
 public:
  static constexpr int kMaxBursts = 32;
  static constexpr int8_t kFirstAccuracy = 90;
  static constexpr int8_t kAccuracyStep = 10;
  static constexpr int8_t kLowestAccuracy = 30;
  static constexpr float kBurstFirstSwing = 0.25f;
  static constexpr float kBurstSwingGap = 0.08f;
  static constexpr float kBurstOverlap = 0.3f;

  int16_t GetSkillId() const override { return SkillIdOf(eSkillId::RedAuraSmash); }
  bool CanExecute() override;
  void ExecuteAnimated() override;
  // The bursts of the last CanExecute.
  int GetBurstCount() const { return static_cast<int>(swings_.size()); }
};

// The yellow aura's kick: a blink beside the target, the kick worked out in
// advance, and on a hit a blink away to the cell of the destination's room
// farthest from the target within three steps. Without a target (the
// player alone) a blink to a free cell of the room.
class YellowAuraTeleport final : public CSkillAttack {
 public:
  using QzPoint = Orrin::Primitive::QzPoint;
  static constexpr int kRetreatSteps = 3;

  int16_t GetSkillId() const override { return SkillIdOf(eSkillId::YellowAuraTeleport); }
  bool CanExecute() override;
  bool IsVisible() const override;
  void ExecuteAnimated() override;
  void ExecuteImmediate() override;
  // Puts the user on the cell, as a warp does.
  void MoveUserTo(const QzPoint& cell);
  // The blink effect drawn at the cell and its sound at the delay; its seconds.
  float PushBlink(const QzPoint& cell, float delay);

  const QzPoint& GetDestination() const { return destination_; }
  const QzPoint& GetRetreat() const { return retreat_; }
  bool HasRetreat() const { return retreat_.x >= 1 && retreat_.y >= 1; }
  const DamageResult& GetKick() const { return kick_; }

 private:
  // Whether the user may step from the destination onto the target's cell.
  bool KicksFromDestination() const;
  // Blinks at the cell when the player uses it or the cell is seen; the new delay.
  float BlinkAt(const QzPoint& cell, float delay);

  QzPoint destination_{-1, -1};
  QzPoint retreat_{-1, -1};
  DamageResult kick_;
};

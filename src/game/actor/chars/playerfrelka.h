#pragma once
// PlayerFrelka: the playable ice fairy. As the player she fires icicles, a
// three-line frozen ray and a room-wide icicle volley, and switches the
// Freeze Touch Me state on and off: while it lasts every nearby enemy is
// slowed at each turn end, an adjacent attacker is countered, her ray and
// icicles hit harder, a frosty background follows her with a looping sound,
// and from the fifth of her actions in it each costs the party one power. As
// the partner she shoots icicles at foes beside the player, fires a
// knock-back ray and the ice tornado, and once until her reset makes a last
// stand that freezes every foe of the floor, dying after it when her death
// had been put off for it. In any other category she only strikes.
//
// Her skills read the state through the user's behaviour (playerfrelka*.cpp).
// None of it is saved: a loaded game starts with the state off and the last
// stand unused. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/turnrules.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"

class PlayerFrelka final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::PlayerFrelka);
  // The idle fidgets, and the first of the 20 special records, by form.
  static constexpr int kPlayerFidgetAnim = 50;
  static constexpr int kPartnerFidgetAnim = 41;
  static constexpr int kPlayerSpecialAnim = 51;
  static constexpr int kPartnerSpecialAnim = 42;
  static constexpr int kSpecialCount = 20;
  // Within the special records: the two casting poses, the releasing pose
  // and the frozen-ray poses (two per facing).
  static constexpr int kCastOffset = 1;
  static constexpr int kHeldCastOffset = 2;
  static constexpr int kReleaseOffset = 3;
  static constexpr int kRayPoseOffset = 4;
  // The player's methods the hooks use, and the state's barrage slot.
  static constexpr int kSwitchIndex = 3;
  static constexpr int kTouchIndex = 5;
  static constexpr int kCounterIndex = 6;
  static constexpr int kSwitchSlot = 2;
  // The partner's last stand.
  static constexpr int kFinalFreezeIndex = 4;
  // Actions in the state that cost nothing; each later one costs this much power.
  static constexpr int kFreeActions = 4;
  static constexpr uint32_t kPowerPerAction = 1;
  // The loop sound starts again after this many seconds.
  static constexpr float kLoopSoundSeconds = 2.64f;
  // The last stand comes at this share of the maximum HP, in percent.
  static constexpr int kLastStandPercent = 25;
  // The state's regeneration after each turn end, in turns.
  static constexpr int16_t kRegenerateTurns = 2;
  static constexpr unsigned kBackgroundSet = static_cast<unsigned>(eAnim::Freeze_touch_me_bg);
  static constexpr eSEType kLoopSe = eSEType::SE0684;
  static constexpr const char* kSwitchSlotNameKey = "const_g_pszBarrageName_405";

  explicit PlayerFrelka(CActor* actor);
  ~PlayerFrelka() override;

  // Records and methods by category; the state off.
  void Setup() override;
  // The background follows her and the loop sound repeats while the state
  // lasts; the idle fidget.
  void OnUpdate(float dt) override;
  // In the state: the slowing touch queued at every enemy close enough, then
  // two turns of Regenerate.
  void OnTurnAI() override;
  // In the state: the action counted, from the fifth on a power each; at 0 power the state ends.
  void OnTurnEndHook() override;
  // The player's counter in the state; the partner's last stand at low HP.
  void OnDamaged(const DamageResult& result) override;
  // The background and sound stop; a partner's death may be put off once for its last stand.
  bool ConfirmDeath(const DeadInfo& info) override;
  // Queues the record's method (its parameter, an index) at its other actor, as a reaction.
  bool TryCounterAttack(const ReactionRecord& record) override;
  // The state ends; the last stand is available again.
  void ResetAI() override;
  // Slot 2 is free and named apart while the state lasts.
  int GetBarrageCost(int index) const override;
  std::string GetBarrageName(int index) const override;
  void RefreshEquipAnimations() override;
  bool IsStandingAnim() const override;
  // 1 while the state lasts (the HUD's form), else 0.
  int ForwardedQuery(int a, int b, int c) override;

  // The state on: the background at her, the loop sound, the HUD told.
  void StartFreezeTouchMe();
  // The state off: the background and sound stopped, the HUD told.
  void EndFreezeTouchMe();

  bool IsFreezeTouchActive() const { return freezeTouchActive_; }
  int FreezeTurns() const { return freezeTurns_; }
  bool FinalFreezeUsed() const { return finalFreezeUsed_; }
  bool DeathDeferred() const { return deathDeferred_; }
  // The death put off for the last stand names this victim (none: no death put off).
  bool HoldsDeathOf(const CActor* victim) const;
  // The death put off for the last stand, its killer found again by handle
  // (none when it has left the floor); cleared.
  DeadInfo TakePendingDeath();

  // Whether the actor is a PlayerFrelka in the Freeze Touch Me state.
  static bool InFreezeTouch(const CActor* actor);
  // The actor's PlayerFrelka behaviour; null for any other.
  static PlayerFrelka* Of(const CActor* actor);

 private:
  void StopLooks();
  void TellHud() const;
  void KeepAliveForLastStand(const DeadInfo& info);

  float idleTimer_ = 0.0f;
  float loopSoundTimer_ = 0.0f;
  int32_t freezeTurns_ = 0;
  bool freezeTouchActive_ = false;
  bool finalFreezeUsed_ = false;
  bool deathDeferred_ = false;
  DeadInfo pendingDeath_{};
  int32_t pendingKillerHandle_ = -1;
};

// ---- Freeze Touch Me (playerfrelkatouch.cpp) ----

// Switches the state: on with the casting poses, off with the releasing pose.
class FreezeTouchMePlayer final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  // The switch-on voice: one of two lines at even odds.
  static int SwitchOnVoice(bool first);
};

// The state's touch at a turn's end: Slow for two turns.
class FreezeTouchMeConditionPlayer final : public CharSkill {
 public:
  static constexpr int16_t kSlowTurns = 2;
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
};

// The state's answer to an adjacent attacker: a skill hit and a normal hit at
// half power, dealt as fixed damage.
class FreezeTouchMePlayerCounter final : public CharSkill {
 public:
  static constexpr float kPower = 0.5f;
  explicit FreezeTouchMePlayerCounter(const SkillRow& row) : CharSkill(row) { power_ = kPower; }
  bool CanExecute() override;
  void Execute() override;
  // The fixed damage against the target: both hits worked out at this power.
  int32_t CounterDamage(CActor& user, CActor& target);
};

// ---- Frozen rays (playerfrelkarays.cpp) ----

// Three lines (the facing and its two neighbours), every actor on them hit
// three times, allies too; may slow.
class FrozenRayPlayer final : public CharSkill {
 public:
  static constexpr float kPower = 0.4f;
  static constexpr float kStatePower = 0.6f;
  static constexpr int kReach = 5;
  explicit FrozenRayPlayer(const SkillRow& row) : CharSkill(row) { power_ = kPower; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // The actors on the three lines from the user, in line order.
  std::vector<IGameObj*> CollectTargets(const CActor& user) const;
  // Cells a line reaches, and whether it passes walls, for the user's orb.
  static int ReachOf(const CActor& user);
};

// One line, foes hit once and knocked back three cells.
class FrozenRayParter final : public CharSkill {
 public:
  static constexpr float kPower = 1.25f;
  static constexpr int kReach = 10;
  static constexpr int kKnockCells = 3;
  explicit FrozenRayParter(const SkillRow& row) : CharSkill(row) { power_ = kPower; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  std::vector<IGameObj*> CollectTargets(const CActor& user) const;
  void BlowOutTargets();
};

// ---- Ice tornado and the last stand (playerfrelkafreeze.cpp) ----

// Every foe within a diamond of three: a skill hit plus 30 as fixed damage.
class IceTornado final : public CharSkill {
 public:
  static constexpr float kPower = 1.5f;
  static constexpr int32_t kBonus = 30;
  explicit IceTornado(const SkillRow& row) : CharSkill(row) { power_ = kPower; }
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
};

// Every foe of the floor: a skill hit plus a fifth of its HP and a fifth of
// its maximum as fixed damage; ends a death put off for it.
class FinalFreeze final : public CharSkill {
 public:
  static constexpr float kPower = 2.0f;
  static constexpr int kCutIn = 90;
  explicit FinalFreeze(const SkillRow& row) : CharSkill(row) { power_ = kPower; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // The user's death that was put off, carried out.
  void EndLastStand(bool shown);
};

// ---- Icicles (playerfrelkaicicles.cpp) ----

// One icicle along the facing line to the first actor; may slow.
class IcicleAttack final : public CharSkill {
 public:
  static constexpr float kPower = 1.0f;
  static constexpr float kStatePower = 1.5f;
  static constexpr int kReach = 10;
  explicit IcicleAttack(const SkillRow& row) : CharSkill(row) { power_ = kPower; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // The first live actor on the facing line (walls passed with the orb), null for none.
  CActor* TraceTarget(const CActor& user) const;
  static int ReachOf(const CActor& user);
};

// The partner's icicle at a foe beside the player, never with a foe beside her.
class IcicleAttackPartner final : public CharSkill {
 public:
  static constexpr float kPower = 1.25f;
  explicit IcicleAttackPartner(const SkillRow& row) : CharSkill(row) {
    power_ = kPower;
    sightRange_ = 3;
  }
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override { return true; }
  void Execute() override;
};

// Nine small icicles (more with the orb) spread over the foes of the room.
class IcicleMachineGunPlayer final : public CharSkill {
 public:
  static constexpr float kPower = 0.2f;
  static constexpr float kStatePower = 0.3f;
  static constexpr int kShots = 9;
  static constexpr float kFiringAnimSpeed = 2.0f;
  explicit IcicleMachineGunPlayer(const SkillRow& row) : CharSkill(row) { power_ = kPower; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // The shots in firing order: every target as often as the others, up to one more.
  std::vector<int> ShotOrder(int shots) const;
};

#pragma once
// Tirnessa: the destroyer with the flaming sword, in every category. The
// player fires coloured feathers and squeeze bombs; the partner sweeps foes
// back with her sword and counts the turns in a row she was hurt; the enemy
// strikes with the sword (from Rank03) and feeds on blood; the boss sweeps,
// crushes targets that carry good conditions and fires her destruction wave
// while destroyable things lie in her room. Fire-landform and incineration
// damage pass her by unless she is sealed; dying berserk, she leaves a
// forbidden fruit in her pack.
//
// Her waves turn what lies around her into junk or wipe it away; the player
// fans out rays, the boss escapes into stealth and fires her six shots from
// it, the partner shoots foes next to the player and sets the junk ablaze.
// None of her state is saved. The skills are in tirnessasword.cpp,
// tirnessafeathers.cpp, tirnessabombs.cpp, tirnessawaves.cpp,
// tirnessarays.cpp and tirnessajunk.cpp. Main thread only.
#include <cstdint>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/attackmethod.h"
#include "game/attack/strikeattack.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/gameobj.h"

class CCell;
class CCommandController;
class CEffect;
class CItem;
class IItemImpl;
struct DeadInfo;
struct DamageRequest;
struct DamageResult;

class Tirnessa final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Tirnessa);
  static constexpr int kPlayerIdleAnim = 50;
  static constexpr int kPlayerCastAnim = 54;
  static constexpr int kPlayerCastHoldAnim = 55;
  static constexpr int kPlayerSkillAnim = 56;
  static constexpr int kPartnerIdleAnim = 30;
  // The methods the hooks queue, by index.
  static constexpr int kBossSqueezeIndex = 2;
  static constexpr int kBossWaveIndex = 3;
  static constexpr int kPartnerWaveIndex = 2;
  // Chances in percent: the boss's wave with nothing to destroy, her squeeze
  // at a turn's end, the lesser enemy's blood feeding.
  static constexpr uint32_t kBossWavePercent = 5;
  static constexpr uint32_t kBossSqueezePercent = 33;
  static constexpr uint32_t kLesserFeedPercent = 10;
  // From this rank byte an enemy feeds at every turn.
  static constexpr int kFeedingRank = 4;
  // Her flag word's bit for a feeding at every turn (nothing else reads it yet).
  static constexpr uint16_t kFedEveryTurn = 0x4;
  // The skill ids of the damage she shrugs off.
  static constexpr int16_t kFireLandformSkill = 662;
  static constexpr int16_t kIncinerationSkill = 644;

  // The line of a condition taken off ({0} the actor, {1} the condition).
  static constexpr const char* kDispelLineKey = "const_g_szInactivateConditionMessage_0";

  explicit Tirnessa(CActor* actor) : IActorImpl(actor) {}

  // Her own line of the voice table, played as a deferred call.
  static void PlayOwnVoice(CActor* user, int voice);

  void Setup() override;
  void OnUpdate(float dt) override;
  void OnTurnStartAI() override;
  void OnTurnAI() override;
  void OnDamaged(const DamageResult& result) override;
  bool ConfirmDeath(const DeadInfo& info) override;
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;
  void RefreshEquipAnimations() override;
  bool IsStandingAnim() const override;

  bool Hurt() const { return hurt_; }
  int32_t HurtTurns() const { return hurtTurns_; }
  uint16_t FlagWord() const { return flagWord_; }

 private:
  bool hurt_ = false;
  int32_t hurtTurns_ = 0;
  float idleTimer_ = 0.0f;
  uint16_t flagWord_ = 0;
};

// Her bare-handed blow shows her own hit; armed, the weapon's. Not for a
// boss under StealthEx.
class ObrekAttack final : public CStrikeAttack {
 public:
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  bool CanUse(IGameObj* user) const override;
};

// The sword (tirnessasword.cpp).

// The enemy's: a strike that always hits, then fire ahead by her rank.
class Laevatain final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  // The cells her fire area covers from `from` facing `facing` at the rank,
  // in burning order (walls end the side walks; see the rule in the source).
  static std::vector<CCell*> FireArea(CDungeonMap& floor, const CCell& from, int facing, int rank);
};

// The boss's and the partner's sweep over the cells ahead: every hostile
// occupant hit, the cells set on fire, the hit knocked away.
class LaevatainSweep : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  const std::vector<CCell*>& Cells() const { return cells_; }

 protected:
  virtual void CollectCells(const CCell& from, int facing) = 0;
  virtual bool SetsFire(const CActor& user) const = 0;
  virtual int KnockCells() const = 0;
  virtual bool KeepsWallImpact() const = 0;
  virtual int OwnVoice() const = 0;
  virtual bool PlayerMotion() const = 0;

  std::vector<CCell*> cells_;

 private:
  void BlowAway();
};

// A 5-wide block ahead (a 6-row band on diagonals), knock-back 4.
class LaevatainBoss final : public LaevatainSweep {
 public:
  using LaevatainSweep::LaevatainSweep;
  bool CanUse(IGameObj* user) const override;

 protected:
  void CollectCells(const CCell& from, int facing) override;
  bool SetsFire(const CActor&) const override { return true; }
  int KnockCells() const override { return 4; }
  bool KeepsWallImpact() const override { return true; }
  int OwnVoice() const override;
  bool PlayerMotion() const override { return false; }
};

// A cone of depth 3, fire only from rank byte 3, knock-back 2.
class LaevatainPartner final : public LaevatainSweep {
 public:
  using LaevatainSweep::LaevatainSweep;
  static constexpr int kFireRank = 3;

 protected:
  void CollectCells(const CCell& from, int facing) override;
  bool SetsFire(const CActor& user) const override { return user.rank_ >= kFireRank; }
  int KnockCells() const override { return 2; }
  bool KeepsWallImpact() const override { return false; }
  int OwnVoice() const override;
  bool PlayerMotion() const override { return true; }
};

// The destruction waves (tirnessawaves.cpp): one skill id, the opening line
// and one line per item destroyed.

// The enemy's and the boss's: every actor in reach struck, every destroyable
// item in reach turned into junk in place, the power growing with the count.
class DestructionWave final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  static constexpr int kCutIn = 84;
  // Gathers what the use reaches, once: the live actors but the user
  // (targets_) and the destroyable items, in list order.
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // Usable while a destroyable item lies in reach.
  bool CanUse(IGameObj* user) const override;
  // Anything but traps, power items, stairs and junk.
  static bool Destroys(const IItemImpl& item);
  // The power for that many items destroyed by the user.
  static float PowerFor(const CActor& user, int items);

 private:
  // Whether the object is an item the user's wave destroys.
  bool DestroysInReach(const IGameObj* user, const IGameObj* obj) const;

  std::vector<CItem*> items_;
};

// The partner's and the player's: the actors in reach first (actorCount_ of
// them), then the items and landforms the wave takes.
class DestructionWaveSweep : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override;
  bool IsVisible() const override;
  int32_t ActorCount() const { return actorCount_; }

 protected:
  // Whether the wave takes the item (stairs, the warp and stair traps never).
  virtual bool Takes(const IItemImpl& item) const = 0;
  // Whether an actor counts only while it stands linked on its cell.
  virtual bool NeedsLinkedActors() const = 0;

  int32_t actorCount_ = 0;
};

// The partner's: fixed damage growing with the turns she was hurt in a row
// (half on an ally), traps and power items removed, other items to junk,
// landforms removed. Not before her fourth hurt turn.
class DestructionWavePartner final : public DestructionWaveSweep {
 public:
  using DestructionWaveSweep::DestructionWaveSweep;
  static constexpr int kLeastHurtTurns = 4;
  void Execute() override;
  bool CanUse(IGameObj* user) const override;
  // b of the user: her hurt turns past three, at least 1.
  static int StrengthOf(const CActor& user);

 protected:
  bool Takes(const IItemImpl& item) const override;
  bool NeedsLinkedActors() const override { return false; }
};

// The player's: every item (junk too) and every landform in reach removed,
// the power growing with their count.
class DestructionWavePlayer final : public DestructionWaveSweep {
 public:
  using DestructionWaveSweep::DestructionWaveSweep;
  void Execute() override;
  bool IsDirectional() const override { return true; }

 protected:
  bool Takes(const IItemImpl& item) const override;
  bool NeedsLinkedActors() const override { return true; }
};

// The rays and the boss's escape and barrage (tirnessarays.cpp).

// The player's five rays around her facing, each to the first live actor on
// it; a CannonShot orb lengthens them and lets them pass walls.
class Catadioptric final : public CharSkill {
 public:
  static constexpr int kRays = 5;
  static constexpr int8_t kBaseRange = 5;
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // The direction of ray j (0 .. 4) of a user facing `facing`.
  static int RayDirection(int facing, int j) { return (facing + 6 + j) & 7; }
};

// The boss vanishes under StealthEx onto a free cell of her room: first
// below half her HP, once more below a quarter, never a third time.
class AndThenWillThereBeNone final : public CharSkill {
 public:
  static constexpr int16_t kStealthTurns = 4;
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  int32_t Uses() const { return uses_; }

 private:
  int32_t uses_ = 0;
};

// While she is under StealthEx: six shots spread at random over every
// opponent in her room, one line per opponent hit with its total.
class TirnessaBarrageBoss final : public CharSkill {
 public:
  static constexpr int kShots = 6;
  static constexpr float kShotStep = 0.07f;
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // The target of each shot, in firing order (indices into targets_), of the last use.
  const std::vector<int>& LastShots() const { return shots_; }

 private:
  std::vector<int> shots_;
};

// The partner's shot and junk fire (tirnessajunk.cpp).

// Her shot at a foe next to the player, never with a foe next to her; hit or
// miss, it destroys its target outright 10 % of the time.
class TirnessaBarrage final : public CharSkill {
 public:
  static constexpr uint32_t kOutrightPercent = 10;
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
};

// Every opponent (and every Scapegoat holder) in her room struck harder for
// each junk item lying there, then every junk item set ablaze.
class ForbiddenGames final : public CharSkill {
 public:
  static constexpr int kCutIn = 82;
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // The power for that much junk in reach, and a fixed value raised by a Bagua orb's rate.
  static float PowerFor(int junk);
  static int32_t WithBagua(int32_t value, uint32_t rate);
  // Deferred body: a fire on the junk's cell acting on what lies and stands there.
  void IgniteCell(CCell* cell);
};

// The looks and the junk test her waves and her partner skills share (tirnessawaves.cpp).
namespace tirnessafx {
// Her flames on an object's cell; null when no effect can be made.
CEffect* BurnOn(const IGameObj& on);
// Her blast on the user's cell, played once from just after the start.
void PushBlast(CCommandController& seq, const CActor& user);
// Whether the object is an unreleased junk item.
bool IsJunkItem(const IGameObj* obj);
// A struck actor's hurt motion and voice at `at`, its standing pose at `until` while it lives.
void PushStruck(CCommandController& seq, CActor* struck, float at, float until);
}  // namespace tirnessafx

// The feathers (tirnessafeathers.cpp): one of seven colours per shot along
// the facing line, stopping at the first live actor.
class PrismFeather final : public CharSkill {
 public:
  static constexpr int kColours = 7;
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // The colour of a raw draw, and each colour's power.
  static int ColourOf(uint32_t draw);
  static float PowerOf(int colour);
  // The colour of the last shot.
  int LastColour() const { return lastColour_; }

  // Deferred bodies: five power for the party; one removable good condition off the target.
  void GainPower();
  void DispelCondition(CActor* target);

 private:
  int lastColour_ = 0;
};

// The bombs (tirnessabombs.cpp).

// The boss's crush of a target with good conditions: one to three stripped,
// 15 % of its maximum HP each, plus half the ratio damage.
class SqueezeBomb final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  // The fixed part for `count` stripped conditions of a target of `maxHp`, in 64 bits.
  static int64_t StrippedDamage(int count, int64_t maxHp);
};

// The player's blast of a target within a diamond and the enemies around it,
// each of them (not the target) dying outright 10 % of the time when hurt.
class SqueezeBombPlayer final : public CharSkill {
 public:
  static constexpr int kBaseRange = 3;
  static constexpr uint32_t kOutrightPercent = 10;
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // The beam's horizontal scale and rotation of the last seen use.
  float LastBeamScale() const { return beamScale_; }
  float LastBeamRotation() const { return beamRotation_; }

 private:
  float beamScale_ = 1.0f;
  float beamRotation_ = 0.0f;
};

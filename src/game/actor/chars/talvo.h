#pragma once
// Talvo: the main character, in every category. As the player she fires
// three barrages and raises the double barrier; as a partner she shoots at
// what threatens the player, casts her two cards and, hard pressed, enters
// fantasy nature (the partner form's emergency state: she floats,
// translucent between two auras, blows cannot kill her and every attempt on
// her is answered with amulets growing stronger); as an enemy she strikes
// and, by rank, raises the barrier and casts the sealing card; as a boss she
// strips the player's side of its good conditions every turn and conjures
// items. The costume picks her sheet, records and voices.
//
// Her skills (talvoshots.cpp, talvobarrier.cpp) read the state through the
// user's behaviour. None of it is saved: a loaded partner starts with
// fantasy nature off and unused. Main thread only.
#include <array>
#include <cstdint>
#include <memory>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"
#include "game/dungeon/effecttypes.h"
#include "game/sound/setypes.h"

class CEffect;
struct EquipOverlaySet;

class Talvo final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Talvo);
  // The partner's emergency skill and its counter (Friend list).
  static constexpr int kFantasyNatureIndex = 4;
  static constexpr int kSpreadAmuletIndex = 5;
  // The boss's dispel, used on every qualifying target each turn (Boss list).
  static constexpr int kAllcancelIndex = 5;
  // The player's fidget and cast records; the partner's fidget.
  static constexpr int kPlayerFidgetAnim = 50;
  static constexpr int kPlayerCastAnim = 51;
  static constexpr int kPartnerFidgetAnim = 41;
  // Fantasy nature lasts this many of her turns on a boss floor, else the long limit.
  static constexpr uint16_t kBossFloorTurnLimit = 10;
  static constexpr uint16_t kTurnLimit = 100;
  // Danger: HP at most max x 3 / 10 with this many foes close by.
  static constexpr int kDangerFoes = 5;
  // Her translucence during fantasy nature, and the front aura's.
  static constexpr uint8_t kFantasyAlpha = 85;
  static constexpr uint8_t kFrontAuraAlpha = 46;
  static constexpr eEffectType kAuraEffect = eEffectType::aura_killing;
  // A healing thrown item may strengthen her: percent, turns.
  static constexpr int kStrengtheningChance = 5;
  static constexpr int kStrengtheningTurns = 11;

  explicit Talvo(CActor* actor);
  ~Talvo() override;

  // Looks, records, the category's methods and the costume's voice set; the
  // fantasy state cleared, the auras deleted.
  void Setup() override;
  void OnUpdate(float dt) override;
  void DrawBehind(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) override;
  void DrawInFront(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) override;
  // A partner counts her fantasy turns (Float renewed, or the state ended at
  // the limit); a boss queues its dispel at every target that has something
  // to lose, the player first.
  void OnTurnAI() override;
  // A partner: the thrown-item heal's strengthening roll, a counter while in
  // fantasy nature, or its start when the hit finds her in danger.
  void OnDamaged(const DamageResult& result) override;
  // A partner survives at 1 HP in fantasy nature, or by starting it in danger.
  bool ConfirmDeath(const DeadInfo& info) override;
  // Queues the record's method (its parameter, an index) at its other actor, as a reaction.
  bool TryCounterAttack(const ReactionRecord& record) override;
  void ResetAI() override;
  // In fantasy nature, damage and bad conditions do not land.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;
  // A partner keeps her rank through level changes.
  bool RankFollowsLevel() const override;
  // The stance's walk, attack and idle records and overlays (talvoanims.cpp).
  void RefreshEquipAnimations() override;
  bool IsStandingAnim() const override;

  // A partner with little HP, free to act and among five foes or more.
  bool IsInDanger() const;
  // Makes each aura that does not exist yet.
  void CreateAuras();
  bool HasAuras() const { return behindAura_ != nullptr && frontAura_ != nullptr; }
  const CEffect* GetBehindAura() const { return behindAura_.get(); }
  const CEffect* GetFrontAura() const { return frontAura_.get(); }

  bool active_ = false;      // fantasy nature in force
  bool used_ = false;        // started since the last reset; cannot start again
  uint16_t fantasyTurns_ = 0;
  uint32_t counterCount_ = 0;  // amulet counters queued during this fantasy nature

 private:
  void ClearFantasy();
  // Fantasy nature over: the state cleared, opaque again, the auras gone.
  void EndFantasy();
  void DeleteAuras();
  void DrawAura(CEffect* aura, Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera);
  void SetUpAnimations(eActorCategory category, bool costumeR);

  float idleTimer_ = 0.0f;
  std::unique_ptr<CEffect> behindAura_;
  std::unique_ptr<CEffect> frontAura_;
};

// The equipment stance that decides her walk, attack and idle records.
enum class eTalvoStance : uint8_t { TwoWeapons, TwoHanded, OneHanded, Plain };
// What of her gear the stance reads.
struct TalvoGear {
  bool weapon = false;
  bool shieldSlotItem = false;
  bool shieldSlotWeapon = false;  // a second weapon in the shield slot
  bool twoHanded = false;
  bool thrustOrBlow = false;
};
TalvoGear TalvoGearOf(const IItemImpl* weapon, const IItemImpl* shieldSlot);
eTalvoStance TalvoStanceOf(const TalvoGear& gear);
// The stance's walk, attack and idle records and its overlays, in the
// costume's edition, written into the actor's table.
void ApplyTalvoStance(CActor& actor, const TalvoGear& gear, bool costumeR);

// The shots and barrages (talvoshots.cpp).

// Amulets straight through everything on the facing line to the map's edge,
// weaker with distance.
class SealingNeedle final : public CharSkill {
 public:
  explicit SealingNeedle(const SkillRow& row);
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // The power against a target d cells away with the CannonShot orb value o.
  static float PowerAt(int distance, int orb);
};

// Three shots: ahead and the two directions beside, each stopping at its first actor.
class SpecterBuster final : public CharSkill {
 public:
  explicit SpecterBuster(const SkillRow& row);
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
};

// One rolling orb ahead, stopping at the first actor.
class YinYangBarrage final : public CharSkill {
 public:
  explicit YinYangBarrage(const SkillRow& row);
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
};

// The partner's orb, straight at a foe next to the player; stronger against
// spirits and ogres; never with a foe beside her.
class YinYangBarragePartner final : public CharSkill {
 public:
  static constexpr float kPower = 1.25f;
  static constexpr float kRacePower = 1.875f;
  explicit YinYangBarragePartner(const SkillRow& row);
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  static float PowerAgainst(const CActor& target);
};

// Amulets in all eight directions at the first foe within three cells; the
// fantasy-nature counter, 0.25 stronger with each one queued.
class SpreadAmulet final : public CharSkill {
 public:
  explicit SpreadAmulet(const SkillRow& row);
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj*) const override { return false; }
};

// The barrier skills (talvobarrier.cpp).

// The double barrier: hits every live actor around the user (only foes for
// the player's side).
class DoubleSanctuaryMethod final : public CharSkill {
 public:
  static constexpr float kPower = 1.25f;
  explicit DoubleSanctuaryMethod(const SkillRow& row);
  // The choice weight by the owner's category.
  static int8_t WeightFor(eActorCategory category);
  bool CanExecute() override;
  void Execute() override;
};

// The partner's emergency: cleansed, floating, HP and power full, translucent, the auras.
class FantasyNature final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  // Removes every bad condition of the user; true.
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj*) const override { return false; }
  // The deferred body: nothing unless the actor is of Talvo's type.
  static void Apply(CActor* actor);
};

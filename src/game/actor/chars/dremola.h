#pragma once
// Dremola: the puppeteer, in every category, and her dolls. As a partner she
// keeps up to three floating doll sprites (small animated dolls of three
// kinds) that follow her, bob at their slots around her and are drawn behind
// or in front of her by slot and facing; her skills summon them and spend
// them. As the player she summons troops of doll actors scaled from her own
// status; as an enemy or a boss she summons doll actors (Doll, actor type 6)
// and answers hits by summoning more. A doll actor fights like any actor, and
// an enemy doll answers its first hit by summoning a doll one rank lower.
//
// The sprites are effects of the object manager drawn only through her
// drawing hooks while they rest; none of them is saved. Main thread only.
#include <cstdint>
#include <span>
#include <vector>

#include "game/actor/actoranimdef.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorparams.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"
#include "game/actor/skillids.h"
#include "game/sound/soundenums.h"

class CEffect;

class Dremola final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Dremola);
  // The fidgets (player, partner) and the player's two skill poses.
  static constexpr int kPlayerFidget = 50;
  static constexpr int kPartnerFidget = 30;
  static constexpr int kPlayerSkillPose = 52;
  static constexpr int kPlayerSkillHold = 53;
  static constexpr int kPlayerExtraCount = 4;
  static constexpr int kMaxDollSprites = 3;
  // The per-turn count before the giant doll may come again.
  static constexpr uint16_t kGoliathCooldownTurns = 20;
  // The summon reaction's chance, percent.
  static constexpr uint32_t kSummonReactionChance = 20;

  // The doll-sprite kinds; None answers a question about a sprite that is not there.
  enum eDollType : uint8_t { Doll0 = 0, Doll1 = 1, Doll2 = 2, None = 3 };

  struct DollSprite {
    CEffect* effect = nullptr;  // owned by the object manager
    FloatPoint position;
    FloatPoint dashStart;
    FloatPoint dashVector;
    float hoverPhase = 0.0f;
    float dashTimer = 0.0f;  // the attack pose lasts while above 0
    uint8_t kind = 0;
    uint8_t slot = 0;
  };

  // Resting effect of a kind facing a direction; the attack pose's.
  static int RestEffect(int kind, int direction);
  static int AttackEffect(int kind, int direction);
  // A slot's offset from her pixel position for her facing, and whether a
  // sprite there is drawn in front of her (else behind).
  static FloatPoint SlotOffset(int slot, int direction);
  static bool DrawnInFront(int slot, int direction);
  // The bob above the resting point at a phase e in [0, 1): 5 to 15 pixels.
  static float HoverLift(float phase);
  // The dash's length in seconds.
  static constexpr float kDashSeconds = 0.26f;

  explicit Dremola(CActor* actor) : IActorImpl(actor) {}
  ~Dremola() override;

  void Setup() override;
  void OnUpdate(float dt) override;
  void DrawBehind(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) override;
  void DrawInFront(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) override;
  // The giant doll's cooldown counts down once a turn.
  void OnTurnAI() override;
  bool PerformAttack() override;
  // Out of HP: the sprites go.
  bool ConfirmDeath(const DeadInfo& info) override;
  // An enemy's or a boss's queued summon.
  bool TryCounterAttack(const ReactionRecord& record) override;
  void ResetAI() override;
  // An enemy or a boss may answer a hit by summoning (below its rank's count).
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;
  void RefreshEquipAnimations() override;
  bool IsStandingAnim() const override;

  // Sprites.
  void AddDollSprite(eDollType kind, int slot);
  void RemoveDollSprite(unsigned index);
  void LaunchDollSprite(unsigned index, const Orrin::Primitive::QzPoint& cell);
  void ClearDollSprites();
  CEffect* GetDollSpriteEffect(unsigned index) const;
  eDollType GetDollSpriteKind(unsigned index) const;
  int FindFreeDollSlot() const;
  void ListFreeDollSlots(std::vector<int>& out) const;
  const std::vector<DollSprite>& GetDollSprites() const { return dollSprites_; }

  float idleTimer_ = 0.0f;
  uint16_t summonCount_ = 0;
  uint16_t goliathCooldown_ = 0;

 private:
  void UpdateDollSprites(float dt);
  void DrawDollSprites(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera, bool front);
  // Whether the object manager still holds the effect. A sprite whose
  // effect it let go (a change of floor releases every effect) is dropped
  // before the sprites are moved or drawn, so none is touched after.
  static bool IsHeldEffect(const CEffect* effect);
  static void ReleaseSpriteEffect(CEffect* effect);
  void ForgetLostEffects();

  std::vector<DollSprite> dollSprites_;
};

// A doll actor: strikes; a player's doll also fires the general barrages; an
// enemy or boss doll answers its first hit (20 %) by summoning a doll one
// rank lower.
class Doll final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Doll);
  static constexpr int kSummonIndex = 1;

  explicit Doll(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  bool TryCounterAttack(const ReactionRecord& record) override;
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;

  uint8_t reactionUsed_ = 0;
};

// Dremola's animation definitions: the base fifty, the player's four extras,
// the partner's walk and idle sets and three partner poses.
namespace dremolaanim {
const AnimDef& Base(int index);
const AnimDef& PlayerExtra(int index);  // 0..3 for definitions 50..53
const AnimDef& PartnerWalk(int direction);
const AnimDef& PartnerIdle(int direction);
const AnimDef& PartnerPose(int index);  // 0, 1, 2 for definitions 25, 26, 30
// The equipment sets, by direction.
enum class EquipSet : uint8_t {
  PartnerAttack,
  OneHandAttack,
  DualWalk, DualIdle, DualAttack,
  TwoHandWalk, TwoHandIdle, TwoHandThrustAttack, TwoHandAttack,
};
const AnimDef& Equip(EquipSet set, int direction);
}  // namespace dremolaanim

// The skills' parameters beyond a SkillRow.
struct DremolaSkillRow {
  SkillRow row;
  float power = 1.0f;
  int32_t sight = 1;
};
// Each category's rows in list order (row 0 the basic attack).
std::span<const DremolaSkillRow> DremolaSkillRows(eActorCategory category);
// Indices of the lists.
namespace dremolaskill {
inline constexpr int kEnemySummon = 1;
inline constexpr int kPlayerThrow = 1;
inline constexpr int kPlayerLegion = 2;
inline constexpr int kPlayerVolley = 3;
inline constexpr int kPlayerSummon = 4;
inline constexpr int kPartnerStrike = 1;
inline constexpr int kPartnerSummon = 2;
inline constexpr int kPartnerThrow = 3;
inline constexpr int kPartnerWar = 4;
inline constexpr int kPartnerGoliath = 5;
}  // namespace dremolaskill

// The enemy's, the boss's and an enemy doll's summon: one doll actor on a
// free neighbour cell.
class SummonDoll final : public CharSkill {
 public:
  // The neighbours in the order they are shuffled from.
  static constexpr int kNeighbours[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}};
  // The player's troop and the limit it counts toward.
  static constexpr int kPlayerTroopLimit = 5;
  using CharSkill::CharSkill;
  // Counts a Dremola's summon.
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
};

// The partner's summon: the sprite kinds she lacks, into her free slots.
class SummonDollPartner final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
};

// The player's summon: up to three doll actors, five at most, scaled from
// her status; with the troop full or nearly so, the troop is strengthened.
class SummonDollPlayer final : public CharSkill {
 public:
  static constexpr int kTroopMore = 3;
  static constexpr int kTroopLimit = 5;
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;

  // The scaled status of one doll, from the user's and the draw's percent.
  struct Scaled {
    int32_t maxHp;
    int32_t power;
    int32_t attack;
    int32_t defense;
  };
  static Scaled ScaleFrom(int32_t userMaxHp, int32_t userPower, double attackBase, double defenseBase, int percent);
  // The draw (r % 50) as a rank: 1 for r < 20, 2, 3, then 4.
  static int RankOfDraw(uint32_t r);
};

// --- The doll throws and the follow-up strike ---

// What a thrown doll does, by outcome: 0 no doll, k + 1 a doll of kind k.
struct DollOutcome {
  float partnerPower;
  float playerPower;
  int8_t partnerFormula;
  int8_t playerFormula;
  int8_t critical;
  bool partnerSplash;
  bool playerSplash;
  int thrownEffect;
  int flyingEffect;  // the little legion's
};
const DollOutcome& DollOutcomeOf(int outcome);

// What the player's line skills share: the opening pose.
class DremolaSkill : public CharSkill {
 public:
  using CharSkill::CharSkill;

 protected:
  // When the user is seen: her equipment hidden, her motion (the skill pose
  // for the player, else the attack), her standing pose and the equipment
  // back when it ends, and her voice. The delay of what follows: 0.15 s
  // with the pose, else 0.
  float PushOpeningPose(CActor& user, eVoiceGroup voice);
};

// What the throws share: the splash around a target, the hit's added
// effect (power down, Weaken and Slow; or Freeze), and the average line.
class DollThrowSkill : public DremolaSkill {
 public:
  static constexpr float kSplashPower = 0.5f;
  static constexpr int16_t kFreezeTurns = 2;
  using DremolaSkill::DremolaSkill;

 protected:
  // The actors on the eight cells around the target that are the user's
  // foes or carry Scapegoat.
  std::vector<CActor*> SplashAround(const CActor& user, const IGameObj& target) const;
  // The added effect of a landed hit for outcome 1 (power down, Weaken,
  // Slow) or 3 (Freeze), at `time` when shown.
  void AddedEffect(CActor& user, CActor& target, int outcome, float time, bool shown);
  // The flash, sound, hurt motion and voice of a landed hit; `shakes` above
  // 0 (a critical hit) shakes the screen that many times instead of the
  // plain flash.
  void PushHitLook(CActor& target, float time, int shakes, int flashEffect, float flashScale, int sound);
  // A landed critical hit's shake count (drawn), else 0. Both forms draw it,
  // seen or not, so that they go on from one generator state.
  static int ShakesAfter(bool critical);
  void PutAverage(int total, int hits, float time);
};

// The partner throws one of her sprites (or, without one, a plain doll) at
// a foe beside the player; the sprite is spent.
class ArtfulSacrifice final : public DollThrowSkill {
 public:
  using DollThrowSkill::DollThrowSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  // Not while a foe stands beside her.
  bool CanUse(IGameObj* user) const override;
  // A partner throws only at actors beside the player.
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
};

// The player's throw along her facing line; a draw decides the doll.
class ArtfulSacrificePlayer final : public DollThrowSkill {
 public:
  using DollThrowSkill::DollThrowSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // The outcome of a draw % 100: 0 below 55, 1 below 70, 2 below 75, else 3.
  static int OutcomeOfDraw(uint32_t r);
};

// The player's five dolls, one along each direction within two steps of her facing.
class LittleLegion final : public DollThrowSkill {
 public:
  using DollThrowSkill::DollThrowSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // The five directions around the facing, in the order the dolls fly.
  static std::vector<int> Directions(int facing);
  // The reach and whether the lines pass through occupants, by the CannonShot orb's value.
  static int Reach(uint32_t orbValue) { return orbValue > 0 ? static_cast<int>(static_cast<uint8_t>(orbValue)) / 3 + 3 : 3; }
};

// The partner's follow-up after her plain attack: one of her sprites dashes
// in, shoots, or instead cures, restores, heals or strengthens her.
class DollStrike final : public DollThrowSkill {
 public:
  static constexpr int16_t kStrengthenTurns = 4;
  using DollThrowSkill::DollThrowSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
};

// --- The area skills ---

// Every foe of the room, stronger for each sprite spent; never misses.
class DollsWar final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
  // The power with n sprites spent.
  static float PowerFor(int sprites) { return 1.25f + 0.75f * static_cast<float>(sprites); }
};

// The giant doll: the target and every foe within three steps of it, through walls.
class GoliathDoll final : public CharSkill {
 public:
  static constexpr int kReach = 3;
  static constexpr int16_t kSlowTurns = 3;
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
};

// The player's volley along her facing line to the floor's edge: every
// actor on it, friend or foe.
class ShanghaiDoll final : public DremolaSkill {
 public:
  using DremolaSkill::DremolaSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // The screen set of a facing: 355 + (facing - 2) mod 8.
  static int ScreenSet(int facing);
};

// Every live Friend doll of the floor that carries the summoned mark.
int CountSummonedPartnerDolls(const CActor& anyOnFloor);

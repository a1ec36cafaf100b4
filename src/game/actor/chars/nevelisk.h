#pragma once
// Nevelisk: the mask dancer, in every category. Her emotions buff or heal
// her allies (Emotional), her melancholy strikes every foe in the room, her
// naginata sweeps three directions and knocks back, and her thrown masks
// bring one of five conditions. A follower effect, when a derived behaviour
// gives her one, is drawn with her, lifted with her when she floats.
//
// The emotion counter keeps Emotional from coming back at once: it starts at
// 1 when she gathers her allies and counts up each turn; a partner may use it
// again past 100, an enemy not until her AI is reset. Nothing is saved.
// Her skills are in neveliskskills.cpp. Main thread only.
#include <cstdint>
#include <memory>
#include <span>

#include "game/actor/actoranimdef.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorparams.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"

class CEffect;
class IItemImpl;

class Nevelisk : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Nevelisk);
  // The fidgets (player, partner) and the player's two cast poses.
  static constexpr int kPlayerFidget = 50;
  static constexpr int kPartnerFidget = 29;
  static constexpr int kPlayerCast = 51;
  static constexpr int kPlayerCastHold = 52;
  // The partner regains Emotional once the counter has passed this.
  static constexpr int32_t kPartnerEmotionTurns = 100;

  explicit Nevelisk(CActor* actor);
  ~Nevelisk() override;

  void Setup() override;
  void OnUpdate(float dt) override;
  void DrawInFront(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) override;
  void OnTurnAI() override;
  // Only the emotion counter; the base's reset does not run.
  void ResetAI() override;
  void RefreshEquipAnimations() override;
  bool IsStandingAnim() const override;

  // The per-turn step: a running counter counts on; its new value.
  int32_t StepEmotionCounter();

  int32_t emotionCounter_ = 0;
  float idleTimer_ = 0.0f;

  // The follower (none unless a derived behaviour sets one).
  const CEffect* GetFollower() const { return follower_.get(); }

 protected:
  void SetFollower(std::unique_ptr<CEffect> follower);
  void DeleteFollower();

 private:
  void SetUpAnimations(eActorCategory category, bool ownBoss);

  std::unique_ptr<CEffect> follower_;
};

// Whether the actor wears a mask in its shield slot.
bool WearsMaskShield(const CActor& actor);

// Nevelisk's records, by the index the actor's table holds them at, for the
// role (player; partner or her own boss; non-player; enemy or another boss).
namespace neveliskanim {
enum class Role : uint8_t { Player, Partner, NonPlayer, Enemy };
// The indices the role sets, in order.
std::span<const int> IndicesOf(Role role);
const AnimDef& Record(Role role, int index);
}  // namespace neveliskanim

// Her skills (neveliskskills.cpp).

// An emotion shared by every ally in reach: quickness, strength, hardness, a
// heal, or (the player's side only) melancholy with regeneration and revival.
class Emotional final : public CharSkill {
 public:
  explicit Emotional(const SkillRow& row) : CharSkill(row) {}
  // The reach and weight by the owner's role and rank.
  void FitTo(const CActor& owner);
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
  bool TargetsAllies() const override { return true; }

  // The emotions, in the order of their draws and screen sets; the last
  // only for the player's side.
  enum class eEmotion : int { Joy = 0, Anger, Sorrow, Delight, Gloom };
  // One condition of an emotion and its turns.
  struct Grant {
    int condition;
    int16_t duration;
  };
  // The turns a target gets: a mask wearer takes a bad condition for 2
  // turns and doubles any other; -1 (the condition's default) stays.
  static int16_t DurationFor(int condition, int16_t duration, bool maskWearer);
  // The heal of emotion 3: max HP x p / 100 + f, half again for a mask wearer, capped.
  static int32_t HealFor(int32_t maxHp, int64_t percent, int64_t flat, bool maskWearer);
  // The emotion's grants and heal terms for the user.
  struct Outcome {
    Grant grants[3];
    int grantCount = 0;
    int64_t healPercent = 0;
    int64_t healFlat = 0;
  };
  static Outcome OutcomeOf(const CActor& user, int emotion);

 private:
  void ApplyTo(CActor* user, CActor* target, const Outcome& outcome, bool several, float at);
};

// A blow of melancholy at every foe in the user's room.
class MelancholyMask final : public CharSkill {
 public:
  explicit MelancholyMask(const SkillRow& row) : CharSkill(row) {}
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
};

// A sweep ahead and to both sides (always N, E, S or W), then a knock-back.
class NaginataAttack final : public CharSkill {
 public:
  explicit NaginataAttack(const SkillRow& row) : CharSkill(row) {}
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // Queues the knock-back of the targets still standing.
  void KnockBack();
};

// A thrown mask: damage and one of five conditions.
class ThrowingMask final : public CharSkill {
 public:
  explicit ThrowingMask(const SkillRow& row) : CharSkill(row) {}
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  // The mask of draw k (0..4): its flight's effect and its condition.
  static int MaskEffect(int k);
  static int MaskCondition(int k);
};

// The boss form: Nevelisk's enemy skills and counter, an omen aura drawn with
// it at all times, the rabbits' beam every 3 to 10 turn ends (the first at
// the fifth), rabbits called at every turn end (only one time in ten with
// three or more of its rabbits about), and Emotional on the player the turn
// after a summon (else 1 time in 20). Its defeat unlocks its trophy. Neither
// the beam timer nor the summoned flag is saved.
class BossNevelisk final : public Nevelisk {
 public:
  static constexpr int kBossActorType = ActorTypeOf(eActorType::BossNevelisk);
  static constexpr int kEmotionalIndex = 1;
  static constexpr int kBeamIndex = 3;
  static constexpr int kSummonIndex = 4;
  static constexpr int16_t kFirstBeamTimer = 4;
  // The trophy its defeat unlocks (eTrophy NeveliskBuster).
  static constexpr int kTrophy = 7;
  // Three or more allied rabbits: a summon only this often (percent).
  static constexpr int kCrowdedRabbits = 3;
  static constexpr uint32_t kCrowdedSummonChance = 10;
  static constexpr uint32_t kEmotionalChance = 5;

  explicit BossNevelisk(CActor* actor);
  void Setup() override;
  void OnTurnStartAI() override;
  void OnTurnAI() override;
  bool ConfirmDeath(const DeadInfo& info) override;

  // The live allied rabbits on the floor but itself.
  int CountAlliedRabbits() const;

  int16_t beamTimer_ = 0;
  uint8_t summoned_ = 0;
};

// The beam over the boss's room: foes (and allies of other kinds) hurt by
// (HP + max HP) x w / 100 with w = (rank + 2) x 5, each losing good
// conditions by halves; the boss and its rabbits healed by half that.
class RabbitBeam final : public CharSkill {
 public:
  explicit RabbitBeam(const SkillRow& row) : CharSkill(row) {}
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override { return true; }
  bool CanUse(IGameObj*) const override { return false; }
  // The fixed value against an actor of hp and maxHp for a user of the rank, in 64 bits.
  static int32_t BeamValue(int64_t hp, int64_t maxHp, int rank);
  // Whether the beam heals the actor instead of hurting it.
  static bool Spares(const CActor& user, const CActor& actor);
  // Each good, acquired condition goes with a chance of one half.
  static void RemoveConditions(CActor* actor);
};

// 2 to 6 rabbits on free cells of random rooms, on the caller's side.
class SummonLunarabbit final : public CharSkill {
 public:
  explicit SummonLunarabbit(const SkillRow& row) : CharSkill(row) {}
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override { return true; }
  static constexpr int kRabbitType = ActorTypeOf(eActorType::Lunarabbit);
};
